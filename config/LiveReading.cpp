/*
 * Turns each live reply into readouts, chart points, alarm states, history lines and, while
 * storing is on, a record line, and hands the result to the listener. The object subscribes itself
 * to the link when built and unsubscribes when destroyed. Replies arrive through linkMeasurement
 * and are dropped unless running_ is set; start sets it, and stop, close, a measure time-out or a
 * disconnect clear it. The instrument kind, reread by start, fixes the channel count, the point
 * limit and the text group. The lit, resetEnabled and logged arrays hold, for each alarm, its LED,
 * its Reset button and whether its start is already in the history.
 */
#include "config/LiveReading.h"

#include "comm/CMLInstrument.h"
#include "comm/CommandNumbers.h"
#include "comm/ConnectedInstrument.h"
#include "common/Format.h"
#include "common/Prompt.h"
#include "common/TextStream.h"
#include "common/Workspace.h"
#include "config/LiveTexts.h"
#include "config/ReadoutText.h"
#include "storage/DataFile.h"
#include "storage/InstrumentRegistry.h"

#include <cstring>

namespace qv7 {

namespace {
constexpr char kCaption[] = "Quorvana7";

// The history texts by kind: kind 0, kinds 1 and 4, the three-channel kind.
int TextGroup(int kind) {
    // KX410 is tested first because it gets its own row of the alarm and reset text tables.
    if (kind == kKindKX410)
        return 2;
    return kind == kKindKX430 || kind == kKindKX440 ? 1 : 0;
}

// The value code is matched by substring, "und" before "ofl"; any other code gives the read-error
// line.
const char* CodeLine(std::string_view value) {
    if (value.find("und") != std::string_view::npos)
        return live_texts::kUnderflowLine;
    if (value.find("ofl") != std::string_view::npos)
        return live_texts::kOverflowLine;
    return live_texts::kReadErrorLine;
}
} // namespace

LiveReading::LiveReading(InstrumentLink& link, ConnectedInstrument& instrument,
                         const Workspace& workspace, Prompt& prompt, WallClock clock)
    : link_(link), instrument_(instrument), workspace_(workspace), prompt_(prompt),
      clock_(std::move(clock)) {
    // The link calls this object until the destructor unsubscribes it.
    link_.subscribe(*this);
    kind_ = instrument_.kind();
    // plotted_ needs one deque per channel before any reply indexes it; start sizes it again
    // through reset.
    plotted_.resize(static_cast<std::size_t>(channelCount()));
}

LiveReading::~LiveReading() {
    link_.unsubscribe(*this);
}

std::size_t LiveReading::pointLimit() const {
    // Both limits match the chart widths: KX410 keeps 300 points per channel, every other kind
    // 140.
    return kind_ == kKindKX410 ? kThreeChannelPoints : kTwoChannelPoints;
}

// Without freshlyOpened the history, the logged flags and storing survive, so an alarm already
// logged is not logged again after a restart. Setting firstReply_ again makes the next update ask
// the chart to set up its lines.
void LiveReading::reset(bool freshlyOpened) {
    firstReply_ = true;
    lit_ = {};
    resetEnabled_ = {};
    plotted_.assign(static_cast<std::size_t>(channelCount()), {});
    if (freshlyOpened) {
        storing_ = false;
        logged_ = {};
        history_.clear();
    }
}

bool LiveReading::start(bool freshlyOpened) {
    // The kind is reread before reset because reset sizes plotted_ from it.
    kind_ = instrument_.kind();
    reset(freshlyOpened);
    link_.setLive(true);
    running_ = true;
    // The commands are queued in order: read CONFIG, live start, first measure. && stops at the
    // first refusal, so nothing after it is queued, and stop then undoes the live state.
    const bool queued =
        link_.queue(kCmdReadConfig) && link_.queue(kCmdLiveStart) && link_.queue(kCmdMeasure);
    if (!queued)
        stop();
    return queued;
}

void LiveReading::stop() {
    running_ = false;
    link_.setLive(false);
    // The end command is queued only while the link is connected.
    if (link_.isConnected())
        link_.queue(kCmdLiveEnd);
}

void LiveReading::close(const Chooser& chooseRecord, const Chooser& chooseHistory) {
    // The polling stops before any question, so replies that arrive while a dialog is open are
    // ignored.
    running_ = false;
    link_.setLive(false);
    if (storing_)
        disableStoring(chooseRecord);
    if (!history_.empty() &&
        prompt_.askYesNo(live_texts::kSaveHistoryQuestion, kCaption, PromptIcon::Question)) {
        // A chooser that returns nothing leaves the history unsaved, and it is cleared below
        // either way.
        if (const auto path = chooseHistory())
            saveHistory(*path);
    }
    history_.clear();
    reset(false);
    if (link_.isConnected())
        link_.queue(kCmdLiveEnd);
}

void LiveReading::linkMeasurement(const std::string& reply) {
    // Replies that arrive after stop, close, a time-out or a disconnect are dropped here.
    if (running_)
        handleReply(reply);
}

void LiveReading::linkTimedOut(int commandNumber) {
    // Time-outs of other commands, or any time-out while stopped, change nothing.
    if (commandNumber != kCmdMeasure || !running_)
        return;
    // The dispatcher sends no new read after a time-out: the polling is over.
    running_ = false;
    link_.setLive(false);
    if (listener_)
        listener_->liveStalled();
}

void LiveReading::linkDisconnected() {
    // Only running_ is cleared; nothing is queued and the live flag on the link is left alone.
    running_ = false;
}

std::string LiveReading::historyTime() const {
    return FormatPcTime(clock_(), live_texts::kHistoryTimeFormat);
}

void LiveReading::log(const std::string& line, std::vector<std::string>* added) {
    // added, when given, collects the lines of the current reply for LiveUpdate::logged;
    // resetAlarm passes none.
    history_.push_back(line);
    if (added)
        added->push_back(line);
}

std::string LiveReading::alarmLine(LiveAlarm alarm) const {
    // The alarm's text for this kind's group is filled with the current PC time.
    return FormatText(live_texts::kAlarmLines[TextGroup(kind_)][alarm], historyTime().c_str());
}

void LiveReading::handleReply(const std::string& reply) {
    // A reply that does not parse changes nothing, not even firstReply_, so the chart setup waits
    // for the first reply that parses.
    const auto parsed = ParseLiveReply(reply, kind_, instrument_.currentBlock.config);
    if (!parsed)
        return;
    lastReply_ = reply;
    LiveUpdate update;
    update.time = FormatPcTime(clock_(), live_texts::kRecordTimeFormat);
    update.reply = *parsed;
    update.firstReply = firstReply_;
    firstReply_ = false;

    const std::size_t limit = pointLimit();
    // Each channel adds exactly one readout, so readouts[c] lines up with channel c for
    // RecordLine.
    for (std::size_t c = 0; c < parsed->channels.size(); ++c) {
        const LiveChannel& channel = parsed->channels[c];
        if (!channel.displayed) {
            // A channel that is not displayed gets no chart point, so its deque does not grow.
            update.readouts.emplace_back(kReadoutNotDisplayed);
            continue;
        }
        const std::string readout = ReadoutText(channel.value);
        update.readouts.push_back(readout);
        // plotted_ holds channelCount() deques, so the parsed reply must hold no more channels
        // than that.
        auto& points = plotted_[c];
        points.push_back(IsTemperatureChannel(kind_, static_cast<int>(c))
                             ? PlottedTemperature(readout, channel.unit)
                             : PlottedHumidity(readout));
        // The oldest points go first, so the chart scrolls: with the limit of 140, the 141st point
        // pushes out the first.
        while (points.size() > limit)
            points.pop_front();
    }

    // Alarms are evaluated first, so in update.logged an alarm's start line comes before any code
    // line of the same reply.
    evaluateAlarms(*parsed, update.logged);
    // A value code has no logged flag: it is logged on every reply that carries it.
    for (const LiveChannel& channel : parsed->channels)
        if (channel.displayed && IsValueCode(channel.value))
            log(FormatText(CodeLine(channel.value), historyTime().c_str()), &update.logged);

    if (storing_) {
        int error = 0;
        // If enableStoring could not create the record, creating it is tried again on each reply.
        if (!recordOpen_) {
            error = CreateRecordFile(recordPath_, identity());
            recordOpen_ = error == 0;
        }
        if (recordOpen_)
            error = AppendRecordLine(recordPath_,
                                     RecordLine(kind_, update.time, *parsed, update.readouts));
        // recorded is true only when this reply's line was appended; each appended line marks the
        // record unsaved.
        update.recorded = recordOpen_ && error == 0;
        if (update.recorded)
            unsaved_ = true;
    }
    if (listener_)
        listener_->liveReplyShown(update);
}

void LiveReading::evaluateAlarms(const LiveReply& reply, std::vector<std::string>& added) {
    // Two alarms per channel are walked here; the battery alarm is handled separately below.
    const int alarms = 2 * channelCount();
    for (int a = 0; a < alarms; ++a) {
        const auto alarm = static_cast<LiveAlarm>(a);
        // An active alarm lights its LED, enables Reset and is logged once, until a reset or, with
        // rearm, until it clears.
        if (reply.active[alarm]) {
            lit_[alarm] = true;
            resetEnabled_[alarm] = true;
            if (!logged_[alarm]) {
                logged_[alarm] = true;
                log(alarmLine(alarm), &added);
            }
        } else {
            // An alarm that has cleared goes dark but keeps Reset enabled, so it can still be
            // reset in the logger.
            lit_[alarm] = false;
            if (rearm_)
                logged_[alarm] = false;
        }
    }
    // The battery is logged again once it has recovered.
    lit_[kAlarmBattery] = reply.active[kAlarmBattery];
    if (!reply.active[kAlarmBattery]) {
        logged_[kAlarmBattery] = false;
    } else if (!logged_[kAlarmBattery]) {
        logged_[kAlarmBattery] = true;
        log(alarmLine(kAlarmBattery), &added);
    }
}

void LiveReading::resetAlarm(LiveAlarm alarm) {
    // The battery has no reset command.
    if (alarm == kAlarmBattery)
        return;
    // LED and Reset go dark at once, without waiting for a reply. logged_ is cleared so that the
    // next reply still carrying the alarm logs its start again. The reset line goes only to the
    // history, not to any LiveUpdate.
    link_.queue(kCmdResetAlarm, AlarmResetCode(kind_, alarm));
    resetEnabled_[alarm] = false;
    lit_[alarm] = false;
    log(FormatText(live_texts::kResetLines[TextGroup(kind_)][alarm], historyTime().c_str()));
    logged_[alarm] = false;
}

void LiveReading::clearHistory() {
    history_.clear();
    // Every alarm before kAlarmBattery is forgotten, so one that is still active is logged again
    // on the next reply.
    for (int a = 0; a < kAlarmBattery; ++a)
        logged_[static_cast<std::size_t>(a)] = false;
}

std::string AlarmHistoryText(const std::string& model, const std::string& serialNumber,
                             const std::string& userCode, const std::vector<std::string>& lines) {
    // The title, then the identity line filled with model, serial number and user code, then each
    // history line, all ending in CR LF.
    std::string text = FormatText("%s\r\n", live_texts::kHistoryTitle);
    text += FormatText(live_texts::kHistoryIdentity, model.c_str(), serialNumber.c_str(),
                       userCode.c_str());
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

bool LiveReading::saveHistory(const std::string& path) {
    // The extension is checked before anything is written.
    if (!EndsWithExtension(path, live_texts::kHistoryExtension)) {
        prompt_.message(live_texts::kBadFileExtension, PromptIcon::Exclamation);
        return false;
    }
    const SetupBlock& block = instrument_.currentBlock;
    const std::string text =
        AlarmHistoryText(block.model, block.serialNumber, block.userCode, history_);
    // The write returns an errno value, 0 on success; a failure is shown with the path and
    // strerror.
    if (const int error = WriteBinaryFileAtomically(path, ToDiskText(text))) {
        prompt_.message(
            FormatText(live_texts::kUnableToWriteFile, path.c_str(), std::strerror(error)),
            PromptIcon::Stop);
        return false;
    }
    return true;
}

RecordIdentity LiveReading::identity() const {
    const SetupBlock& block = instrument_.currentBlock;
    // location_ is the location enableStoring looked up, and is empty before that.
    return {kind_, block.model, block.serialNumber, block.userCode, location_};
}

bool LiveReading::sealing() const {
    return IsSealableLocation(location_);
}

bool LiveReading::enableStoring() {
    // The location is looked up afresh each time storing is enabled; without a sealable one the
    // user must agree to store anyway.
    location_ = RegisteredLocation(workspace_, instrument_.currentBlock.serialNumber, prompt_);
    if (!sealing() &&
        !prompt_.askYesNo(live_texts::kLocationNotSetQuestion, kCaption, PromptIcon::Question))
        return false;
    // The record path depends on the connected port, so each port keeps its own record.
    recordPath_ = RecordFilePath(workspace_, link_.connectedPort());
    // Recreating the record drops what it holds: never a recording the user did not save.
    const bool unsaved = unsaved_.value_or(RecordHasReadings(recordPath_));
    if (unsaved &&
        !prompt_.askYesNo(live_texts::kDiscardUnsavedQuestion, kCaption, PromptIcon::Question))
        return false;
    // A record that cannot be created still turns storing on and returns true; handleReply tries
    // again.
    storing_ = true;
    const int error = CreateRecordFile(recordPath_, identity());
    recordOpen_ = error == 0;
    unsaved_ = false;
    if (!recordOpen_)
        prompt_.message(live_texts::kUnableToOpenRecord, PromptIcon::Stop);
    return true;
}

void LiveReading::disableStoring(const Chooser& chooseRecord) {
    // Storing ends whatever the answer; declining, or choosing no file, leaves the record for
    // saveRecord.
    storing_ = false;
    if (!prompt_.askYesNo(live_texts::kSaveDataQuestion, kCaption, PromptIcon::Question))
        return;
    if (const auto path = chooseRecord())
        saveRecord(*path);
}

SaveOutcome LiveReading::saveRecord(const std::string& target) {
    const SaveResult result = SaveRecordFile(recordPath_, target, sealing());
    switch (result.outcome) {
    case SaveOutcome::Saved:
        // Only a successful save clears unsaved_; the other outcomes show their message and leave
        // it as it was, so the next enableStoring still asks.
        unsaved_ = false;
        break;
    case SaveOutcome::BadExtension:
        prompt_.message(live_texts::kBadFileExtension, PromptIcon::Exclamation);
        break;
    case SaveOutcome::Failed:
        prompt_.message(
            FormatText(live_texts::kUnableToWriteFile, target.c_str(), std::strerror(result.error)),
            PromptIcon::Stop);
        break;
    }
    return result.outcome;
}

} // namespace qv7
