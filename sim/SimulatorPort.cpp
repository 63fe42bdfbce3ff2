#include "sim/SimulatorPort.h"

#include "comm/PseudoTerminal.h"
#include "sim/LoggerSimulator.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <ostream>
#include <poll.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace qv7::sim {

namespace {

using namespace std::chrono_literals;

// How long a wait for the program's bytes may last before a stop request is looked at.
constexpr int kStopCheckIntervalMs = 100;
// With nobody attached the master reports a hang-up at once on every poll; this pause
// keeps the loop from spinning until the program opens the device again.
constexpr auto kNobodyAttachedPause = 50ms;
// A program that stops reading fills the terminal's buffer; past this wait the rest of
// the reply is dropped, as a logger's bytes are lost on a line nobody listens to.
constexpr int kWriteStallTimeoutMs = 1000;
// Even at 1200 baud a command's bytes follow each other within milliseconds; after a
// pause this long, what was received of a command is noise.
constexpr auto kPartialLineTimeout = 500ms;
// Closing the master hangs the line up and throws away what the program has not read
// yet. Before vanishing the simulator lets the program take its last reply, for at most
// this long; the check repeats every kDrainCheckInterval and trusts an empty buffer only
// twice in a row, since the bytes reach it a moment after they are written.
constexpr auto kDrainTimeout = 2s;
constexpr auto kDrainCheckInterval = 20ms;
constexpr int kEmptyChecksNeeded = 2;
// Where the device cannot be looked into (another user's exclusive open), a fixed pause
// stands in for the check.
constexpr auto kDrainFallbackPause = 500ms;
// An empty buffer can still deceive on a loaded machine: written bytes reach the program's
// side a moment later, and the check may fall into that moment. The logger vanishes only
// when the program sends its next command, or after this quiet time.
constexpr int kQuietBeforeVanishingMs = 300;

std::string Printable(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        if (c == '\r')
            text += "\\r";
        else if (c == '\n')
            text += "\\n";
        else if (c < 0x20 || c > 0x7E) {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            text += "\\x";
            text += kDigits[byte >> 4];
            text += kDigits[byte & 0x0F];
        } else
            text += c;
    }
    return text;
}

// A reply line as it is; a memory page after it by its size and type only.
std::string Described(std::string_view reply) {
    const std::size_t lineEnd = reply.find("\r\n");
    if (lineEnd == std::string_view::npos || lineEnd + 2 == reply.size())
        return Printable(reply);
    const std::string_view page = reply.substr(lineEnd + 2);
    return Printable(reply.substr(0, lineEnd + 2)) + " + " + std::to_string(page.size()) +
           "-byte page of type " + Printable(page.substr(0, 1));
}

bool WaitUntilWritable(int fd) {
    pollfd watched{fd, POLLOUT, 0};
    int ready;
    do
        ready = ::poll(&watched, 1, kWriteStallTimeoutMs);
    while (ready < 0 && errno == EINTR);
    return ready > 0 && (watched.revents & POLLOUT);
}

} // namespace

SimulatorPort::SimulatorPort(PseudoTerminal& terminal, LoggerSimulator& simulator,
                             LinePacing settings)
    : terminal_(terminal), simulator_(simulator), settings_(settings) {}

SimulatorPort::End SimulatorPort::serve(const std::function<bool()>& stopRequested) {
    const int fd = terminal_.masterFd();
    // Never block in read() or write(): a stop request must be seen even when the
    // program leaves the device open and stops reading.
    const int fileFlags = ::fcntl(fd, F_GETFL);
    if (fileFlags < 0 || ::fcntl(fd, F_SETFL, fileFlags | O_NONBLOCK) < 0)
        return End::Failed;

    while (!stopRequested()) {
        pollfd watched{fd, POLLIN, 0};
        const int ready = ::poll(&watched, 1, kStopCheckIntervalMs);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return End::Failed;
        }
        if (ready == 0) {
            // A program killed while it held the device cannot take back its mark of
            // exclusive use; the next one would find the logger busy.
            terminal_.releaseAbandonedExclusiveUse();
            continue;
        }
        if (watched.revents & POLLNVAL) {
            errno = EBADF;
            return End::Failed;
        }
        bool attached = true;
        if (watched.revents & POLLIN)
            attached = receive();
        if (commandLimitReached()) {
            waitUntilRepliesAreRead();
            terminal_.close();
            return End::Vanished;
        }
        if (watched.revents & (POLLHUP | POLLERR))
            attached = false;
        if (!attached) {
            // The program closed the device; it may open it again for the next
            // connection, so this is a pause, not the end.
            if (settings_.stopAfterFirstConnection && connectionSeen_)
                return End::ConnectionClosed;
            assembler_.clear();
            std::this_thread::sleep_for(kNobodyAttachedPause);
        }
    }
    return End::StopRequested;
}

