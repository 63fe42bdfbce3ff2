#pragma once
// The instrument link: the command queue, the send tick, the reply time-out and the
// reply dispatcher, as one state machine. Strictly one command, one reply: the send tick
// takes the oldest queued command when the previous exchange is over, the serial layer
// hands over the reply line, and the dispatcher routes it by the number of the command
// that waits for it. A pending operation tells what a chain of commands is for, so that
// the reply to its last command (usually the status read) starts the next step.
//
// The link owns no timer and no port. Its front end calls advance() when nextWakeUp()
// comes and onReply() for each line, passing the time; tests drive it with made-up times.
// What follows from a reply beyond the protocol (the registry, the window, a download, a
// calibration) is done by whoever subscribes to the link's events.

#include "comm/CMLCommand.h"
#include "comm/ConnectedInstrument.h"
#include "comm/LinkPace.h"

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv7 {

class Prompt;

// What the link needs of the serial port.
class LinkPort {
  public:
    virtual ~LinkPort() = default;
    // Drop what the driver holds, so that a late reply to an earlier command is lost.
    virtual void purge() = 0;
    virtual void clearLineBuffer() = 0;
    virtual bool write(const std::string& text) = 0;
    // Let the serial layer read and hand over the next line.
    virtual void setReceiveEnabled(bool enabled) = 0;
    // The raw memory page that follows the reply to a page command, read straight from
    // the port: up to size bytes, waiting at most wait for them to arrive.
    virtual std::string readPage(std::size_t size, std::chrono::milliseconds wait) = 0;
};

// What the link tells its subscribers, each in the order they subscribed. Calls come
// after the link's own state is settled, so a handler may queue commands or run a modal
// window; the events of one reply come in the order they are declared here, except the
// page and progress events, which come while the exchange runs.
class LinkListener {
  public:
    virtual ~LinkListener() = default;
    // The serial number has been read; it is in the current setup block. Comes before
    // any other event of the same reply, so that what it looks up is there for them.
    virtual void linkSerialNumberRead(const std::string& /*serialNumber*/) {}
    // An accepted reply ("&...", CR LF included) to the command of that number, after the
    // link has stored what it holds.
    virtual void linkReply(int /*commandNumber*/, const std::string& /*reply*/) {}
    // An accepted channel reading ("S0"), for the live reading.
    virtual void linkMeasurement(const std::string& /*reply*/) {}
    // The status read that ends a connection: whether the logger records.
    virtual void linkConnectionStatusRead(bool /*recording*/) {}
    // The command of that number got no reply in time.
    virtual void linkTimedOut(int /*commandNumber*/) {}
    // The link was stopped: no command is queued or waiting any more.
    virtual void linkDisconnected() {}
    // The title's inputs changed (identity, location, recording).
    virtual void linkTitleChanged() {}
    // The identification completed during a connection: the instrument object exists.
    virtual void linkIdentified() {}
    // The instrument information window is to be shown.
    virtual void linkShowInstrumentInfo() {}
    // The progress window: shown with a text; finished (bar to 100, closed a moment
    // later); closed at once when a drained queue is sent or the link stops.
    virtual void linkProgressShow(const std::string& /*text*/) {}
    virtual void linkProgressFinish() {}
    virtual void linkProgressClose() {}
    // The setup block has been read: open the setup pages.
    virtual void linkSetupReadComplete() {}
    // The status read of a download found the instrument idle.
    virtual void linkDownloadRequested(bool /*continuousMemory*/) {}
    // A memory page command was answered and its raw page read (fewer than kPageSize
    // bytes when the page did not arrive whole). Called during the exchange, before the
    // serial layer may read again, so the handler can queue the next page command.
    virtual void linkMemoryPage(int /*commandNumber*/, const std::string& /*page*/) {}
    // The ring memory's status byte ("RQ") has been read; its pointers ("RN", "RR",
    // "RM") read before it are in the current setup block.
    virtual void linkRingStatusRead() {}
    // The instrument's end-of-dump line "#".
    virtual void linkDumpEnded() {}
    // A command timed out, or the link stopped, while a download or dump ran.
    virtual void linkDumpInterrupted() {}
};

enum PendingOperation : int {
    kPendingNone = -1,
    kPendingConnecting = 0,
    kPendingStartRecording = 1,
    kPendingStopRecording = 2,
    kPendingDownload = 3,
    kPendingClearMemory = 4,
    kPendingSetup = 5,
    kPendingInformation = 6,
};

class InstrumentLink {
  public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;

    static constexpr std::chrono::milliseconds kSendTick = LinkPace::Real().sendSpacing;
    static constexpr std::chrono::milliseconds kStatusPoll{60000};
    static constexpr std::chrono::milliseconds kStartRecordingPause =
        LinkPace::Real().startRecordingPause;
    // Rejected measurement reads are retried this many times.
    static constexpr int kMeasurementRetries = 3;
    // A memory page, and how long the logger may take to send it after its reply line.
    static constexpr std::size_t kPageSize = 264;
    static constexpr std::chrono::milliseconds kPageWait{500};

    InstrumentLink(ConnectedInstrument& instrument, Prompt& prompt, LinkPort& port);
    // As above, with first as the first subscriber.
    InstrumentLink(ConnectedInstrument& instrument, Prompt& prompt, LinkPort& port,
                   LinkListener& first);
    ~InstrumentLink();
    InstrumentLink(const InstrumentLink&) = delete;
    InstrumentLink& operator=(const InstrumentLink&) = delete;

    // Adds a subscriber to the link's events, after those already there; a listener
    // that is already subscribed stays where it is. A subscriber unsubscribes before it
    // goes away; one taken off during an event gets no more calls of it.
    void subscribe(LinkListener& listener);
    void unsubscribe(LinkListener& listener);

    // Queues a command; a null or refused command is reported ("Syntax message
    // incorrect") and nothing is queued.
    bool queueCommand(std::unique_ptr<CMLCommand> command);
    bool queue(int number, const std::string& p1 = {}, const std::string& p2 = {});
    // Drops every queued command (the current one stays until its exchange ends).
    void clearQueue();

    // The port is open and the probe answered: queue the identification and start the
    // send tick and the status poll.
    void connected(int port, TimePoint now);
    // Stops everything and forgets the queue and the current command; the caller closes
    // the port. A setup chain's progress window is closed and a running download is
    // interrupted (it keeps its pages), without a message: the caller says why.
    void disconnect();

    // The chains started from the menus.
    bool startRecording();
    bool stopRecording();
    bool requestDownload();
    bool clearMemory();
    bool requestInformation();
    void readSetup();
    // Sends the new block where it differs from the current one ("Apply All").
    void writeSetup();
    // The progress window's Cancel: stop the chain.
    void cancelProgress();

    // Runs what is due at now: the reply time-out, the send tick, the status poll.
    void advance(TimePoint now);
    // A complete reply line from the serial layer, CR LF included.
    void onReply(const std::string& line, TimePoint now);
    // When advance() must run next; nothing when the link is idle and disconnected.
    std::optional<TimePoint> nextWakeUp() const;

    bool isConnected() const { return connected_; }
    bool isRecording() const { return recording_; }
    bool isBusy() const { return busy_; }
    bool isLive() const { return live_; }
    // While live reading runs, each accepted read ("S0") queues the next one, so the
    // readings come at the pace of the queue.
    void setLive(bool live) { live_ = live; }
    // Tests against the simulator may shorten the fixed waits; see LinkPace.
    void setPace(const LinkPace& pace) { pace_ = pace; }
    const LinkPace& pace() const { return pace_; }
    bool infoSeen() const { return infoSeen_; }
    void setInfoSeen(bool seen) { infoSeen_ = seen; }
    void setBusy(bool busy) { busy_ = busy; }
    bool isDumpRunning() const { return dumpRunning_; }
    void setDumpRunning(bool running) { dumpRunning_ = running; }
    void setPendingOperation(int pending) { pending_ = pending; }
    // Stops the reply time-out and forgets the queue and the command waiting for its
    // reply ("Stop Download").
    void abortExchange();
    void setRecording(bool recording);
    int pendingOperation() const { return pending_; }
    int connectedPort() const { return comPort_; }
    const std::string& serialNumberText() const { return serialNumber_; }
    std::size_t queuedCount() const { return queue_.size(); }
    const CMLCommand* currentCommand() const { return current_.get(); }
    // How many commands have timed out since the link was made; callers that run a chain
    // compare it before and after.
    int timeoutCount() const { return timeouts_; }
    // How many commands the logger did not accept ("?", "!", or another line than a reply)
    // since the link was made, and the texts of the latest of them (at most
    // kRefusalsKept), oldest first; callers that run a chain compare the count before and
    // after, and name what was refused.
    static constexpr std::size_t kRefusalsKept = 64;
    int refusedCount() const { return refusals_; }
    const std::deque<std::string>& refusedCommands() const { return refusedCommands_; }
    // How many chains started from the menus ended without the status read they wait for
    // (it timed out, was refused or made no sense), so that their step was never taken.
    int failedChainCount() const { return failedChains_; }
    // Whether the exchange of the current command is over and the next may be sent.
    bool readyToSend() const { return readyToSend_; }
    // Whether the connection read the model, the serial number and the user code whole
    // and recognised the model: what a dump file's header and decoding rest on.
    bool identityComplete() const;

  private:
    struct Notifications;

    void send(std::unique_ptr<CMLCommand> command, TimePoint now);
    // Brings the send tick forward to the first moment the spacing since the last send
    // allows, once an exchange is over.
    void sendWhenSpaced(TimePoint now);
    void replyTimedOut(TimePoint now, Notifications& notes);
    void sendTick(TimePoint now, Notifications& notes);
    void finishExchange();
    void handleRejected(const std::string& reply, Notifications& notes);
    void handleAccepted(const std::string& reply, TimePoint now, Notifications& notes);
    void handleStatus(const std::string& reply, Notifications& notes);
    void handleSerialNumber(Notifications& notes);
    void reportMalformed(const std::string& reply);
    void interruptDump(Notifications& notes);
    void endChainWithoutStatus();
    void noteIdentityRead(int number, bool ok);
    void notify(const Notifications& notes);
    // Calls event on every subscriber, skipping one taken off by an earlier call.
    template <typename Event> void publish(Event event);

    enum : unsigned { kIdentityModel = 1, kIdentitySerial = 2, kIdentityUserCode = 4 };

    ConnectedInstrument& instrument_;
    Prompt& prompt_;
    LinkPort& port_;
    std::vector<LinkListener*> listeners_;

    std::deque<std::unique_ptr<CMLCommand>> queue_; // oldest first
    std::unique_ptr<CMLCommand> current_;
    int pending_ = kPendingNone;
    int comPort_ = 0;
    std::string serialNumber_;

    bool connected_ = false;
    bool recording_ = false;
    bool busy_ = false;
    bool live_ = false;
    bool infoSeen_ = false;
    bool readyToSend_ = false;
    bool drain_ = false;
    bool dumpRunning_ = false;
    int retryCount_ = 0;
    int timeouts_ = 0;
    int refusals_ = 0;
    int failedChains_ = 0;
    std::deque<std::string> refusedCommands_;
    unsigned identityRead_ = 0; // kIdentity bits of the fields read whole
    bool modelRecognized_ = false;

    std::optional<TimePoint> nextSend_; // the send tick, while connected
    LinkPace pace_;
    std::optional<TimePoint> replyDeadline_; // the current command's time-out
    std::optional<TimePoint> nextPoll_;      // the status poll, while connected
    std::optional<TimePoint> holdUntil_;     // no sending before this
    std::optional<TimePoint> lastSend_;      // when the last command went out
};

} // namespace qv7
