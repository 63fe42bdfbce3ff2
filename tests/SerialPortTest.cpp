// The port on its own: opening rules, line settings and raw byte transfer, with a
// pseudo-terminal master playing the logger.

#include "comm/CSerial.h"
#include "comm/PortOpenFailure.h"
#include "comm/PseudoTerminal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qv7 {
namespace {

using namespace std::chrono_literals;
namespace err = serial_error;

constexpr int kGenerousMs = 2000;

// Writes as the logger would. A short write fails the test, but a failed ASSERT here returns only
// from this helper, so the caller carries on.
void writeMaster(const PseudoTerminal& pty, const std::string& bytes) {
    ASSERT_EQ(::write(pty.masterFd(), bytes.data(), bytes.size()),
              static_cast<ssize_t>(bytes.size()));
}

// Reads from the master until count bytes came or the generous time-out passed.
std::string readMaster(const PseudoTerminal& pty, std::size_t count) {
    // Bytes pile up across reads. One read can bring up to 256 bytes, so the result may exceed
    // count. The equality checks in the tests would catch extra bytes as well as missing ones.
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGenerousMs);
    while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
        pollfd p{pty.masterFd(), POLLIN, 0};
        // Polling in 50 ms slices means a read never blocks past the deadline. A time-out or a
        // poll error just loops again until the deadline ends the wait.
        if (::poll(&p, 1, 50) <= 0)
            continue;
        char buf[256];
        // Reached only after POLLIN, so this read does not wait for data that never comes.
        const ssize_t n = ::read(pty.masterFd(), buf, sizeof buf);
        if (n > 0)
            got.append(buf, static_cast<std::size_t>(n));
    }
    // If the deadline passes, the result holds fewer than count bytes, and the caller's comparison
    // fails instead of hanging.
    return got;
}

// Each test gets a fresh pseudo-terminal and a port opened on its slave side. If either step
// fails, SetUp stops the test before its body runs.
class SerialPortTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pty.open());
        ASSERT_EQ(port.Open(pty.slavePath(), 2048, 2048), err::kSuccess);
    }

    // Members are destroyed in reverse order, so the port is destroyed before the pseudo-terminal
    // it is attached to.
    PseudoTerminal pty;
    CSerial port;
};

// A port that was never opened refuses every operation with kInvalidHandle, and its getters report
// -1 or zero. Close alone succeeds, and it clears the last error.
TEST(SerialClosedPortTest, EveryOperationReportsInvalidHandle) {
    CSerial port;
    char buf[8];
    // The 99 is a sentinel: the failed Write must reset the count to zero, not leave it unchanged.
    std::size_t count = 99;
    EXPECT_EQ(port.Write(std::string("P0\r\n"), &count), err::kInvalidHandle);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(port.Write(std::uint8_t{'x'}), err::kInvalidHandle);
    EXPECT_EQ(port.Read(buf, sizeof buf, &count), err::kInvalidHandle);
    EXPECT_EQ(port.Purge(), err::kInvalidHandle);
    EXPECT_EQ(port.Setup(9600, 8, 0, 0), err::kInvalidHandle);
    EXPECT_EQ(port.SetupHandshaking(1), err::kInvalidHandle);
    EXPECT_EQ(port.SetupReadTimeouts(0), err::kInvalidHandle);
    EXPECT_EQ(port.SetMask(serial_event::kReceive), err::kInvalidHandle);
    EXPECT_EQ(port.SetEventChar('\n'), err::kInvalidHandle);
    EXPECT_EQ(port.WaitEvent(10), err::kInvalidHandle);
    EXPECT_EQ(port.GetLastError(), err::kInvalidHandle);

    EXPECT_EQ(port.GetBaudrate(), -1);
    EXPECT_EQ(port.GetDataBits(), -1);
    EXPECT_EQ(port.GetParity(), -1);
    EXPECT_EQ(port.GetStopBits(), -1);
    EXPECT_EQ(port.GetHandshaking(), -1);
    EXPECT_EQ(port.GetEventMask(), 0u);
    EXPECT_EQ(port.GetEventChar(), 0);

    // Closing a port that is not open is not an error, and it resets GetLastError to kSuccess.
    EXPECT_EQ(port.Close(), err::kSuccess);
    EXPECT_EQ(port.GetLastError(), err::kSuccess);
}

