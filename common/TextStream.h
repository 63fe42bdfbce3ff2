#pragma once
// Text files as the Windows program wrote and read them in text mode, so that a file
// made on either system is byte-identical and its seal verifies on both: writing turns
// every "\n" into CR LF (a "\r\n" of a format therefore lands as CR CR LF), reading
// turns CR LF back into "\n". The bytes are Windows-1252; nothing is converted here.

#include <cstdio>
#include <string>
#include <string_view>

namespace qv7 {

// The bytes text-mode writing puts on disk for text.
std::string ToDiskText(std::string_view text);
// The text text-mode reading gives for bytes read from disk.
std::string FromDiskText(std::string_view bytes);

class TextFileWriter {
  public:
    // CreateNew makes a file that did not exist, never through a link planted at path.
    // AppendOwn appends to a file of the program's own in the workspace (a memo, a dump
    // being received): a link planted in its place is refused, never followed out of it.
    enum class Mode { Truncate, Append, CreateNew, AppendOwn };

    TextFileWriter() = default;
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    bool open(const std::string& path, Mode mode = Mode::Truncate);
    bool isOpen() const { return file_ != nullptr; }
    void write(std::string_view text);
    // Flushes to the disk (fsync when sync is set) and closes; false if anything
    // written since open failed.
    bool close(bool sync = false);
    // errno of the first failure, 0 when none.
    int error() const { return error_; }

  private:
    std::FILE* file_ = nullptr;
    int error_ = 0;
};

// Where a loader reads a file's text from: the file at a path, or its bytes already in
// memory (a fuzzer's input, a file read once for several loaders). Both give the same
// lines; the bytes must outlive the reading. A path converts implicitly, so a loader's
// callers pass the path as before.
class TextSource {
  public:
    TextSource(const std::string& path) : path_(path) {}
    TextSource(const char* path) : path_(path) {}
    static TextSource Bytes(std::string_view bytes);

    bool inMemory() const { return inMemory_; }
    // Empty for bytes in memory.
    const std::string& path() const { return path_; }
    std::string_view bytes() const { return bytes_; }

  private:
    TextSource() = default;

    std::string path_;
    std::string_view bytes_;
    bool inMemory_ = false;
};

class TextFileReader {
  public:
    // The longest line readLine() hands out. No line of the program's files comes near it
    // (the longest are read with 8000 characters); a file of a hundred megabytes without a
    // line break must not be held whole in memory because it was opened.
    static constexpr std::size_t kMaxLineLength = 64 * 1024;

    TextFileReader() = default;
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // Opens a regular file only: a FIFO or a device would block the reader or never end,
    // and is refused at once (error() EINVAL, EISDIR for a folder).
    bool open(const std::string& path);
    // Reads the bytes in memory as open() reads a file's; they must outlive the reading.
    void openBytes(std::string_view bytes);
    // The file at the source's path or its bytes.
    bool open(const TextSource& source);
    bool isOpen() const { return file_ != nullptr || inMemory_; }
    // Reads the next line without its "\n" (a CR LF on disk counts as "\n"). A line
    // longer than kMaxLineLength comes as its first kMaxLineLength characters and the rest
    // of it is passed over (lineTruncated()). False at the end of the file or on a read
    // error.
    bool readLine(std::string& line);
    // readLine without the copy, for the loaders that pass over every line of a large
    // file: line views the reader's own bytes and stays valid until the next read.
    bool readLine(std::string_view& line);
    // Reads the next piece of a line: the whole line when it is at most kMaxLineLength
    // characters long, else pieces of kMaxLineLength characters in order, so that a
    // digest can take every byte of a line of any length. pieceEndsLine() tells whether
    // the piece returned last is the last of its line.
    bool readPiece(std::string& piece);
    bool pieceEndsLine() const { return pieceEndsLine_; }
    // Whether the line returned last was ended by "\n" (the last line of a file may not
    // be); for a piece, whether it ended its line with "\n".
    bool lineHadNewline() const { return lineHadNewline_; }
    // Whether readLine() left out the end of the line it returned last.
    bool lineTruncated() const { return lineTruncated_; }
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }
    void close();

  private:
    bool fill();

    static constexpr std::size_t kReadChunk = 1 << 16;

    std::FILE* file_ = nullptr;
    std::size_t chunk_ = kReadChunk;
    bool inMemory_ = false;
    std::string buffer_;
    std::string skipped_; // the rest of a truncated line, read and dropped piece by piece
    std::string copied_;  // a line readLine(std::string_view&) could not view in place
    std::size_t pos_ = 0;
    bool eof_ = false;
    bool lineHadNewline_ = false;
    bool pieceEndsLine_ = true;
    bool lineTruncated_ = false;
    int error_ = 0;
};

// Opens path for reading as TextFileReader does: regular files only, without blocking on
// a FIFO. Null with errno set when it cannot be read.
std::FILE* OpenRegularFileForReading(const std::string& path);

// Reads a whole text file as text-mode reading gives it. False if it cannot be read or
// is not a regular file.
bool ReadTextFile(const std::string& path, std::string& text);

} // namespace qv7
