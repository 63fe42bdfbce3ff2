/*
 * Converts between "\n" text and CR LF disk bytes, writes files through TextFileWriter, and reads
 * a file or in-memory bytes through TextFileReader. Reading runs fill(), then readPiece(), then
 * readLine(). fill appends a chunk to buffer_, readPiece cuts the next line or kMaxLineLength
 * piece at pos_, and readLine drops a long line's later pieces into skipped_. The string_view
 * readLine skips the copy when a whole line already lies in the buffer. pos_, eof_ and
 * pieceEndsLine_ are shared by all of them and reset by each open.
 */
#include "common/TextStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv7 {

std::string ToDiskText(std::string_view text) {
    std::string out;
    // Room for one extra CR every 16 characters, a guess at typical line length.
    out.reserve(text.size() + text.size() / 16);
    std::size_t start = 0;
    // Each "\n" becomes CR LF, so "a\nb" gives "a\r\nb". The tail after the last "\n" is copied
    // without adding a line end.
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string_view::npos; start = nl + 1) {
        out.append(text.substr(start, nl - start));
        out += "\r\n";
    }
    out.append(text.substr(start));
    return out;
}

std::string FromDiskText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Only a CR right before an LF is dropped: "a\r\r\nb" gives "a\r\nb", and a lone CR stays.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        out += bytes[i];
    }
    return out;
}

TextFileWriter::~TextFileWriter() {
    close();
}

bool TextFileWriter::open(const std::string& path, Mode mode) {
    close();
    error_ = 0;
    if (mode == Mode::CreateNew || mode == Mode::AppendOwn) {
        // With O_CREAT, O_EXCL fails on any existing path, a link included. O_NOFOLLOW makes
        // AppendOwn refuse a link as the last component.
        const int how = mode == Mode::CreateNew ? O_EXCL : O_APPEND;
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | how | O_NOFOLLOW | O_CLOEXEC, 0666);
        // When fdopen fails, the descriptor is closed here and file_ stays null, so errno is
        // recorded below.
        if (fd >= 0 && !(file_ = ::fdopen(fd, mode == Mode::CreateNew ? "wb" : "ab")))
            ::close(fd);
    } else {
        file_ = std::fopen(path.c_str(), mode == Mode::Append ? "ab" : "wb");
    }
    if (!file_)
        error_ = errno;
    return file_ != nullptr;
}

void TextFileWriter::write(std::string_view text) {
    if (!file_)
        return;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t nl = text.find('\n', start);
        const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        // error_ keeps the first errno and later failures leave it alone. An empty segment, as
        // between two consecutive "\n", writes nothing.
        if (end > start && std::fwrite(text.data() + start, 1, end - start, file_) != end - start)
            error_ = error_ ? error_ : errno;
        if (nl == std::string_view::npos)
            break;
        // Writing "\n" as CR LF here gives the same bytes as ToDiskText, however the text is split
        // across calls.
        if (std::fwrite("\r\n", 1, 2, file_) != 2)
            error_ = error_ ? error_ : errno;
        start = nl + 1;
    }
}

bool TextFileWriter::close(bool sync) {
    // A writer that is not open still reports whether the file it last had failed, since only
    // open() clears error_.
    if (!file_)
        return error_ == 0;
    if (std::fflush(file_) != 0 && !error_)
        error_ = errno;
    // fsync must come before fclose, which releases the descriptor.
    if (sync && ::fsync(fileno(file_)) != 0 && !error_)
        error_ = errno;
    if (std::fclose(file_) != 0 && !error_)
        error_ = errno;
    file_ = nullptr;
    return error_ == 0;
}

TextFileReader::~TextFileReader() {
    close();
}

TextSource TextSource::Bytes(std::string_view bytes) {
    TextSource source;
    source.bytes_ = bytes;
    source.inMemory_ = true;
    return source;
}

bool TextFileReader::open(const std::string& path) {
    close();
    error_ = 0;
    eof_ = false;
    buffer_.clear();
    pos_ = 0;
    pieceEndsLine_ = true;
    lineTruncated_ = false;
    file_ = OpenRegularFileForReading(path);
    if (!file_) {
        // Falls back to EIO so that failed() is true even when errno was left at 0.
        error_ = errno ? errno : EIO;
        return false;
    }
    // Most files are far smaller than a read: a read of their size spares clearing the rest
    // of a large buffer at every opening. A read that comes short still means the end.
    chunk_ = kReadChunk;
    struct stat st {};
    // chunk_ is the size plus one, so a small file arrives in one fread that comes up short and
    // sets eof_. For example, a 100-byte file gets a chunk of 101 and fread returns 100.
    if (::fstat(::fileno(file_), &st) == 0 && st.st_size >= 0 &&
        static_cast<std::size_t>(st.st_size) < kReadChunk)
        chunk_ = static_cast<std::size_t>(st.st_size) + 1;
    return true;
}

void TextFileReader::openBytes(std::string_view bytes) {
    close();
    error_ = 0;
    // The whole text is in the buffer from the start; there is nothing left to fill it with.
    eof_ = true;
    buffer_.assign(bytes);
    pos_ = 0;
    pieceEndsLine_ = true;
    lineTruncated_ = false;
    // inMemory_ makes isOpen() true with no file. fill() then returns false at once, so the buffer
    // is all there is.
    inMemory_ = true;
}

bool TextFileReader::open(const TextSource& source) {
    if (!source.inMemory())
        return open(source.path());
    openBytes(source.bytes());
    return true;
}