// The error of opening path as an unprivileged user: root opens any file, and a user who
// lacks the rights is what this stands for. Run in a child, so the test keeps its rights.
SerialError OpenAsUser(const std::string& path) {
    // The child drops its rights; the parent keeps them for the rest of the test.
    const pid_t child = ::fork();
    if (child == 0) {
        // Rights are dropped only when running as root. The group goes before the user, because
        // once the user is no longer root, changing the group would be refused. Failing either
        // step exits with 255.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(255);
        // The error travels back as the exit status, so only its low eight bits survive.
        CSerial port;
        ::_exit(static_cast<int>(port.Open(path) & 0xFF));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 255 also covers a child that did not exit normally, for example one killed by a signal.
    return WIFEXITED(status) ? static_cast<SerialError>(WEXITSTATUS(status)) : 255;
}

// What the user reads when the port cannot be opened: the program's message, the device,
// and what to do about the usual causes.
TEST(SerialOpenTest, FailureTextsNameTheDeviceAndWhatToDo) {
    // A path that does not exist gets the cable hint appended after the program's fixed first
    // line.
    const std::string missing = testing::TempDir() + "qv7-no-such-port";
    CSerial port;
    EXPECT_EQ(PortOpenFailureText(missing, port.Open(missing)),
              "Error : fail opening COM port.\n" + missing +
                  ": no such device: is the logger's cable plugged in?");

    // The process id in the name keeps parallel runs from sharing one file.
    const std::string locked = testing::TempDir() + "qv7-locked-port-" + std::to_string(::getpid());
    std::ofstream(locked) << "x";
    // Mode 0 leaves the file openable only by root, which is why the open is tried through
    // OpenAsUser.
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    const SerialError denied = OpenAsUser(locked);
    // The file is removed as soon as the error code is known, before the text is checked.
    std::remove(locked.c_str());
    EXPECT_EQ(PortOpenFailureText(locked, denied),
              "Error : fail opening COM port.\n" + locked +
                  ": permission denied: add yourself to the dialout group (sudo adduser $USER "
                  "dialout) and log in again");

    // Some errno values get the program's own words; any other value falls back to strerror.
    EXPECT_EQ(PortOpenReason(EBUSY), "busy: another program uses it");
    EXPECT_EQ(PortOpenReason(ENOTTY), std::strerror(ENOTTY)) << "the system's words otherwise";
    // The port number given is shown as a COM name, with the device path in parentheses.
    EXPECT_EQ(ConnectingText(1, "/dev/ttyUSB0"), "Connecting to COM1 (/dev/ttyUSB0)...");
}

// On failure, Open returns the system's errno unchanged, and the port stays closed.
TEST(SerialOpenTest, FailuresLeaveThePortClosedWithTheSystemCode) {
    CSerial port;
    const std::string missing = testing::TempDir() + "qv7-no-such-port";
    EXPECT_EQ(port.Open(missing), ENOENT);
    EXPECT_FALSE(port.IsOpen());

    // A file that is not a terminal opens, then fails the terminal settings.
    const std::string plain = testing::TempDir() + "qv7-not-a-port-" + std::to_string(::getpid());
    std::ofstream(plain) << "x";
    // The plain file itself opens, so this ENOTTY comes from the terminal-settings step. That step
    // must also close the file again, as the next checks show.
    EXPECT_EQ(port.Open(plain), ENOTTY);
    std::remove(plain.c_str());
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.GetLastError(), ENOTTY);
}

