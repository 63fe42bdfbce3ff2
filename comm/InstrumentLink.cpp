/*
 * Runs the command exchange with a logger over a LinkPort: commands wait in a queue, sendTick
 * sends one at a time no faster than pace_ allows, and each command sent gets a reply deadline.
 * onReply and replyTimedOut end an exchange, decode or report the reply, and free the link for the
 * next command. A status reply takes the step that the pending operation (connecting, starting or
 * stopping a recording, download, clearing memory, setup) waited for. What one call finds is
 * gathered in a Notifications record and published to the listeners only at its end, once the
 * link's state is settled.
 */
#include "comm/InstrumentLink.h"

#include "comm/LinkTexts.h"
#include "comm/SetupCodec.h"
#include "common/AppTexts.h"
#include "common/Hex.h"
#include "common/Prompt.h"
#include "common/TextTrim.h"

#include <algorithm>
#include <cstdio>

namespace qv7 {

namespace {

// The format receives the number first and the text second; a result longer than 511 characters is
// cut short by snprintf.
std::string Format(const char* format, int number, const std::string& text = {}) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, number, text.c_str());
    return buffer;
}

// The reply without its first character and its line end, as the dispatcher reads data.
std::string ReplyData(const std::string& reply) {
    // A reply of one character or none gives an empty string.
    return reply.size() > 1 ? std::string(Trim(std::string_view(reply).substr(1))) : std::string();
}

// The reads whose replies StoreSetupReply decodes into both setup blocks; handleAccepted sends
// them there together with the identification reads.
bool IsSetupRead(int number) {
    switch (number) {
    case kCmdReadDateTime:
    case kCmdReadLock:
    case kCmdReadStartType:
    case kCmdReadInterval:
    case kCmdReadThreshold:
    case kCmdAlarmStatus:
    case kCmdReadDisplay:
    case kCmdReadConfig:
    case kCmdReadUsedPages:
    case kCmdReadBattery:
        return true;
    default:
        return false;
    }
}

// Of these five, only the model, serial and user code reads count toward identityComplete.
bool IsIdentification(int number) {
    return number == kCmdModel || number == kCmdSerial || number == kCmdFirmwareVersion ||
           number == kCmdFirmwareDate || number == kCmdUserCode;
}

} // namespace

// What the front end is told once the link's state is settled.
struct InstrumentLink::Notifications {
    // Each member stands for one listener call; notify publishes them in its own fixed order, not
    // in the order they are declared.
    std::optional<std::string> serialNumberRead;
    std::optional<std::pair<int, std::string>> reply;
    std::optional<std::string> measurement;
    std::optional<bool> connectionStatusRead;
    std::optional<int> timedOut;
    bool titleChanged = false;
    bool identified = false;
    bool showInfo = false;
    std::optional<std::string> progressShow;
    bool progressFinish = false;
    bool progressClose = false;
    bool setupReadComplete = false;
    std::optional<bool> download;
    bool ringStatus = false;
    bool dumpEnded = false;
    bool dumpInterrupted = false;
};

InstrumentLink::InstrumentLink(ConnectedInstrument& instrument, Prompt& prompt, LinkPort& port)
    : instrument_(instrument), prompt_(prompt), port_(port) {}

InstrumentLink::InstrumentLink(ConnectedInstrument& instrument, Prompt& prompt, LinkPort& port,
                               LinkListener& first)
    : InstrumentLink(instrument, prompt, port) {
    subscribe(first);
}

InstrumentLink::~InstrumentLink() = default;

// A listener subscribed twice keeps a single entry, so it hears each event once.
void InstrumentLink::subscribe(LinkListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void InstrumentLink::unsubscribe(LinkListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener),
                     listeners_.end());
}

template <typename Event> void InstrumentLink::publish(Event event) {
    // A handler may subscribe or unsubscribe others (a download that ends takes its
    // controller off); the round goes over those subscribed when it began and still there.
    const std::vector<LinkListener*> round = listeners_;
    for (LinkListener* listener : round)
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            event(*listener);
}