std::FILE* OpenRegularFileForReading(const std::string& path) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    int error = 0;
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (S_ISDIR(st.st_mode))
        error = EISDIR;
    else if (!S_ISREG(st.st_mode))
        error = EINVAL;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    std::FILE* file = error ? nullptr : ::fdopen(fd, "rb");
    if (!file) {
        error = error ? error : errno;
        ::close(fd);
        // errno is restored after close(), which may change it, so the caller sees the first
        // failure.
        errno = error;
    }
    return file;
}

void TextFileReader::close() {
    // buffer_ and pos_ are left as they are; each open resets them.
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    inMemory_ = false;
}

bool TextFileReader::fill() {
    if (eof_ || !file_)
        return false;
    // Consumed bytes are erased before growing, so the buffer holds only the unread tail plus one
    // chunk.
    if (pos_ > 0) {
        buffer_.erase(0, pos_);
        pos_ = 0;
    }
    const std::size_t old = buffer_.size();
    buffer_.resize(old + chunk_);
    const std::size_t got = std::fread(buffer_.data() + old, 1, chunk_, file_);
    buffer_.resize(old + got);
    // A short read means end of file or an error. eof_ is set in both cases, so fill() is not
    // tried again.
    if (got < chunk_) {
        if (std::ferror(file_))
            error_ = errno ? errno : EIO;
        eof_ = true;
    }
    return got > 0;
}

bool TextFileReader::readPiece(std::string& piece) {
    if (!isOpen())
        return false;
    constexpr std::size_t max = kMaxLineLength;
    std::size_t scanned = 0; // bytes after pos_ known to hold no "\n"
    for (;;) {
        const std::size_t available = buffer_.size() - pos_;
        // The search covers max+1 bytes, so a line of exactly max characters is still found whole
        // with its "\n".
        const std::size_t reach = std::min(available, max + 1);
        // The search starts after bytes already known to hold no "\n", so a refill does not rescan
        // them. scanned counts from pos_, which fill() moves to 0.
        const std::size_t nl = buffer_.find('\n', pos_ + scanned);
        if (nl != std::string::npos && nl < pos_ + reach) {
            std::size_t end = nl;
            // "ab\r\n" gives "ab".
            if (end > pos_ && buffer_[end - 1] == '\r')
                --end;
            piece.assign(buffer_, pos_, end - pos_);
            pos_ = nl + 1;
            lineHadNewline_ = true;
            pieceEndsLine_ = true;
            return true;
        }
        // No "\n" was found in the first max+1 bytes. If those max characters are followed by CR
        // LF, the line is exactly max long and is handed out whole. Otherwise the piece is cut at
        // max and pieceEndsLine_ becomes false.
        if (available >= max + 2) {
            // The line goes on past max characters, unless they are followed by CR LF.
            const bool crLf = buffer_[pos_ + max] == '\r' && buffer_[pos_ + max + 1] == '\n';
            piece.assign(buffer_, pos_, max);
            pos_ += crLf ? max + 2 : max;
            lineHadNewline_ = crLf;
            pieceEndsLine_ = crLf;
            return true;
        }
        scanned = reach;
        // Nothing more can be read, so what is left is handed out, up to max bytes. The piece ends
        // its line only if it empties the buffer, and the result is false when a read error was
        // recorded.
        if (!fill()) {
            if (pos_ >= buffer_.size())
                return false;
            const std::size_t size = std::min(buffer_.size() - pos_, max);
            piece.assign(buffer_, pos_, size);
            pos_ += size;
            lineHadNewline_ = false;
            pieceEndsLine_ = pos_ >= buffer_.size();
            return !failed();
        }
    }
}

bool TextFileReader::readLine(std::string& line) {
    // A piece left over from readPiece() belongs to a line already begun.
    while (!pieceEndsLine_ && readPiece(skipped_)) {
    }
    lineTruncated_ = false;
    if (!readPiece(line))
        return false;
    // Every further piece of the same line marks the line truncated and is dropped.
    while (!pieceEndsLine_) {
        lineTruncated_ = true;
        if (!readPiece(skipped_))
            break;
    }
    if (lineTruncated_) {
        skipped_.clear();
        // Releases the up to max bytes a truncated line left in skipped_.
        skipped_.shrink_to_fit();
    }
    return true;
}

bool TextFileReader::readLine(std::string_view& line) {
    // Bytes from openBytes have no file_, so they always take the copying path below.
    // pieceEndsLine_ guarantees pos_ is at the start of a line.
    if (file_ && pieceEndsLine_) {
        // The usual line lies whole in the buffer with its "\n": the same line readPiece()
        // would copy out, seen where it is.
        const char* begin = buffer_.data() + pos_;
        // Uses the same max+1 reach as readPiece, so both paths cut lines alike. When no "\n" lies
        // in the buffered bytes, readPiece refills.
        const std::size_t reach = std::min(buffer_.size() - pos_, kMaxLineLength + 1);
        if (const void* nl = std::memchr(begin, '\n', reach)) {
            std::size_t end = static_cast<std::size_t>(static_cast<const char*>(nl) - begin);
            pos_ += end + 1;
            if (end > 0 && begin[end - 1] == '\r')
                --end;
            // The view points into buffer_, which the next fill() erases or resizes.
            line = std::string_view(begin, end);
            lineHadNewline_ = true;
            lineTruncated_ = false;
            return true;
        }
    }
    if (!readLine(copied_))
        return false;
    // copied_ is a member, so the view outlives this call.
    line = copied_;
    return true;
}

bool ReadTextFile(const std::string& path, std::string& text) {
    std::FILE* f = OpenRegularFileForReading(path);
    if (!f)
        return false;
    std::string bytes;
    char chunk[1 << 16];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.append(chunk, got);
    // On a read error the bytes are discarded and text is left unchanged.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (ok)
        text = FromDiskText(bytes);
    return ok;
}

} // namespace qv7
