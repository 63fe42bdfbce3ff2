#include "comm/InstrumentLink.h"

#include "app/AppState.h"
#include "comm/LinkTexts.h"
#include "comm/SetupCodec.h"
#include "common/AppTexts.h"
#include "common/Hex.h"
#include "common/Prompt.h"
#include "common/TextTrim.h"
#include "storage/InstrumentRegistry.h"

#include <cstdio>

namespace qv7 {

namespace {

// Command numbers the dispatcher routes by.
enum : int {
    kCmdPresence = 0,
    kCmdMeasure = 3,
    kCmdDumpStart = 5,
    kCmdDumpNext = 6,
    kCmdDumpRepeat = 7,
    kCmdReadDateTime = 13,
    kCmdClearMemory1 = 14,
    kCmdClearMemory2 = 15,
    kCmdModel = 16,
    kCmdSerial = 17,
    kCmdFirmwareVersion = 18,
    kCmdFirmwareDate = 19,
    kCmdStartRecording = 20,
    kCmdStopRecording = 21,
    kCmdReadLock = 22,
    kCmdUserCode = 27,
    kCmdReadStartType = 28,
    kCmdReadInterval = 30,
    kCmdStatus = 32,
    kCmdReadThreshold = 34,
    kCmdAlarmStatus = 36,
    kCmdReadDisplay = 38,
    kCmdReadConfig = 39,
    kCmdWriteConfig = 40,
    kCmdReadFlagsExt = 41,
    kCmdReadCounterN = 43,
    kCmdReadCounterR = 44,
    kCmdReadUsedPages = 45,
    kCmdReadBattery = 47,
    kCmdCalibrationCounts = 51,
    kCmdCalibrateInternal = 52,
    kCmdCalibrateExternal = 53,
    kCmdCalibrateHumidity = 54,
    kCmdSetSerial = 55,
};

std::string Format(const char* format, int number, const std::string& text = {}) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, number, text.c_str());
    return buffer;
}

// The reply without its first character and its line end, as the dispatcher reads data.
std::string ReplyData(const std::string& reply) {
    return reply.size() > 1 ? std::string(Trim(std::string_view(reply).substr(1))) : std::string();
}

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

bool IsIdentification(int number) {
    return number == kCmdModel || number == kCmdSerial || number == kCmdFirmwareVersion ||
           number == kCmdFirmwareDate || number == kCmdUserCode;
}

} // namespace