// An invalid or null command is not queued and the user is told its syntax is wrong; nothing else
// in the queue changes.
bool InstrumentLink::queueCommand(std::unique_ptr<CMLCommand> command) {
    if (!command || !command->IsValid()) {
        prompt_.message(texts::kSyntaxIncorrect, PromptIcon::Exclamation);
        return false;
    }
    queue_.push_back(std::move(command));
    return true;
}

bool InstrumentLink::queue(int number, const std::string& p1, const std::string& p2) {
    return queueCommand(std::make_unique<CMLCommand>(number, p1, p2));
}

void InstrumentLink::clearQueue() {
    queue_.clear();
}

void InstrumentLink::setRecording(bool recording) {
    recording_ = recording;
}

// Clears what the previous connection left and queues the identification reads, then a status read
// last, so that its reply under kPendingConnecting finishes the connection after the serial number
// reply has created the instrument object.
void InstrumentLink::connected(int port, TimePoint now) {
    connected_ = true;
    comPort_ = port;
    identityRead_ = 0;
    modelRecognized_ = false;
    queue_.clear();
    current_.reset();
    queue(kCmdUserCode);
    queue(kCmdModel);
    queue(kCmdFirmwareVersion);
    queue(kCmdFirmwareDate);
    queue(kCmdAlarmStatus, {}, {});
    queue(kCmdReadConfig);
    queue(kCmdSerial);
    pending_ = kPendingConnecting;
    queue(kCmdStatus);
    // The first send waits one spacing and the first minute poll waits kStatusPoll from the
    // connection.
    nextSend_ = now + pace_.sendSpacing;
    nextPoll_ = now + kStatusPoll;
    replyDeadline_.reset();
    holdUntil_.reset();
    lastSend_.reset();
    readyToSend_ = true;
}

void InstrumentLink::disconnect() {
    // What ran when the link stopped ends here: the progress window of a setup chain
    // closes, and a download keeps the pages it has. The caller has told the user why the
    // link stopped; no time-out of the dropped command follows to say it again.
    const bool chainShown = pending_ == kPendingSetup || drain_;
    const bool dumping = dumpRunning_ || busy_;
    nextPoll_.reset();
    nextSend_.reset();
    replyDeadline_.reset();
    holdUntil_.reset();
    lastSend_.reset();
    infoSeen_ = false;
    connected_ = false;
    live_ = false;
    port_.setReceiveEnabled(false);
    queue_.clear();
    current_.reset();
    serialNumber_.clear();
    pending_ = kPendingNone;
    drain_ = false;
    retryCount_ = 0;
    recording_ = false;
    busy_ = false;
    dumpRunning_ = false;
    if (chainShown)
        publish([](LinkListener& l) { l.linkProgressClose(); });
    if (dumping)
        publish([](LinkListener& l) { l.linkDumpInterrupted(); });
    publish([](LinkListener& l) { l.linkTitleChanged(); });
    publish([](LinkListener& l) { l.linkDisconnected(); });
}

// Each of these four only queues a status read and marks what it waits for; handleStatus takes the
// step once the next status reply shows whether the logger records.
bool InstrumentLink::startRecording() {
    pending_ = kPendingStartRecording;
    return queue(kCmdStatus);
}

bool InstrumentLink::stopRecording() {
    pending_ = kPendingStopRecording;
    return queue(kCmdStatus);
}

bool InstrumentLink::requestDownload() {
    pending_ = kPendingDownload;
    return queue(kCmdStatus);
}

bool InstrumentLink::clearMemory() {
    pending_ = kPendingClearMemory;
    return queue(kCmdStatus);
}

// Every read is queued even after one fails, since queue is called before ok is tested; the serial
// number reply ends this chain in handleSerialNumber.
bool InstrumentLink::requestInformation() {
    pending_ = kPendingInformation;
    bool ok = true;
    for (int number : {kCmdUserCode, kCmdModel, kCmdFirmwareVersion, kCmdFirmwareDate, kCmdSerial})
        ok = queue(number) && ok;
    return ok;
}

