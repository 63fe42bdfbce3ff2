#include "comm/PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace qv7 {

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
