#include "common/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace qv7 {

namespace {
std::string DirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is only durable once the directory entry is on the disk too.
void SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

AtomicTextFile::AtomicTextFile(std::string path)
    : path_(std::move(path)), asidePath_(path_ + ".new~") {}

AtomicTextFile::~AtomicTextFile() {
    if (committed_)
        return;
    writer_.close();
    std::remove(asidePath_.c_str());
}

bool AtomicTextFile::open() {
    error_ = 0;
    committed_ = false;
    return writer_.open(asidePath_, TextFileWriter::Mode::Truncate);
}

void AtomicTextFile::write(std::string_view text) {
    writer_.write(text);
}

bool AtomicTextFile::commit() {
    if (!writer_.isOpen())
        return false;
    if (!writer_.close(/*sync=*/true)) {
        std::remove(asidePath_.c_str());
        return false;
    }
    if (std::rename(asidePath_.c_str(), path_.c_str()) != 0) {
        error_ = errno;
        std::remove(asidePath_.c_str());
        return false;
    }
    committed_ = true;
    SyncDirectory(DirectoryOf(path_));
    return true;
}

bool WriteTextFileAtomically(const std::string& path, std::string_view text) {
    AtomicTextFile file(path);
    if (!file.open())
        return false;
    file.write(text);
    return file.commit();
}

int WriteBinaryFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string aside = path + ".new~";
    const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    int error = 0;
    for (std::size_t done = 0; done < bytes.size() && !error;) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR)
            error = errno;
        else if (n > 0)
            done += static_cast<std::size_t>(n);
    }
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && std::rename(aside.c_str(), path.c_str()) != 0)
        error = errno;
    if (error) {
        std::remove(aside.c_str());
        return error;
    }
    const auto folder = std::filesystem::path(path).parent_path();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

} // namespace qv7