// pending_ stays kPendingSetup until a status reply finishes it in handleStatus, or a time-out
// aborts it.
void InstrumentLink::readSetup() {
    pending_ = kPendingSetup;
    for (auto& command : SetupReadChain())
        queueCommand(std::make_unique<CMLCommand>(command));
    publish([](LinkListener& l) { l.linkProgressShow(texts::kReceivingSetup); });
}

// Commands that SetupWriteChain could not build are counted in skipped and reported with a single
// message.
void InstrumentLink::writeSetup() {
    pending_ = kPendingSetup;
    int skipped = 0;
    for (auto& command : SetupWriteChain(instrument_.currentBlock, instrument_.newBlock,
                                         instrument_.kind(), recording_, &skipped))
        queueCommand(std::make_unique<CMLCommand>(command));
    if (skipped > 0)
        prompt_.message(texts::kSyntaxIncorrect, PromptIcon::Exclamation);
    publish([](LinkListener& l) { l.linkProgressShow(texts::kSendingSetup); });
    // drain_ makes sendTick end the setup operation and close its progress window once the queue
    // has emptied.
    drain_ = true;
}

// Only the queued commands are dropped; the one in flight still gets its reply or its time-out.
void InstrumentLink::cancelProgress() {
    queue_.clear();
}

// Unlike cancelProgress, the command in flight is dropped too, and with its deadline cleared no
// time-out message follows for it.
void InstrumentLink::abortExchange() {
    replyDeadline_.reset();
    queue_.clear();
    current_.reset();
    port_.purge();
    readyToSend_ = true;
}

// The earliest of the three timers, or empty when none is set, as after disconnect; holdUntil_ is
// not among them because sendTick checks it itself.
std::optional<InstrumentLink::TimePoint> InstrumentLink::nextWakeUp() const {
    std::optional<TimePoint> next;
    for (const auto& t : {nextSend_, replyDeadline_, nextPoll_})
        if (t && (!next || *t < *next))
            next = t;
    return next;
}

// The time-out is handled first, so the link it frees can send the next command in this same
// call's tick.
void InstrumentLink::advance(TimePoint now) {
    Notifications notes;
    if (replyDeadline_ && now >= *replyDeadline_)
        replyTimedOut(now, notes);
    if (nextPoll_ && now >= *nextPoll_) {
        // The minute poll: its reply comes with no pending operation and changes nothing.
        queue(kCmdStatus);
        nextPoll_ = now + kStatusPoll;
    }
    if (nextSend_ && now >= *nextSend_) {
        sendTick(now, notes);
        // A tick that was late runs once; the next one keeps the period from now.
        nextSend_ = now + pace_.sendSpacing;
    }
    notify(notes);
}

// After a start-recording reply no command goes out until holdUntil_ has passed.
void InstrumentLink::sendTick(TimePoint now, Notifications& notes) {
    if (holdUntil_ && now < *holdUntil_)
        return;
    holdUntil_.reset();
    if (readyToSend_ && !queue_.empty()) {
        auto command = std::move(queue_.front());
        queue_.pop_front();
        send(std::move(command), now);
    } else if (drain_ && queue_.empty()) {
        drain_ = false;
        pending_ = kPendingNone;
        notes.progressClose = true;
    }
}

void InstrumentLink::sendWhenSpaced(TimePoint now) {
    // The tick only bounds the rate: a reply that came after a tick edge would otherwise
    // leave the line idle until the next one, which at a page per exchange is most of
    // a download's time.
    if (!nextSend_ || !lastSend_)
        return;
    // For example, with a spacing of 100 ms, a send at 0 and a reply at 130 after the tick at 100
    // found the link busy and moved the tick to 200: earliest = max(130, 100) = 130, so the next
    // send moves forward to 130.
    TimePoint earliest = std::max(now, *lastSend_ + pace_.sendSpacing);
    if (holdUntil_)
        earliest = std::max(earliest, *holdUntil_);
    nextSend_ = std::min(*nextSend_, earliest);
}

