#pragma once
// The serial port with its event thread: the thread waits for received bytes, assembles
// them into reply lines ended by CR LF and hands each complete line to a sink.
//
// One reply per command: once a line is handed over, the thread reads no further bytes
// until the receiver enables reception again (after sending its next command); bytes that
// arrive meanwhile wait in the driver's queue.

#include "comm/CSerial.h"

#include <atomic>
#include <string>
#include <thread>

namespace qv7 {

// Receives what the event thread assembles. Both calls come on the event thread; an
// implementation passes them on to its own thread.
class SerialLineSink {
public:
    virtual ~SerialLineSink() = default;
    // A complete line, CR LF included. event: the port event in its low 16 bits, the
    // line error bits in its high 16 bits.
    virtual void onSerialLine(std::string line, std::uint32_t event, std::uint32_t userValue) = 0;
    // A line ended by LF without CR before it; the bytes were discarded and the port purged.
    virtual void onSerialFormatError() = 0;
};

class CSerialWnd : public CSerial {
public:
    // A line reaching this length is dropped and assembly goes on with the next bytes.
    static constexpr std::size_t kLineLimit = 256;

    CSerialWnd() = default;
    ~CSerialWnd() override;

    // Opens the port and starts the event thread, which hands lines to sink.
    SerialError Open(const std::string& device, SerialLineSink* sink, std::uint32_t userValue = 0,
                     std::size_t inQueue = 0, std::size_t outQueue = 0);
    // Stops the thread (it ends promptly even when no byte ever came) and closes the port.
    SerialError Close() override;

    // The receive-enabled flag: set by the sender, cleared by the thread when it hands over
    // a line.
    void SetReceiveEnabled(bool enabled) { receiveEnabled_.store(enabled); }
    bool IsReceiveEnabled() const { return receiveEnabled_.load(); }
    // Drops a partly assembled line; done before each command is sent.
    void ClearLineBuffer();

private:
    using CSerial::Open;
    void ThreadProc();

    SerialLineSink* sink_ = nullptr;
    std::uint32_t userValue_ = 0;
    std::atomic<bool> receiveEnabled_{false};
    std::atomic<bool> clearLineBuffer_{false};
    std::string lineBuffer_; // event thread only
    std::thread thread_;
    int stopPipe_[2] = {-1, -1}; // the stop event
};

} // namespace qv7
