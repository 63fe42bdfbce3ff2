#include "comm/CSerial.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace qv7 {

namespace {

struct BaudRate {
    int rate;
    speed_t speed;
};

// The rates a logger link may use; the port setup offers 300 to 19200.
constexpr BaudRate kBaudRates[] = {
    {300, B300},   {600, B600},     {1200, B1200},   {2400, B2400},   {4800, B4800},
    {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
};

bool toSpeed(int rate, speed_t& speed) {
    for (const BaudRate& b : kBaudRates) {
        if (b.rate == rate) {
            speed = b.speed;
            return true;
        }
    }
    return false;
}

int toRate(speed_t speed) {
    for (const BaudRate& b : kBaudRates) {
        if (b.speed == speed)
            return b.rate;
    }
    return -1;
}

bool toCharSize(int dataBits, tcflag_t& size) {
    switch (dataBits) {
    case 5:
        size = CS5;
        return true;
    case 6:
        size = CS6;
        return true;
    case 7:
        size = CS7;
        return true;
    case 8:
        size = CS8;
        return true;
    default:
        return false;
    }
}

// Raises or drops modem lines. A pseudo-terminal has none and refuses the request; that is
// no failure of the port, which must work on one exactly as on a COM device.
int setModemLines(int fd, int lines, bool on) {
    if (::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &lines) == 0)
        return 0;
    if (errno == ENOTTY || errno == EINVAL)
        return 0;
    return errno;
}

using Clock = std::chrono::steady_clock;

int remainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for events on fd until the deadline; returns poll's revents, 0 on expiry, -1 with
// errno on failure.
int waitUntil(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, remainingMs(deadline));
        if (n > 0)
            return p.revents;
        if (n == 0)
            return 0;
        if (errno != EINTR)
            return -1;
    }
}

} // namespace

CSerial::~CSerial() {
    CSerial::Close();
}

SerialError CSerial::Open(const std::string& device, std::size_t, std::size_t) {
    if (IsOpen())
        return SetLastError(serial_error::kAlreadyInitialized);

    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return SetLastError(errno);
    const auto fail = [&](SerialError e) {
        ::close(fd);
        return SetLastError(e);
    };

    // TIOCEXCL alone does not stop a privileged process from opening the device a second
    // time; the lock does, so two programs never share one logger link.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return fail(errno == EWOULDBLOCK ? EBUSY : errno);
    if (::ioctl(fd, TIOCEXCL) != 0)
        return fail(errno);

    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return fail(errno);
    // The logger's bytes must reach us untouched: no echo, no CR/LF translation, no
    // XON/XOFF swallowing, and a read that never waits inside the driver.
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8;
    tio.c_iflag &= ~(INPCK | IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0)
        return fail(errno);

    fd_ = fd;
    eventMask_ = serial_event::kReceive | serial_event::kBreak | serial_event::kError;
    eventChar_ = 0;
    readMode_ = kReadNonBlocking;
    lastEvent_.store(serial_event::kNone);
    stopping_.store(0);
    const SerialError e = SetupHandshaking(kHandshakeOff);
    if (e != serial_error::kSuccess) {
        Close();
        return SetLastError(e);
    }
    return SetLastError(serial_error::kSuccess);
}

SerialError CSerial::Close() {
    if (fd_ >= 0) {
        // The exclusive flag outlives this descriptor while another one (a pseudo-terminal
        // keeper) holds the device open; drop it so that the port can be opened again.
        ::ioctl(fd_, TIOCNXCL);
        ::close(fd_);
        fd_ = -1;
    }
    return SetLastError(serial_error::kSuccess);
}

SerialError CSerial::Setup(int baudRate, int dataBits, int parity, int stopBits) {
    if (!IsOpen())
        return SetLastError(serial_error::kInvalidHandle);
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0)
        return SetLastError(errno);

    speed_t speed{};
    tcflag_t size{};
    if (!toSpeed(baudRate, speed) || !toCharSize(dataBits, size) || parity < kNoParity ||
        parity > kEvenParity || stopBits < kOneStopBit || stopBits > kTwoStopBits)
        return SetLastError(EINVAL);

    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    tio.c_cflag = (tio.c_cflag & ~CSIZE) | size;
    tio.c_cflag &= ~(PARENB | PARODD | CSTOPB);
    tio.c_iflag &= ~INPCK;
    if (parity != kNoParity) {
        tio.c_cflag |= PARENB;
        if (parity == kOddParity)
            tio.c_cflag |= PARODD;
        tio.c_iflag |= INPCK;
    }
    if (stopBits != kOneStopBit)
        tio.c_cflag |= CSTOPB;
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0)
        return SetLastError(errno);
    return SetLastError(setModemLines(fd_, TIOCM_RTS, true));
}

