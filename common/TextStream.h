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
    enum class Mode { Truncate, Append };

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

class TextFileReader {
  public:
    TextFileReader() = default;
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    // Reads the next line whole, however long, without its "\n" (a CR LF on disk counts
    // as "\n"). False at the end of the file or on a read error.
    bool readLine(std::string& line);
    // Whether the line returned last was ended by "\n" (the last line of a file may not be).
    bool lineHadNewline() const { return lineHadNewline_; }
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }
    void close();

  private:
    bool fill();

    std::FILE* file_ = nullptr;
    std::string buffer_;
    std::size_t pos_ = 0;
    bool eof_ = false;
    bool lineHadNewline_ = false;
    int error_ = 0;
};

// Reads a whole text file as text-mode reading gives it. False if it cannot be read.
bool ReadTextFile(const std::string& path, std::string& text);

} // namespace qv7
