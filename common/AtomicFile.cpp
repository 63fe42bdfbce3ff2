#include "common/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace qv7 {

namespace {

constexpr char kAsideSuffix[] = ".new~";
// Names already taken are passed over; this many in a row means something else is wrong.
constexpr int kAsideNameAttempts = 32;

// The crash-safety tests end the process, as a power cut or the out-of-memory killer
// would, at each step of its atomic writes in turn: the aside file created, written and
// synced, renamed into place. The steps of all writes of the process are counted; the
// variable is unset in normal use and costs nothing then.
void FaultPoint() {
    static const long killAt = [] {
        const char* value = std::getenv(kKillAtFileStepVariable);
        return value ? std::strtol(value, nullptr, 10) : 0L;
    }();
    if (killAt <= 0)
        return;
    static std::atomic<long> steps{0};
    if (++steps == killAt)
        ::kill(::getpid(), SIGKILL);
}

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is only durable once the directory entry is on the disk too.
void SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// 0, or the errno of the failure.
int WriteAll(int fd, std::string_view bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR)
            return errno;
        if (n == 0)
            return EIO;
        if (n > 0)
            done += static_cast<std::size_t>(n);
    }
    return 0;
}

// The last steps of every atomic write: the synced file beside path is renamed over it,
// or dropped when writing it failed (error). 0, or the errno of the failure.
int PutInPlace(const std::string& aside, const std::string& path, int error) {
    FaultPoint();
    if (!error && std::rename(aside.c_str(), path.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(aside.c_str());
        return error;
    }
    FaultPoint();
    SyncDirectory(DirectoryOf(path));
    return 0;
}

// Bytes into a new file beside path, synced and renamed over it.
int ReplaceFile(const std::string& path, std::string_view bytes) {
    std::string aside;
    const int fd = CreateFileBeside(path, aside);
    if (fd < 0)
        return errno;
    int error = WriteAll(fd, bytes);
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    return PutInPlace(aside, path, error);
}

// A device or a pipe takes the bytes as they come; putting a file in its place would
// break whatever the name stands for (as root, even /dev/null).
int WriteThrough(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISREG(st.st_mode)) {
        // Swapped for a file since it was looked at: that one is replaced whole instead.
        ::close(fd);
        return ReplaceFile(path, bytes);
    }
    int error = WriteAll(fd, bytes);
    if (::close(fd) != 0 && !error)
        error = errno;
    return error;
}

} // namespace

int CreateFileBeside(const std::string& path, std::string& aside) {
    std::random_device random;
    for (int attempt = 0; attempt < kAsideNameAttempts; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08X", static_cast<unsigned>(random()));
        aside = path + kAsideSuffix + suffix;
        const int fd =
            ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            FaultPoint();
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

AtomicTextFile::AtomicTextFile(std::string path) : path_(std::move(path)) {}

AtomicTextFile::~AtomicTextFile() {
    if (file_)
        discard();
}

void AtomicTextFile::discard() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    ::unlink(asidePath_.c_str());
}

bool AtomicTextFile::open() {
    if (file_)
        discard();
    error_ = 0;
    const int fd = CreateFileBeside(path_, asidePath_);
    if (fd < 0) {
        error_ = errno;
        return false;
    }
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        error_ = errno;
        ::close(fd);
        ::unlink(asidePath_.c_str());
        return false;
    }
    return true;
}

void AtomicTextFile::write(std::string_view text) {
    if (!file_ || error_)
        return;
    // Written in spans between the line ends, without a converted copy of the text.
    const auto put = [this](const char* bytes, std::size_t size) {
        if (!error_ && size > 0 && std::fwrite(bytes, 1, size, file_) != size)
            error_ = errno ? errno : EIO;
    };
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string_view::npos; start = nl + 1) {
        put(text.data() + start, nl - start);
        put("\r\n", 2);
    }
    put(text.data() + start, text.size() - start);
}

bool AtomicTextFile::commit() {
    if (!file_)
        return false;
    if (!error_ && std::fflush(file_) != 0)
        error_ = errno;
    if (!error_ && ::fsync(::fileno(file_)) != 0)
        error_ = errno;
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (!error_ && closed != 0)
        error_ = errno;
    error_ = PutInPlace(asidePath_, path_, error_);
    return error_ == 0;
}

bool WriteTextFileAtomically(const std::string& path, std::string_view text) {
    AtomicTextFile file(path);
    if (!file.open())
        return false;
    file.write(text);
    return file.commit();
}

int WriteBinaryFileAtomically(const std::string& path, std::string_view bytes) {
    std::string target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // The user named the link: what it points to is what they mean to write. A link
        // that points nowhere is refused rather than guessed at.
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved)
            return errno;
        target = resolved;
        std::free(resolved);
    }
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return EISDIR;
        if (!S_ISREG(st.st_mode))
            return WriteThrough(target, bytes);
    }
    return ReplaceFile(target, bytes);
}

int CopyFileIntoPlace(const std::string& from, const std::string& to) {
    std::string bytes;
    const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return error ? error : WriteBinaryFileAtomically(to, bytes);
}

} // namespace qv7
