#pragma once
// The serial port: a tty device (a COM port's device, or a pseudo-terminal) opened for
// non-blocking I/O, with the line settings and handshaking modes of the logger link.
// Every operation stores its result as the last error and returns it; the codes keep the
// values the program has always reported, so messages and callers stay the same.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv7 {

using SerialError = std::int32_t;

namespace serial_error {
inline constexpr SerialError kSuccess = 0;
inline constexpr SerialError kInvalidHandle = 6;         // the port is not open
inline constexpr SerialError kIoPending = 997;           // internal
inline constexpr SerialError kAlreadyInitialized = 1247; // the port is already open
inline constexpr SerialError kTimeout = 1460;
inline constexpr SerialError kInvalidArgument = static_cast<SerialError>(0x80070057);
// Opening failures other than these carry the system's errno value.
} // namespace serial_error

// Event bits reported by WaitEvent.
namespace serial_event {
inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kReceive = 0x0001;   // a character arrived
inline constexpr std::uint32_t kEventChar = 0x0002; // the event character arrived
inline constexpr std::uint32_t kBreak = 0x0040;
inline constexpr std::uint32_t kError = 0x0080; // a line error
} // namespace serial_event

class CSerial {
  public:
    enum Parity { kNoParity = 0, kOddParity = 1, kEvenParity = 2 };
    enum StopBits { kOneStopBit = 0, kOneAndHalfStopBits = 1, kTwoStopBits = 2 };
    enum Handshake { kHandshakeOff = 0, kHandshakeRtsOn = 1, kHandshakeXonXoff = 2 };
    enum ReadTimeouts { kReadNonBlocking = 0, kReadBlocking = 1 };

    // How long Read and Write wait for completion, whatever time-out the caller gives.
    static constexpr int kCompletionWaitMs = 100;

    CSerial() = default;
    // Closes the port if it is open.
    virtual ~CSerial();
    CSerial(const CSerial&) = delete;
    CSerial& operator=(const CSerial&) = delete;

    // Opens an existing device exclusively (a second opening, even by another process,
    // fails with EBUSY); raw mode, 9600 8N1, non-blocking reads, handshaking off. The queue
    // sizes are advisory: the tty driver keeps its own buffers. kAlreadyInitialized when
    // the port is open already; the system's errno value for any other failure, after
    // which the port is closed again.
    virtual SerialError Open(const std::string& device, std::size_t inQueue = 0,
                             std::size_t outQueue = 0);
    // Closing a closed port succeeds.
    virtual SerialError Close();

    // baudRate 300..115200 (the standard rates), dataBits 5..8, parity as Parity, stopBits
    // as StopBits; one and a half stop bits become two, as a tty has no such setting.
    // Parity checking is on whenever parity is; RTS is raised. EINVAL for a value the line
    // cannot take, with nothing changed.
    SerialError Setup(int baudRate, int dataBits, int parity, int stopBits);
    // The event character is remembered for GetEventChar; a tty reports its arrival as a
    // received character.
    SerialError SetEventChar(char c, bool adjustMask = true);
    SerialError SetMask(std::uint32_t mask);
    // Waits for a port event up to timeoutMs (negative: no limit) and stores it as the last
    // event; kTimeout when none came, EIO when the device has gone.
    SerialError WaitEvent(int timeoutMs);
    // mode as Handshake; kInvalidArgument for any other mode, with nothing changed. A
    // pseudo-terminal has no modem lines: the RTS and DTR settings are skipped there.
    SerialError SetupHandshaking(int mode);
    // mode as ReadTimeouts: non-blocking reads return what has arrived, blocking reads wait
    // (within the completion wait) for the whole length.
    SerialError SetupReadTimeouts(int mode);

    // The current line state; -1 (0 for the mask and the character) when closed or when the
    // state cannot be read.
    int GetBaudrate();
    int GetDataBits();
    int GetParity();
    int GetStopBits();
    int GetHandshaking();
    std::uint32_t GetEventMask();
    char GetEventChar();

    // Writes waiting at most kCompletionWaitMs for the driver to take every byte, whatever
    // timeoutMs says (kept for the callers' sake); kTimeout when it did not, with written
    // telling how many went.
    SerialError Write(const std::string& text, std::size_t* written = nullptr, int timeoutMs = 0);
    SerialError Write(const void* data, std::size_t length, std::size_t* written = nullptr,
                      int timeoutMs = 0);
    SerialError Write(std::uint8_t byte);
    // With non-blocking reads, returns what the driver holds, possibly nothing (success with
    // a count of 0), after waiting at most the completion wait for the first byte. With
    // blocking reads, kTimeout when the whole length did not come within that wait; what
    // did come is in the buffer and counted.
    SerialError Read(void* buffer, std::size_t length, std::size_t* read = nullptr,
                     int timeoutMs = 0);

    // How many received bytes the driver holds, without waiting; 0 when closed.
    std::size_t BytesWaiting();

    // Discards both driver queues. Safe from the event thread while the user-interface
    // thread writes.
    SerialError Purge();
    // The last event, reset to none.
    std::uint32_t GetEventType();

    bool IsOpen() const { return fd_ >= 0; }
    SerialError GetLastError() const { return lastError_.load(); }

  protected:
    // The file descriptor; -1 when closed.
    int fd() const { return fd_; }
    // Both threads store results here (the event thread through Purge).
    SerialError SetLastError(SerialError e) {
        lastError_.store(e);
        return e;
    }
    void SetLastEvent(std::uint32_t event) { lastEvent_.store(event); }

    std::atomic<int> stopping_{0};

  private:
    std::atomic<SerialError> lastError_{serial_error::kSuccess};
    int fd_ = -1;
    std::atomic<std::uint32_t> lastEvent_{0};
    std::uint32_t eventMask_ = 0;
    char eventChar_ = 0;
    int readMode_ = kReadNonBlocking;
    int handshaking_ = kHandshakeOff;
};

} // namespace qv7