// Without any Setup call, the port comes up at 9600 baud with 8 data bits, no parity, one stop
// bit, no handshaking, and events for receive, break and error.
TEST_F(SerialPortTest, OpensWithTheLoggerDefaults) {
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.GetBaudrate(), 9600);
    EXPECT_EQ(port.GetDataBits(), 8);
    EXPECT_EQ(port.GetParity(), CSerial::kNoParity);
    EXPECT_EQ(port.GetStopBits(), CSerial::kOneStopBit);
    EXPECT_EQ(port.GetHandshaking(), CSerial::kHandshakeOff);
    EXPECT_EQ(port.GetEventMask(),
              serial_event::kReceive | serial_event::kBreak | serial_event::kError);
}

TEST_F(SerialPortTest, OpenOnAnOpenPortChangesNothing) {
    // Non-default settings are used so that a second Open which reset them would show in the
    // checks below.
    ASSERT_EQ(port.Setup(19200, 8, CSerial::kNoParity, CSerial::kTwoStopBits), err::kSuccess);
    PseudoTerminal other;
    ASSERT_TRUE(other.open());

    // A second Open on an already open port is refused. It leaves the settings and the original
    // device in place, and the write below still reaches the first pseudo-terminal.
    EXPECT_EQ(port.Open(other.slavePath()), err::kAlreadyInitialized);
    EXPECT_EQ(port.GetLastError(), err::kAlreadyInitialized);
    EXPECT_EQ(port.GetBaudrate(), 19200);
    EXPECT_EQ(port.GetStopBits(), CSerial::kTwoStopBits);
    ASSERT_EQ(port.Write(std::string("P0\r\n")), err::kSuccess);
    EXPECT_EQ(readMaster(pty, 4), "P0\r\n");
}

// While one CSerial holds the device, a second one cannot open it. The refusal does not disturb
// the first, and once the first closes, the second can open.
TEST_F(SerialPortTest, SecondOpeningOfTheDeviceIsRefusedUntilClosed) {
    CSerial second;
    EXPECT_NE(second.Open(pty.slavePath()), err::kSuccess);
    EXPECT_FALSE(second.IsOpen());
    // The first opening is untouched by the refused one.
    ASSERT_EQ(port.Write(std::uint8_t{'A'}), err::kSuccess);
    EXPECT_EQ(readMaster(pty, 1), "A");

    ASSERT_EQ(port.Close(), err::kSuccess);
    EXPECT_EQ(second.Open(pty.slavePath()), err::kSuccess);
}

TEST_F(SerialPortTest, SetupIsReportedByTheAccessors) {
    // A pseudo-terminal always carries eight bits without parity, whatever it is told, so
    // only the rate and the stop bits show there; data bits and parity are still accepted.
    struct Case {
        int baud, dataBits, parity, stopBits;
        int reportedStopBits;
    };
    const Case cases[] = {
        {9600, 8, CSerial::kNoParity, CSerial::kOneStopBit, CSerial::kOneStopBit},
        {300, 7, CSerial::kOddParity, CSerial::kTwoStopBits, CSerial::kTwoStopBits},
        {19200, 6, CSerial::kEvenParity, CSerial::kOneStopBit, CSerial::kOneStopBit},
        // A tty has no one and a half stop bits; two is the nearest it can do.
        {115200, 5, CSerial::kNoParity, CSerial::kOneAndHalfStopBits, CSerial::kTwoStopBits},
    };
    for (const Case& c : cases) {
        // The trace labels a failure with the baud rate of the failing case.
        SCOPED_TRACE(c.baud);
        ASSERT_EQ(port.Setup(c.baud, c.dataBits, c.parity, c.stopBits), err::kSuccess);
        EXPECT_EQ(port.GetBaudrate(), c.baud);
        EXPECT_EQ(port.GetStopBits(), c.reportedStopBits);
    }
    // Restoring 8N1 also checks data bits and parity, which the loop could not check on a
    // pseudo-terminal.
    ASSERT_EQ(port.Setup(9600, 8, CSerial::kNoParity, CSerial::kOneStopBit), err::kSuccess);
    EXPECT_EQ(port.GetBaudrate(), 9600);
    EXPECT_EQ(port.GetDataBits(), 8);
    EXPECT_EQ(port.GetParity(), CSerial::kNoParity);
    EXPECT_EQ(port.GetStopBits(), CSerial::kOneStopBit);
}