// What the front end is told once the link's state is settled.
struct InstrumentLink::Notifications {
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

InstrumentLink::InstrumentLink(AppState& app, Prompt& prompt, LinkPort& port,
                               LinkListener& listener)
    : app_(app), prompt_(prompt), port_(port), listener_(listener) {}

InstrumentLink::~InstrumentLink() = default;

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

void InstrumentLink::connected(int port, TimePoint now) {
    connected_ = true;
    comPort_ = port;
    variantBitsWritten_ = false;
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
    nextSend_ = now + pace_.sendSpacing;
    nextPoll_ = now + kStatusPoll;
    replyDeadline_.reset();
    holdUntil_.reset();
    readyToSend_ = true;
}

void InstrumentLink::disconnect() {
    nextPoll_.reset();
    nextSend_.reset();
    replyDeadline_.reset();
    holdUntil_.reset();
    infoSeen_ = false;
    connected_ = false;
    port_.setReceiveEnabled(false);
    queue_.clear();
    current_.reset();
    serialNumber_.clear();
    pending_ = kPendingNone;
    drain_ = false;
    retryCount_ = 0;
    recording_ = false;
    listener_.linkTitleChanged();
}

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

bool InstrumentLink::requestInformation() {
    pending_ = kPendingInformation;
    bool ok = true;
    for (int number : {kCmdUserCode, kCmdModel, kCmdFirmwareVersion, kCmdFirmwareDate, kCmdSerial})
        ok = queue(number) && ok;
    return ok;
}

void InstrumentLink::readSetup() {
    pending_ = kPendingSetup;
    for (auto& command : SetupReadChain())
        queueCommand(std::make_unique<CMLCommand>(command));
    listener_.linkProgressShow(texts::kReceivingSetup);
}

void InstrumentLink::writeSetup() {
    pending_ = kPendingSetup;
    const int kind = app_.instrument ? app_.instrument->GetKind() : kKindKX420;
    int skipped = 0;
    for (auto& command :
         SetupWriteChain(app_.currentBlock, app_.newBlock, kind, recording_, &skipped))
        queueCommand(std::make_unique<CMLCommand>(command));
    if (skipped > 0)
        prompt_.message(texts::kSyntaxIncorrect, PromptIcon::Exclamation);
    listener_.linkProgressShow(texts::kSendingSetup);
    drain_ = true;
}

void InstrumentLink::cancelProgress() {
    queue_.clear();
}

void InstrumentLink::abortExchange() {
    replyDeadline_.reset();
    queue_.clear();
    current_.reset();
    port_.purge();
    readyToSend_ = true;
}

std::optional<InstrumentLink::TimePoint> InstrumentLink::nextWakeUp() const {
    std::optional<TimePoint> next;
    for (const auto& t : {nextSend_, replyDeadline_, nextPoll_})
        if (t && (!next || *t < *next))
            next = t;
    return next;
}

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

void InstrumentLink::send(std::unique_ptr<CMLCommand> command, TimePoint now) {
    readyToSend_ = false;
    current_ = std::move(command);
    port_.purge();
    port_.clearLineBuffer();
    // Reception goes on before the command goes out, never after: once the reply is on
    // the line the serial thread owns the flag and clears it as it hands the line over.
    // Turning it on behind the thread's back would let it eat the memory page that
    // follows a page command's reply as if it were the next reply line.
    port_.setReceiveEnabled(true);
    port_.write(current_->GetText());
    replyDeadline_ = now + std::chrono::milliseconds(current_->GetTimeout());
}

void InstrumentLink::replyTimedOut(TimePoint /*now*/, Notifications& notes) {
    replyDeadline_.reset();
    if (!current_)
        return;
    const int number = current_->GetNumber();
    if (number == kCmdStatus)
        nextPoll_.reset();
    // Reception is left as the serial thread has it: a late reply may be on its way to
    // the dispatcher right now, and the bytes after it are no reply line. The next send
    // purges the port and turns reception on again.
    port_.clearLineBuffer();
    port_.purge();

    ++timeouts_;
    const std::string text = Format(texts::kTimeoutExpired, number);
    noteIdentityRead(number, false);
    if (number == kCmdStatus)
        endChainWithoutStatus();
    current_.reset();

    if (pending_ == kPendingSetup) {
        prompt_.message(texts::kSetupAbort, PromptIcon::Exclamation);
        notes.progressFinish = true;
        queue_.clear();
        drain_ = false;
        pending_ = kPendingNone;
    }
    readyToSend_ = true;
    prompt_.message(text);
    interruptDump(notes);
}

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
    if (pending_ != kPendingInformation)
        pending_ = kPendingNone;
}

void InstrumentLink::noteIdentityRead(int number, bool ok) {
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
    return identityRead_ == (kIdentityModel | kIdentitySerial | kIdentityUserCode) &&
           modelRecognized_;
}

void InstrumentLink::onReply(const std::string& line, TimePoint now) {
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
    finishExchange();
    notify(notes);
}

void InstrumentLink::finishExchange() {
    port_.setReceiveEnabled(true);
    current_.reset();
    readyToSend_ = true;
}

void InstrumentLink::handleRejected(const std::string& reply, Notifications& notes) {
    const int number = current_->GetNumber();
    if (number == kCmdMeasure) {
        if (++retryCount_ <= kMeasurementRetries)
            queue(kCmdMeasure);
        else
            prompt_.message(texts::kCommunicationError);
        return;
    }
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
    prompt_.message(Format(texts::kUnknownMessage, current_->GetNumber(), shown));
}

