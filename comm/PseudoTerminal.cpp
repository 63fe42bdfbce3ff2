#include "comm/PseudoTerminal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

namespace qv7 {

namespace {

// The kernel's table of file locks names each locked file by its device's major and minor
// numbers and its inode ("FLOCK  ADVISORY  WRITE 1234 00:18:3 0 EOF"). When the table
// cannot be read, the device counts as locked: a mark is never taken from a living holder.
bool SomeoneLocks(const struct stat& device) {
    std::ifstream locks("/proc/locks");
    if (!locks)
        return true;
    std::string line;
    while (std::getline(locks, line)) {
        unsigned major = 0, minor = 0;
        unsigned long inode = 0;
        for (std::size_t at = line.find(':'); at != std::string::npos;
             at = line.find(':', at + 1)) {
            const std::size_t start = line.rfind(' ', at);
            if (start == std::string::npos)
                continue;
            if (std::sscanf(line.c_str() + start + 1, "%x:%x:%lu", &major, &minor, &inode) == 3 &&
                major == ::major(device.st_dev) && minor == ::minor(device.st_dev) &&
                inode == device.st_ino)
                return true;
        }
    }
    return false;
}

} // namespace

PseudoTerminal::~PseudoTerminal() {
    close();
}

bool PseudoTerminal::open() {
    close();
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0)
        return false;
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        const int e = errno;
        close();
        errno = e;
        return false;
    }
    const char* name = ::ptsname(master_);
    if (!name) {
        const int e = errno;
        close();
        errno = e;
        return false;
    }
    slavePath_ = name;

    // The line discipline would echo and translate CR LF; a logger's wire does neither.
    termios tio{};
    if (::tcgetattr(master_, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(master_, TCSANOW, &tio);
    }
    // Keep one slave descriptor open in raw mode, so that the settings hold and the
    // master does not see a hang-up between two openings of the device by the program.
    slaveKeeper_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slaveKeeper_ >= 0 && ::tcgetattr(slaveKeeper_, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slaveKeeper_, TCSANOW, &tio);
    }
    return true;
}

void PseudoTerminal::releaseSlave() {
    if (slaveKeeper_ >= 0)
        ::close(slaveKeeper_);
    slaveKeeper_ = -1;
}

bool PseudoTerminal::releaseAbandonedExclusiveUse() {
    if (slaveKeeper_ < 0)
        return false;
    int exclusive = 0;
    if (::ioctl(slaveKeeper_, TIOCGEXCL, &exclusive) != 0 || !exclusive)
        return false;
    struct stat device {};
    if (::fstat(slaveKeeper_, &device) != 0 || SomeoneLocks(device))
        return false;
    return ::ioctl(slaveKeeper_, TIOCNXCL) == 0;
}

void PseudoTerminal::close() {
    if (slaveKeeper_ >= 0)
        ::close(slaveKeeper_);
    if (master_ >= 0)
        ::close(master_);
    slaveKeeper_ = -1;
    master_ = -1;
    slavePath_.clear();
}

} // namespace qv7