SerialError CSerial::SetEventChar(char c, bool adjustMask) {
    if (!IsOpen())
        return SetLastError(serial_error::kInvalidHandle);
    eventChar_ = c;
    if (adjustMask)
        eventMask_ |= serial_event::kEventChar;
    return SetLastError(serial_error::kSuccess);
}

SerialError CSerial::SetMask(std::uint32_t mask) {
    if (!IsOpen())
        return SetLastError(serial_error::kInvalidHandle);
    eventMask_ = mask;
    return SetLastError(serial_error::kSuccess);
}

SerialError CSerial::WaitEvent(int timeoutMs) {
    if (!IsOpen())
        return SetLastError(serial_error::kInvalidHandle);
    // Break and line errors reach a tty reader as bytes (or not at all), so arriving data is
    // the one event there is to wait for.
    const bool wantsData = (eventMask_ & (serial_event::kReceive | serial_event::kEventChar)) != 0;
    for (;;) {
        pollfd p{fd_, static_cast<short>(wantsData ? POLLIN : 0), 0};
        const int n = ::poll(&p, 1, timeoutMs < 0 ? -1 : timeoutMs);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return SetLastError(errno);
        if (n == 0)
            return SetLastError(serial_error::kTimeout);
        // A hung-up tty also reports itself readable (of an end of file).
        if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
            lastEvent_.store(serial_event::kError);
            return SetLastError(EIO);
        }
        lastEvent_.store(serial_event::kReceive);
        return SetLastError(serial_error::kSuccess);
    }
}

SerialError CSerial::SetupHandshaking(int mode) {
    if (!IsOpen())
        return SetLastError(serial_error::kInvalidHandle);
    if (mode != kHandshakeOff && mode != kHandshakeRtsOn && mode != kHandshakeXonXoff)
        return SetLastError(serial_error::kInvalidArgument);
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0)
        return SetLastError(errno);
    // No mode uses CTS or DSR flow control. The logger needs RTS held on in mode 1 to talk;
    // DTR stays off in every mode.
    tio.c_cflag &= ~CRTSCTS;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (mode == kHandshakeXonXoff)
        tio.c_iflag |= IXON | IXOFF;
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0)
        return SetLastError(errno);
    SerialError e = setModemLines(fd_, TIOCM_DTR, false);
    if (e == serial_error::kSuccess)
        e = setModemLines(fd_, TIOCM_RTS, mode == kHandshakeRtsOn);
    if (e == serial_error::kSuccess)
        handshaking_ = mode;
    return SetLastError(e);
}

SerialError CSerial::SetupReadTimeouts(int mode) {
    if (!IsOpen())
        return SetLastError(serial_error::kInvalidHandle);
    if (mode != kReadNonBlocking && mode != kReadBlocking)
        return SetLastError(serial_error::kInvalidArgument);
    readMode_ = mode;
    return SetLastError(serial_error::kSuccess);
}

int CSerial::GetBaudrate() {
    termios tio{};
    if (!IsOpen() || ::tcgetattr(fd_, &tio) != 0)
        return -1;
    return toRate(::cfgetospeed(&tio));
}

int CSerial::GetDataBits() {
    termios tio{};
    if (!IsOpen() || ::tcgetattr(fd_, &tio) != 0)
        return -1;
    switch (tio.c_cflag & CSIZE) {
    case CS5:
        return 5;
    case CS6:
        return 6;
    case CS7:
        return 7;
    default:
        return 8;
    }
}

int CSerial::GetParity() {
    termios tio{};
    if (!IsOpen() || ::tcgetattr(fd_, &tio) != 0)
        return -1;
    if (!(tio.c_cflag & PARENB))
        return kNoParity;
    return (tio.c_cflag & PARODD) ? kOddParity : kEvenParity;
}