// lastSend_ is what sendWhenSpaced measures the spacing from.
void InstrumentLink::send(std::unique_ptr<CMLCommand> command, TimePoint now) {
    lastSend_ = now;
    readyToSend_ = false;
    current_ = std::move(command);
    // Bytes left on the port or in the line buffer from an earlier exchange are dropped so they
    // cannot be read as this command's reply.
    port_.purge();
    port_.clearLineBuffer();
    // Reception goes on before the command goes out, never after: once the reply is on
    // the line the serial thread owns the flag and clears it as it hands the line over.
    // Turning it on behind the thread's back would let it eat the memory page that
    // follows a page command's reply as if it were the next reply line.
    port_.setReceiveEnabled(true);
    port_.write(current_->GetText());
    // Each command has its own time-out in milliseconds.
    replyDeadline_ = now + std::chrono::milliseconds(current_->GetTimeout());
}

// Without a command in flight there is nothing to time out.
void InstrumentLink::replyTimedOut(TimePoint now, Notifications& notes) {
    replyDeadline_.reset();
    if (!current_)
        return;
    const int number = current_->GetNumber();
    // A status read that times out stops the minute poll; only connected schedules it again.
    if (number == kCmdStatus)
        nextPoll_.reset();
    // Reception is left as the serial thread has it: a late reply may be on its way to
    // the dispatcher right now, and the bytes after it are no reply line. The next send
    // purges the port and turns reception on again.
    port_.clearLineBuffer();
    port_.purge();

    // timeouts_ only grows.
    ++timeouts_;
    notes.timedOut = number;
    const std::string text = Format(texts::kTimeoutExpired, number);
    // A timed-out identification read clears its bit, so identityComplete stays false.
    noteIdentityRead(number, false);
    if (number == kCmdStatus)
        endChainWithoutStatus();
    current_.reset();

    // A setup chain cannot go on with a missing step: the rest of its queue is dropped and its
    // progress window is finished.
    if (pending_ == kPendingSetup) {
        prompt_.message(texts::kSetupAbort, PromptIcon::Exclamation);
        notes.progressFinish = true;
        queue_.clear();
        drain_ = false;
        pending_ = kPendingNone;
    }
    // The link is free again before the message is shown, and sendWhenSpaced lets the next command
    // go out as soon as the spacing allows.
    readyToSend_ = true;
    sendWhenSpaced(now);
    prompt_.message(text);
    interruptDump(notes);
}

// Only a dump the link marked busy_ gets a message; a running ring dump is only told to its
// listeners.
void InstrumentLink::interruptDump(Notifications& notes) {
    if (!dumpRunning_ && !busy_)
        return;
    notes.dumpInterrupted = true;
    if (busy_) {
        busy_ = false;
        prompt_.message(texts::kDumpInterrupted);
    }
}

void InstrumentLink::endChainWithoutStatus() {
    // The chain waited for this status to take its next step; without it nothing more
    // comes, and a later status poll must not take that step behind the user's back.
    if (pending_ == kPendingInformation)
        return;
    // failedChains_ counts operations that ended without their status step; the information chain
    // is left out because the serial number reply, not the status, ends it.
    if (pending_ != kPendingNone)
        ++failedChains_;
    pending_ = kPendingNone;
}

void InstrumentLink::noteIdentityRead(int number, bool ok) {
    // Any other number gives bit 0, so the call changes nothing; the firmware reads do not count
    // toward the identity.
    unsigned bit = 0;
    if (number == kCmdModel)
        bit = kIdentityModel;
    else if (number == kCmdSerial)
        bit = kIdentitySerial;
    else if (number == kCmdUserCode)
        bit = kIdentityUserCode;
    if (ok)
        identityRead_ |= bit;
    else
        identityRead_ &= ~bit;
}

bool InstrumentLink::identityComplete() const {
    // modelRecognized_ is set only in handleSerialNumber while connecting.
    return identityRead_ == (kIdentityModel | kIdentitySerial | kIdentityUserCode) &&
           modelRecognized_;
}