void InstrumentLink::handleAccepted(const std::string& reply, TimePoint now, Notifications& notes) {
    const CMLCommand& command = *current_;
    const int number = command.GetNumber();
    const int kind = app_.instrument ? app_.instrument->GetKind() : kKindKX420;

    if (IsIdentification(number) || IsSetupRead(number)) {
        const bool malformed = StoreSetupReply(command, reply, kind, app_.currentBlock,
                                               app_.newBlock) == SetupReplyResult::Malformed;
        if (malformed)
            reportMalformed(reply);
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
        // Measurements go to the live-reading window while it runs.
        break;
    case kCmdDumpStart:
        nextPoll_.reset();
        // A ring-memory dump's first page comes with the first "KN".
        if (dumpRunning_) {
            listener_.linkMemoryPage(number, {});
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
        listener_.linkMemoryPage(number, page);
        break;
    }
    case kCmdStartRecording:
        holdUntil_ = now + pace_.startRecordingPause;
        break;
    case kCmdReadFlagsExt:
    case kCmdReadCounterN:
    case kCmdReadCounterR: {
        const std::string data = ReplyData(reply);
        const auto value = number == kCmdReadFlagsExt ? ParseHexByte(data.substr(0, 2))
                                                      : ParseHexWordUnsigned(data.substr(0, 4));
        if (!value) {
            reportMalformed(reply);
            break;
        }
        if (number == kCmdReadFlagsExt) {
            app_.currentBlock.flagsExt = app_.newBlock.flagsExt = *value;
            notes.ringStatus = true;
        } else if (number == kCmdReadCounterN) {
            app_.currentBlock.contMemCounterN = app_.newBlock.contMemCounterN = *value;
        } else {
            app_.currentBlock.contMemCounterR = app_.newBlock.contMemCounterR = *value;
        }
        break;
    }
    case kCmdStatus:
        handleStatus(reply, notes);
        break;
    case kCmdCalibrateInternal:
        prompt_.message(texts::kInternalCalibrationDone, PromptIcon::Information);
        break;
    case kCmdCalibrateExternal:
        prompt_.message(app_.currentBlock.model.find("KX420-2") != std::string::npos
                            ? texts::kInternalCalibrationDone
                            : texts::kExternalCalibrationDone,
                        PromptIcon::Information);
        break;
    case kCmdCalibrateHumidity:
        prompt_.message(texts::kHumidityCalibrationDone, PromptIcon::Information);
        break;
    case kCmdSetSerial:
        prompt_.message(texts::kSerialNumberSet, PromptIcon::Information);
        break;
    default:
        break;
    }
}

void InstrumentLink::handleSerialNumber(Notifications& notes) {
    serialNumber_ = app_.currentBlock.serialNumber;
    app_.location = RegisteredLocation(app_.workspace, serialNumber_, prompt_);
    app_.compliant = !app_.location.empty() && app_.location != kNotRegistered;
    notes.titleChanged = true;

    if (pending_ == kPendingConnecting) {
        bool recognized = true;
        app_.instrument = std::make_unique<CMLInstrument>(
            CMLInstrument::FromModelText(app_.currentBlock.model, &recognized));
        modelRecognized_ = recognized;
        if (!recognized)
            prompt_.message(texts::kNotRecognized, PromptIcon::Stop);
        notes.identified = true;
    }
    if (pending_ == kPendingConnecting || pending_ == kPendingInformation) {
        if (pending_ == kPendingInformation)
            pending_ = kPendingNone;
        notes.showInfo = true;
    }
}

void InstrumentLink::handleStatus(const std::string& reply, Notifications& notes) {
    const std::string data = ReplyData(reply);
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

    switch (pending_) {
    case kPendingConnecting:
        recording_ = recording;
        pending_ = kPendingNone;
        notes.titleChanged = true;
        // A logger that records must not get a new configuration byte; an idle one gets
        // its model variant bits once per connection.
        if (!recording && !variantBitsWritten_) {
            variantBitsWritten_ = true;
            SetupBlock& next = app_.newBlock;
            if (next.model.find("410-1") != std::string::npos)
                next.config |= config_bits::kVariant410_1;
            if (next.model.find("410-2") != std::string::npos)
                next.config |= config_bits::kVariant410_2;
            queue(kCmdWriteConfig, {}, HexByte(next.config));
        }
        break;
    case kPendingStartRecording:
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
            queue(kCmdClearMemory1);
            queue(kCmdClearMemory2);
        }
        pending_ = kPendingNone;
        break;
    case kPendingSetup:
        pending_ = kPendingNone;
        recording_ = recording;
        app_.currentBlock.flags = *status;
        app_.newBlock.flags = *status;
        notes.progressFinish = true;
        notes.setupReadComplete = true;
        notes.titleChanged = true;
        break;
    default:
        break;
    }
}

void InstrumentLink::notify(const Notifications& notes) {
    if (notes.titleChanged)
        listener_.linkTitleChanged();
    if (notes.identified)
        listener_.linkIdentified();
    if (notes.showInfo)
        listener_.linkShowInstrumentInfo();
    if (notes.progressFinish)
        listener_.linkProgressFinish();
    if (notes.progressClose)
        listener_.linkProgressClose();
    if (notes.ringStatus)
        listener_.linkRingStatusRead();
    if (notes.dumpEnded)
        listener_.linkDumpEnded();
    if (notes.dumpInterrupted)
        listener_.linkDumpInterrupted();
    if (notes.download)
        listener_.linkDownloadRequested(*notes.download);
    if (notes.setupReadComplete)
        listener_.linkSetupReadComplete();
}

} // namespace qv7
