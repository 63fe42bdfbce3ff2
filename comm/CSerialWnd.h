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

// Receives what the event thread assembles. Every call comes on the event thread; an
// implementation passes it on to its own thread and never blocks on the user (no message
// box here: the thread would stop reading while it is shown).
class SerialLineSink {
  public:
    virtual ~SerialLineSink() = default;
    // A complete line, CR LF included. event: the port event in its low 16 bits, the
    // line error bits in its high 16 bits.
    virtual void onSerialLine(std::string line, std::uint32_t event, std::uint32_t userValue) = 0;
    // A line ended by LF without CR before it; the bytes were discarded and the port purged.
    virtual void onSerialFormatError() = 0;
    // The device went away (unplugged adapter, closed pseudo-terminal master). Reported
    // once; the thread then waits only for Close, which the receiver should call.
    virtual void onSerialDisconnected() {}
};

class CSerialWnd : public CSerial {
  public:
    // A line reaching this length is dropped and assembly goes on with the next bytes.
    static constexpr std::size_t kLineLimit = 256;

    CSerialWnd() = default;
    ~CSerialWnd() override;

    // Opens the port and starts the event thread, which hands lines to sink (none: lines are
    // read and dropped). The sink must outlive the open port. Reception starts disabled.
    SerialError Open(const std::string& device, SerialLineSink* sink, std::uint32_t userValue = 0,
                     std::size_t inQueue = 0, std::size_t outQueue = 0);
    // Stops the thread (it ends promptly even when no byte ever came) and closes the port.
    SerialError Close() override;

    // The receive-enabled flag: set by the sender (on the thread that opened the port),
    // cleared by the event thread when it hands over a line. Setting it wakes the thread,
    // which reads nothing while it is clear.
    void SetReceiveEnabled(bool enabled);
    bool IsReceiveEnabled() const { return receiveEnabled_.load(); }
    // Drops a partly assembled line; done before each command is sent. The event thread
    // empties its buffer before it takes the next byte.
    void ClearLineBuffer() { clearLineBuffer_.store(true); }

  protected:
    // Opening without the thread stays reachable for derived classes only.
    using CSerial::Open;

  private:
    void ThreadProc();
    // Reads and assembles bytes while reception is enabled; false when the device is gone.
    bool ReadLines();
    void Assemble(char byte);
    void CloseEvents();

    SerialLineSink* sink_ = nullptr;
    std::uint32_t userValue_ = 0;
    std::atomic<bool> receiveEnabled_{false};
    std::atomic<bool> clearLineBuffer_{false};
    std::string lineBuffer_; // event thread only
    std::thread thread_;
    int stopEvent_ = -1; // eventfd, stays signalled once Close has set it
    int wakeEvent_ = -1; // eventfd, signalled when reception is enabled again
};

} // namespace qv7