void InstrumentLink::onReply(const std::string& line, TimePoint now) {
    // A reply with no command in flight, such as one that arrives after its time-out, is dropped.
    if (!current_)
        return;
    replyDeadline_.reset();
    Notifications notes;
    if (line.empty()) {
        // Nothing to dispatch; the exchange ends as for a rejected reply so that the
        // link goes on with the next command instead of waiting for ever.
        prompt_.message(texts::kEmptyMessage);
        noteIdentityRead(current_->GetNumber(), false);
        if (current_->GetNumber() == kCmdStatus)
            endChainWithoutStatus();
    } else if (line[0] != '&') {
        handleRejected(line, notes);
    } else {
        handleAccepted(line, now, notes);
    }
    // The exchange ends before sendWhenSpaced, and the listeners are told last, once the link is
    // ready for the next command.
    finishExchange();
    sendWhenSpaced(now);
    notify(notes);
}

void InstrumentLink::finishExchange() {
    // Reception is turned on again because the serial thread clears the flag as it hands each
    // reply line over.
    port_.setReceiveEnabled(true);
    current_.reset();
    readyToSend_ = true;
}

void InstrumentLink::handleRejected(const std::string& reply, Notifications& notes) {
    const int number = current_->GetNumber();
    // A refused measurement is asked again up to kMeasurementRetries times, and none of the
    // bookkeeping below runs for it; an accepted presence or measurement resets the count.
    if (number == kCmdMeasure) {
        if (++retryCount_ <= kMeasurementRetries)
            queue(kCmdMeasure);
        else
            prompt_.message(texts::kCommunicationError);
        return;
    }
    // A '#' reply ends a dump and is not counted as a refusal; refused command texts are kept
    // without their line ends, at most kRefusalsKept of them, the oldest dropped first.
    if (reply[0] != '#') {
        ++refusals_;
        std::string text = current_->GetText();
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
            text.pop_back();
        refusedCommands_.push_back(std::move(text));
        if (refusedCommands_.size() > kRefusalsKept)
            refusedCommands_.pop_front();
    }
    noteIdentityRead(number, false);
    if (number == kCmdStatus)
        endChainWithoutStatus();
    switch (reply[0]) {
    case '?':
        prompt_.message(texts::kCommandNotRecognized);
        break;
    case '!':
        prompt_.message(texts::kLostSync);
        break;
    case '#':
        notes.dumpEnded = true;
        break;
    default:
        reportMalformed(reply);
        break;
    }
    // A refused page command sends no page and asks for no next one: the dump is over.
    if (reply[0] != '#' &&
        (number == kCmdDumpStart || number == kCmdDumpNext || number == kCmdDumpRepeat))
        interruptDump(notes);
}

void InstrumentLink::reportMalformed(const std::string& reply) {
    std::string shown = reply;
    while (!shown.empty() && (shown.back() == '\r' || shown.back() == '\n'))
        shown.pop_back();
    // Reads current_, so it may be called only while a command is in flight.
    prompt_.message(Format(texts::kUnknownMessage, current_->GetNumber(), shown));
}