// Each case breaks exactly one rule. The cases are a rate the port does not offer (14400), a zero
// rate, 9 or 4 data bits, parity 3 or -1, and stop bits 3. Each must return EINVAL and leave the
// previous settings in place.
TEST_F(SerialPortTest, SetupRefusesValuesTheLineCannotTake) {
    struct Case {
        int baud, dataBits, parity, stopBits;
    };
    const Case cases[] = {
        {14400, 8, 0, 0}, {0, 8, 0, 0},     {9600, 9, 0, 0}, {9600, 4, 0, 0},
        {9600, 8, 3, 0},  {9600, 8, -1, 0}, {9600, 8, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.baud << "," << c.dataBits << "," << c.parity << "," << c.stopBits);
        EXPECT_EQ(port.Setup(c.baud, c.dataBits, c.parity, c.stopBits), EINVAL);
        EXPECT_EQ(port.GetBaudrate(), 9600);
        EXPECT_EQ(port.GetDataBits(), 8);
        EXPECT_EQ(port.GetParity(), CSerial::kNoParity);
        EXPECT_EQ(port.GetStopBits(), CSerial::kOneStopBit);
    }
}

// The last valid mode set is kHandshakeRtsOn, so the refused modes below must leave exactly that
// mode in place.
TEST_F(SerialPortTest, HandshakingModes) {
    for (int mode : {CSerial::kHandshakeXonXoff, CSerial::kHandshakeRtsOn, CSerial::kHandshakeOff,
                     CSerial::kHandshakeRtsOn}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(port.SetupHandshaking(mode), err::kSuccess);
        EXPECT_EQ(port.GetHandshaking(), mode);
    }
    for (int mode : {3, -1}) {
        SCOPED_TRACE(mode);
        // Unlike Setup, which returns EINVAL for bad values, SetupHandshaking returns
        // kInvalidArgument, and GetLastError records it too.
        EXPECT_EQ(port.SetupHandshaking(mode), err::kInvalidArgument);
        EXPECT_EQ(port.GetLastError(), err::kInvalidArgument);
        EXPECT_EQ(port.GetHandshaking(), CSerial::kHandshakeRtsOn);
    }
}

TEST_F(SerialPortTest, WritesReachTheLineUnchanged) {
    // Line ends, flow-control characters and NUL must pass untouched in both directions.
    const std::string command = "WC1A\r\n";
    // The length is given explicitly because the data holds a NUL; the pointer-only constructor
    // would stop at that first byte.
    const std::string binary("\x00\xFF\x11\x13\n\r", 6);
    std::size_t written = 0;
    ASSERT_EQ(port.Write(command, &written), err::kSuccess);
    EXPECT_EQ(written, command.size());
    ASSERT_EQ(port.Write(binary.data(), binary.size(), &written), err::kSuccess);
    EXPECT_EQ(written, binary.size());
    ASSERT_EQ(port.Write(std::uint8_t{'\n'}), err::kSuccess);
    // All three writes, including the single-byte overload, arrive in order as one stream.
    EXPECT_EQ(readMaster(pty, command.size() + binary.size() + 1), command + binary + "\n");
}

TEST_F(SerialPortTest, WriteGivesUpWhenTheLineTakesNoMore) {
    // Nobody reads the master: the driver's queue fills and the completion wait runs out.
    const std::vector<char> flood(1 << 20, 'x');
    std::size_t written = 0;
    // On a time-out, the written count still reports the partial transfer: more than nothing, less
    // than all.
    EXPECT_EQ(port.Write(flood.data(), flood.size(), &written, 10000), err::kTimeout);
    EXPECT_GT(written, 0u);
    EXPECT_LT(written, flood.size());
}