int CSerial::GetStopBits() {
    termios tio{};
    if (!IsOpen() || ::tcgetattr(fd_, &tio) != 0)
        return -1;
    return (tio.c_cflag & CSTOPB) ? kTwoStopBits : kOneStopBit;
}

int CSerial::GetHandshaking() {
    termios tio{};
    if (!IsOpen() || ::tcgetattr(fd_, &tio) != 0)
        return -1;
    if (tio.c_iflag & IXON)
        return kHandshakeXonXoff;
    // RTS cannot be read back from every device; the mode last set tells it.
    return handshaking_ == kHandshakeXonXoff ? kHandshakeOff : handshaking_;
}

std::uint32_t CSerial::GetEventMask() {
    return IsOpen() ? eventMask_ : 0;
}

char CSerial::GetEventChar() {
    return IsOpen() ? eventChar_ : 0;
}

SerialError CSerial::Write(const std::string& text, std::size_t* written, int timeoutMs) {
    return Write(text.data(), text.size(), written, timeoutMs);
}

SerialError CSerial::Write(const void* data, std::size_t length, std::size_t* written, int) {
    if (written)
        *written = 0;
    if (!IsOpen())
        return SetLastError(serial_error::kInvalidHandle);
    const auto* bytes = static_cast<const unsigned char*>(data);
    const auto deadline = Clock::now() + std::chrono::milliseconds(kCompletionWaitMs);
    std::size_t done = 0;
    SerialError result = serial_error::kSuccess;
    while (done < length) {
        const ssize_t n = ::write(fd_, bytes + done, length - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            result = errno;
            break;
        }
        // The driver's queue is full (a stopped line or XOFF); wait for room, briefly.
        const int revents = waitUntil(fd_, POLLOUT, deadline);
        if (revents < 0) {
            result = errno;
            break;
        }
        if (revents == 0) {
            result = serial_error::kTimeout;
            break;
        }
        if (!(revents & POLLOUT)) {
            result = EIO;
            break;
        }
    }
    if (written)
        *written = done;
    return SetLastError(result);
}

SerialError CSerial::Write(std::uint8_t byte) {
    return Write(&byte, 1);
}

std::size_t CSerial::BytesWaiting() {
    int count = 0;
    if (!IsOpen() || ::ioctl(fd_, FIONREAD, &count) != 0 || count < 0)
        return 0;
    return static_cast<std::size_t>(count);
}

SerialError CSerial::Read(void* buffer, std::size_t length, std::size_t* read, int) {
    if (read)
        *read = 0;
    if (!IsOpen())
        return SetLastError(serial_error::kInvalidHandle);
    auto* bytes = static_cast<unsigned char*>(buffer);
    const auto deadline = Clock::now() + std::chrono::milliseconds(kCompletionWaitMs);
    std::size_t done = 0;
    SerialError result = serial_error::kSuccess;
    while (done < length) {
        const ssize_t n = ::read(fd_, bytes + done, length - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            // A non-blocking read takes what has come and goes.
            if (readMode_ == kReadNonBlocking)
                break;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            result = errno;
            break;
        }
        const int revents = waitUntil(fd_, POLLIN, deadline);
        if (revents < 0) {
            result = errno;
            break;
        }
        if (revents == 0) {
            if (readMode_ == kReadBlocking)
                result = serial_error::kTimeout;
            break;
        }
        // A hung-up tty stays readable with nothing to read.
        if ((revents & (POLLHUP | POLLERR | POLLNVAL)) || !(revents & POLLIN)) {
            result = EIO;
            break;
        }
    }
    if (read)
        *read = done;
    return SetLastError(result);
}

SerialError CSerial::Purge() {
    if (!IsOpen())
        return SetLastError(serial_error::kInvalidHandle);
    if (::tcflush(fd_, TCIOFLUSH) != 0)
        return SetLastError(errno);
    return SetLastError(serial_error::kSuccess);
}

std::uint32_t CSerial::GetEventType() {
    return lastEvent_.exchange(serial_event::kNone);
}

} // namespace qv7