bool SimulatorPort::receive() {
    char buffer[256];
    for (;;) {
        const ssize_t count = ::read(terminal_.masterFd(), buffer, sizeof buffer);
        if (count > 0) {
            const auto now = std::chrono::steady_clock::now();
            // The program writes a command in one piece; bytes after a long pause start
            // a new command, even when the device was closed and reopened in between
            // (which the kept slave descriptor hides from the master).
            if (now - lastByteAt_ > kPartialLineTimeout)
                assembler_.clear();
            lastByteAt_ = now;
            for (const std::string& line : assembler_.feed({buffer, std::size_t(count)})) {
                // Past the last command the logger is gone: nothing more is answered.
                if (commandLimitReached())
                    break;
                answer(line);
            }
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        // EAGAIN: all read. EIO: the last slave descriptor is closed.
        return count < 0 && errno == EAGAIN;
    }
}

void SimulatorPort::answer(std::string_view commandLine) {
    if (settings_.stopAfterFirstConnection && !connectionSeen_) {
        // Until now the kept slave descriptor hid the program's close from us; without
        // it the master reports the hang-up that ends this single connection.
        terminal_.releaseSlave();
    }
    connectionSeen_ = true;
    ++commandsAnswered_;

    const std::string reply = simulator_.reply(commandLine);
    if (settings_.log) {
        *settings_.log << Printable(commandLine) << " -> "
                       << (reply.empty() ? std::string("(silent)") : Described(reply)) << '\n';
        settings_.log->flush();
    }
    send(reply);
}

void SimulatorPort::send(std::string_view bytes) {
    if (settings_.bytesPerSecond <= 0) {
        writeAll(bytes);
        return;
    }
    // Each byte leaves when a real line would have finished shifting it out, so the
    // last one arrives a whole reply's transmission time after the first bit.
    const auto start = std::chrono::steady_clock::now();
    const auto byteTime =
        std::chrono::nanoseconds(std::chrono::seconds(1)) / settings_.bytesPerSecond;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::this_thread::sleep_until(start + byteTime * static_cast<long>(i + 1));
        if (!writeAll(bytes.substr(i, 1)))
            return;
    }
}

bool SimulatorPort::commandLimitReached() const {
    return settings_.closeAfterCommands > 0 && commandsAnswered_ >= settings_.closeAfterCommands;
}

void SimulatorPort::waitUntilRepliesAreRead() {
    // The slave's input queue is shared by every descriptor of the device, so a
    // descriptor of our own shows how much the program has still to read.
    const int fd = ::open(terminal_.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        std::this_thread::sleep_for(kDrainFallbackPause);
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kDrainTimeout;
    int emptyChecks = 0;
    while (emptyChecks < kEmptyChecksNeeded && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kDrainCheckInterval);
        int unread = 0;
        if (::ioctl(fd, FIONREAD, &unread) != 0)
            break;
        emptyChecks = unread == 0 ? emptyChecks + 1 : 0;
    }
    ::close(fd);
    pollfd next{terminal_.masterFd(), POLLIN, 0};
    while (::poll(&next, 1, kQuietBeforeVanishingMs) < 0 && errno == EINTR) {
    }
}

bool SimulatorPort::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(terminal_.masterFd(), bytes.data(), bytes.size());
        if (count > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno == EAGAIN && WaitUntilWritable(terminal_.masterFd()))
            continue;
        return false;
    }
    return true;
}

} // namespace qv7::sim