void InstrumentLink::handleAccepted(const std::string& reply, TimePoint now, Notifications& notes) {
    const CMLCommand& command = *current_;
    const int number = command.GetNumber();
    // Every accepted reply reaches the listeners with its command number, whatever else it leads
    // to.
    notes.reply = std::make_pair(number, reply);

    if (IsIdentification(number) || IsSetupRead(number)) {
        const bool malformed =
            StoreSetupReply(command, reply, instrument_.kind(), instrument_.currentBlock,
                            instrument_.newBlock) == SetupReplyResult::Malformed;
        if (malformed)
            reportMalformed(reply);
        // A malformed identification reply clears its identity bit, a well-formed one sets it.
        noteIdentityRead(number, !malformed);
        if (number == kCmdSerial)
            handleSerialNumber(notes);
        if (number == kCmdModel || number == kCmdUserCode)
            notes.titleChanged = true;
        return;
    }

    switch (number) {
    case kCmdPresence:
    case kCmdMeasure:
        retryCount_ = 0;
        if (number == kCmdPresence)
            prompt_.message(texts::kPresent, PromptIcon::Information);
        else
            notes.measurement = reply;
        if (number == kCmdMeasure && live_)
            queue(kCmdMeasure);
        break;
    case kCmdDumpStart:
        // From the first page command on, the minute poll is not scheduled again until connected
        // is called.
        nextPoll_.reset();
        // A ring-memory dump's first page comes with the first "KN".
        if (dumpRunning_) {
            publish([number](LinkListener& l) { l.linkMemoryPage(number, {}); });
            break;
        }
        [[fallthrough]];
    case kCmdDumpNext:
    case kCmdDumpRepeat: {
        // The page follows the reply line; it is read now, while the serial layer leaves
        // the port alone, and whatever follows it is dropped.
        const std::string page = port_.readPage(kPageSize, kPageWait);
        port_.purge();
        port_.clearLineBuffer();
        publish([number, &page](LinkListener& l) { l.linkMemoryPage(number, page); });
        break;
    }
    case kCmdStartRecording:
        // Holds the next send for startRecordingPause after the logger accepted the start.
        holdUntil_ = now + pace_.startRecordingPause;
        break;
    case kCmdReadFlagsExt:
    case kCmdReadCounterN:
    case kCmdReadCounterR: {
        const std::string data = ReplyData(reply);
        // The ring status is the first two hex digits as a byte, the counters the first four as an
        // unsigned word; for example data "01A4" gives a counter of 0x01A4 = 420.
        const auto value = number == kCmdReadFlagsExt ? ParseHexByte(data.substr(0, 2))
                                                      : ParseHexWordUnsigned(data.substr(0, 4));
        if (!value) {
            reportMalformed(reply);
            break;
        }
        if (number == kCmdReadFlagsExt) {
            // Both blocks get the value, so the edited block does not differ from the read one in
            // these fields.
            instrument_.currentBlock.flagsExt = instrument_.newBlock.flagsExt = *value;
            notes.ringStatus = true;
        } else if (number == kCmdReadCounterN) {
            instrument_.currentBlock.contMemCounterN = instrument_.newBlock.contMemCounterN =
                *value;
        } else {
            instrument_.currentBlock.contMemCounterR = instrument_.newBlock.contMemCounterR =
                *value;
        }
        break;
    }
    case kCmdStatus:
        handleStatus(reply, notes);
        break;
    default:
        break;
    }
}

void InstrumentLink::handleSerialNumber(Notifications& notes) {
    serialNumber_ = instrument_.currentBlock.serialNumber;
    notes.serialNumberRead = serialNumber_;
    notes.titleChanged = true;

    // The instrument object, and with it the kind replies are decoded by, is replaced only while
    // connecting; an unrecognized model leaves modelRecognized_ false.
    if (pending_ == kPendingConnecting) {
        bool recognized = true;
        instrument_.instrument = std::make_unique<CMLInstrument>(
            CMLInstrument::FromModelText(instrument_.currentBlock.model, &recognized));
        modelRecognized_ = recognized;
        if (!recognized)
            prompt_.message(texts::kNotRecognized, PromptIcon::Stop);
        notes.identified = true;
    }
    // The information window is shown both on connection and on request; only the request's chain
    // ends here.
    if (pending_ == kPendingConnecting || pending_ == kPendingInformation) {
        if (pending_ == kPendingInformation)
            pending_ = kPendingNone;
        notes.showInfo = true;
    }
}

