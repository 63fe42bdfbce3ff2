#include "comm/CSerialWnd.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>

namespace qv7 {

namespace {

void signalEvent(int fd) {
    const std::uint64_t one = 1;
    // The counter cannot overflow in practice; a failed write leaves the event signalled
    // anyway, since only a full counter refuses.
    [[maybe_unused]] const ssize_t n = ::write(fd, &one, sizeof one);
}

void resetEvent(int fd) {
    std::uint64_t value = 0;
    [[maybe_unused]] const ssize_t n = ::read(fd, &value, sizeof value);
}

} // namespace

CSerialWnd::~CSerialWnd() {
    CSerialWnd::Close();
}

SerialError CSerialWnd::Open(const std::string& device, SerialLineSink* sink,
                             std::uint32_t userValue, std::size_t inQueue, std::size_t outQueue) {
    if (IsOpen())
        return SetLastError(serial_error::kAlreadyInitialized);
    const SerialError opened = CSerial::Open(device, inQueue, outQueue);
    if (opened != serial_error::kSuccess)
        return opened;

    const auto fail = [this](SerialError e) {
        CloseEvents();
        CSerial::Close();
        return SetLastError(e);
    };
    stopEvent_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopEvent_ < 0)
        return fail(errno);
    wakeEvent_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeEvent_ < 0)
        return fail(errno);

    sink_ = sink;
    userValue_ = userValue;
    // The connection probe reads its answer directly; the thread must not take it.
    receiveEnabled_.store(false);
    clearLineBuffer_.store(false);
    lineBuffer_.clear();
    try {
        thread_ = std::thread(&CSerialWnd::ThreadProc, this);
    } catch (const std::system_error& e) {
        sink_ = nullptr;
        userValue_ = 0;
        return fail(e.code().value());
    }
    return SetLastError(serial_error::kSuccess);
}

SerialError CSerialWnd::Close() {
    if (thread_.joinable()) {
        stopping_.store(1);
        signalEvent(stopEvent_);
        thread_.join();
    }
    CloseEvents();
    sink_ = nullptr;
    userValue_ = 0;
    receiveEnabled_.store(false);
    lineBuffer_.clear();
    return CSerial::Close();
}

void CSerialWnd::SetReceiveEnabled(bool enabled) {
    receiveEnabled_.store(enabled);
    if (enabled && wakeEvent_ >= 0)
        signalEvent(wakeEvent_);
}

void CSerialWnd::CloseEvents() {
    if (stopEvent_ >= 0)
        ::close(stopEvent_);
    if (wakeEvent_ >= 0)
        ::close(wakeEvent_);
    stopEvent_ = -1;
    wakeEvent_ = -1;
}

void CSerialWnd::ThreadProc() {
    bool watchPort = true;
    for (;;) {
        // While reception is off the port is watched for a hang-up only: bytes that arrive
        // stay in the driver's queue for the next command's purge or for a page read.
        pollfd fds[3] = {
            {stopEvent_, POLLIN, 0},
            {wakeEvent_, POLLIN, 0},
            {watchPort ? fd() : -1, static_cast<short>(receiveEnabled_.load() ? POLLIN : 0), 0},
        };
        const int n = ::poll(fds, 3, -1);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            SetLastError(errno);
            return;
        }
        if (fds[0].revents != 0 || stopping_.load())
            return;
        if (fds[1].revents & POLLIN)
            resetEvent(wakeEvent_);
        if (!watchPort)
            continue;

        const short port = fds[2].revents;
        bool gone = (port & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        if (!gone && (port & POLLIN)) {
            SetLastEvent(serial_event::kReceive);
            gone = !ReadLines();
        }
        if (gone) {
            // A vanished device stays readable-with-error for ever; watching it further
            // would only spin.
            watchPort = false;
            SetLastEvent(serial_event::kError);
            SetLastError(EIO);
            if (sink_)
                sink_->onSerialDisconnected();
        }
    }
}

bool CSerialWnd::ReadLines() {
    // One byte at a time, so that nothing past the end of a reply leaves the driver: the
    // memory page that follows a page command's reply is read by the page download itself.
    while (receiveEnabled_.load() && !stopping_.load()) {
        char byte = 0;
        const ssize_t n = ::read(fd(), &byte, 1);
        if (n == 1) {
            Assemble(byte);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n == 0 || errno == EAGAIN;
    }
    return true;
}

void CSerialWnd::Assemble(char byte) {
    if (clearLineBuffer_.exchange(false))
        lineBuffer_.clear();
    lineBuffer_.push_back(byte);
    // A reply is far shorter; this is noise on the line, and the bytes after it may still
    // end in a good line.
    if (lineBuffer_.size() >= kLineLimit)
        lineBuffer_.clear();
    if (byte != '\n')
        return;

    if (lineBuffer_.size() < 2 || lineBuffer_[lineBuffer_.size() - 2] != '\r') {
        lineBuffer_.clear();
        Purge();
        if (sink_)
            sink_->onSerialFormatError();
        return;
    }
    std::string line;
    line.swap(lineBuffer_);
    // Cleared before the hand-over: the receiver may enable reception again at once, and
    // that must not be undone here.
    receiveEnabled_.store(false);
    if (sink_)
        sink_->onSerialLine(std::move(line), serial_event::kReceive, userValue_);
}

} // namespace qv7