// In the default read mode, Read returns at once, even with nothing waiting, and sets the count to
// zero.
TEST_F(SerialPortTest, NonBlockingReadTakesWhatHasArrived) {
    char buf[264];
    std::size_t count = 99;
    EXPECT_EQ(port.Read(buf, sizeof buf, &count), err::kSuccess);
    EXPECT_EQ(count, 0u);

    // Seven bytes are given explicitly so the embedded NUL is kept.
    const std::string page("&\r\x00\xFF\x11\x13\n", 7);
    writeMaster(pty, page);
    // Waiting for the receive event first ensures the whole page has arrived before the single
    // Read.
    ASSERT_EQ(port.WaitEvent(kGenerousMs), err::kSuccess);
    ASSERT_EQ(port.Read(buf, sizeof buf, &count), err::kSuccess);
    EXPECT_EQ(std::string(buf, count), page);
}

// In blocking mode, a Read that gets fewer bytes than asked (4 of 10) reports kTimeout. The bytes
// that did arrive are still delivered, and the count says how many.
TEST_F(SerialPortTest, BlockingReadReportsAShortRead) {
    ASSERT_EQ(port.SetupReadTimeouts(CSerial::kReadBlocking), err::kSuccess);
    writeMaster(pty, "abcd");
    ASSERT_EQ(port.WaitEvent(kGenerousMs), err::kSuccess);
    char buf[10];
    std::size_t count = 0;
    EXPECT_EQ(port.Read(buf, sizeof buf, &count), err::kTimeout);
    EXPECT_EQ(std::string(buf, count), "abcd");
}

TEST_F(SerialPortTest, WaitEventReportsArrivalAndPurgeDiscardsIt) {
    // With nothing sent, the wait runs out, and no event type is recorded.
    EXPECT_EQ(port.WaitEvent(20), err::kTimeout);
    EXPECT_EQ(port.GetEventType(), serial_event::kNone);

    writeMaster(pty, "late reply\r\n");
    ASSERT_EQ(port.WaitEvent(kGenerousMs), err::kSuccess);
    EXPECT_EQ(port.GetEventType(), serial_event::kReceive);
    // GetEventType reports an event only once; asking again gives kNone.
    EXPECT_EQ(port.GetEventType(), serial_event::kNone);

    // Purge discards bytes that arrived but were never read, so the Read below finds nothing.
    ASSERT_EQ(port.Purge(), err::kSuccess);
    char buf[32];
    std::size_t count = 99;
    EXPECT_EQ(port.Read(buf, sizeof buf, &count), err::kSuccess);
    EXPECT_EQ(count, 0u);
}

// SetEventChar adds kEventChar to the mask. Setting a new character with false as the second
// argument leaves the bit that is already set in the mask.
TEST_F(SerialPortTest, EventCharacterAndMask) {
    ASSERT_EQ(port.SetMask(serial_event::kReceive), err::kSuccess);
    ASSERT_EQ(port.SetEventChar('\n'), err::kSuccess);
    EXPECT_EQ(port.GetEventChar(), '\n');
    EXPECT_EQ(port.GetEventMask(), serial_event::kReceive | serial_event::kEventChar);
    ASSERT_EQ(port.SetEventChar('\r', false), err::kSuccess);
    EXPECT_EQ(port.GetEventMask(), serial_event::kReceive | serial_event::kEventChar);
}

// Closing the pseudo-terminal makes the device vanish under the open port. Waits, reads and writes
// then fail with EIO, and the wait records an error event. Close still succeeds, so the port can
// be cleaned up.
TEST_F(SerialPortTest, VanishedDeviceIsAnErrorNotAnEvent) {
    pty.close();
    EXPECT_EQ(port.WaitEvent(kGenerousMs), EIO);
    EXPECT_EQ(port.GetEventType(), serial_event::kError);
    char buf[8];
    std::size_t count = 99;
    EXPECT_EQ(port.Read(buf, sizeof buf, &count), EIO);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(port.Write(std::string("P0\r\n")), EIO);
    EXPECT_EQ(port.Close(), err::kSuccess);
}

} // namespace
} // namespace qv7