void InstrumentLink::handleStatus(const std::string& reply, Notifications& notes) {
    const std::string data = ReplyData(reply);
    // A status reply with fewer than two data characters ends the waiting chain without a message;
    // one that is not hex is also reported.
    if (data.size() < 2) {
        endChainWithoutStatus();
        return;
    }
    const auto status = ParseHexByte(std::string_view(data).substr(0, 2));
    if (!status) {
        reportMalformed(reply);
        endChainWithoutStatus();
        return;
    }
    const bool recording = (*status & flags_bits::kRecording) != 0;
    const bool continuous = (*status & flags_bits::kContinuousMemory) != 0;

    // With no operation pending, as for the minute poll, the status reply changes nothing.
    switch (pending_) {
    case kPendingConnecting:
        recording_ = recording;
        pending_ = kPendingNone;
        notes.titleChanged = true;
        notes.connectionStatusRead = recording;
        break;
    case kPendingStartRecording:
        // recording_ is set before the start command has been answered, and is already true when
        // the logger records.
        recording_ = true;
        if (!recording)
            queue(kCmdStartRecording);
        else
            prompt_.message(texts::kInstrumentRecording);
        pending_ = kPendingNone;
        notes.titleChanged = true;
        break;
    case kPendingStopRecording:
        recording_ = false;
        if (recording)
            queue(kCmdStopRecording);
        pending_ = kPendingNone;
        notes.titleChanged = true;
        break;
    // pending_ is left as it is when the download is handed on to the listeners.
    case kPendingDownload:
        // The ring-memory dump's choice depends on whether the logger records.
        if (continuous)
            recording_ = recording;
        if (!continuous && recording) {
            recording_ = true;
            prompt_.message(texts::kInstrumentRecording);
            pending_ = kPendingNone;
            notes.titleChanged = true;
        } else {
            notes.download = continuous;
        }
        break;
    case kPendingClearMemory:
        if (recording) {
            recording_ = true;
            prompt_.message(texts::kInstrumentRecording);
            notes.titleChanged = true;
        } else {
            // The memory is cleared only while the logger does not record, with K5 before K6.
            queue(kCmdClearMemory1);
            queue(kCmdClearMemory2);
        }
        pending_ = kPendingNone;
        break;
    case kPendingSetup:
        pending_ = kPendingNone;
        recording_ = recording;
        // The FLAGS byte completes the setup read, so it is stored into both blocks.
        instrument_.currentBlock.flags = *status;
        instrument_.newBlock.flags = *status;
        notes.progressFinish = true;
        notes.setupReadComplete = true;
        notes.titleChanged = true;
        break;
    default:
        break;
    }
}

// The order is fixed: the serial number is published before the title change and the information
// window, and an interrupted dump before a download request.
void InstrumentLink::notify(const Notifications& notes) {
    if (notes.serialNumberRead)
        publish([&](LinkListener& l) { l.linkSerialNumberRead(*notes.serialNumberRead); });
    if (notes.reply)
        publish([&](LinkListener& l) { l.linkReply(notes.reply->first, notes.reply->second); });
    if (notes.measurement)
        publish([&](LinkListener& l) { l.linkMeasurement(*notes.measurement); });
    if (notes.connectionStatusRead)
        publish([&](LinkListener& l) { l.linkConnectionStatusRead(*notes.connectionStatusRead); });
    if (notes.timedOut)
        publish([&](LinkListener& l) { l.linkTimedOut(*notes.timedOut); });
    if (notes.titleChanged)
        publish([](LinkListener& l) { l.linkTitleChanged(); });
    if (notes.identified)
        publish([](LinkListener& l) { l.linkIdentified(); });
    if (notes.showInfo)
        publish([](LinkListener& l) { l.linkShowInstrumentInfo(); });
    if (notes.progressFinish)
        publish([](LinkListener& l) { l.linkProgressFinish(); });
    if (notes.progressClose)
        publish([](LinkListener& l) { l.linkProgressClose(); });
    if (notes.ringStatus)
        publish([](LinkListener& l) { l.linkRingStatusRead(); });
    if (notes.dumpEnded)
        publish([](LinkListener& l) { l.linkDumpEnded(); });
    if (notes.dumpInterrupted)
        publish([](LinkListener& l) { l.linkDumpInterrupted(); });
    if (notes.download)
        publish([&](LinkListener& l) { l.linkDownloadRequested(*notes.download); });
    if (notes.setupReadComplete)
        publish([](LinkListener& l) { l.linkSetupReadComplete(); });
}

} // namespace qv7
