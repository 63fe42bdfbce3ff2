#include "storage/ContinuousDump.h"

#include "comm/InstrumentLink.h"
#include "common/AppTexts.h"
#include "common/Format.h"
#include "common/Prompt.h"
#include "common/RealFolder.h"
#include "common/TextStream.h"
#include "common/Workspace.h"
#include "common/WorkspaceNames.h"
#include "storage/DataFile.h"
#include "storage/InstrumentRegistry.h"
#include "storage/NormalDownload.h"
#include "storage/SampleRecords.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace qv7 {

namespace {

// The configuration bits that say which channels are stored: a dump stored with other
// channels than the history holds must not be appended to it unasked.
constexpr int kStoredChannelBits =
    config_bits::kStoreChannel1 | config_bits::kStoreChannel2 | config_bits::kStoreChannel3;

// Stands in the setup block for a setting while its read is outstanding: no reply of the
// logger gives it, so a read that timed out or was refused shows as one.
constexpr int kSettingUnread = -1;

// Two dumps begun within the same second would share a file name; the later one takes
// the next free second rather than overwrite a dump that may not be stored yet.
constexpr int kDumpNameAttempts = 60;

std::string FormatTime(const char* format, const std::tm& when) {
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, format, &when);
    return std::string(text, n);
}

std::string FormatCode(const char* format, int code) {
    char text[128];
    std::snprintf(text, sizeof text, format, code);
    return text;
}

} // namespace

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    return when;
}

std::string RingDumpFileName(const std::string& serialNumber, const std::tm& when) {
    char name[128];
    std::snprintf(name, sizeof name, kRingDumpFileFormat, serialNumber.c_str(),
                  FormatTime("%Y%m%d%H%M%S", when).c_str());
    return name;
}

std::string FreeRingDumpFileName(const std::string& folder, const std::string& serialNumber,
                                 std::tm& when) {
    std::string name = RingDumpFileName(serialNumber, when);
    for (int attempt = 1; attempt < kDumpNameAttempts; ++attempt) {
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(folder + name, ec)))
            break;
        ++when.tm_sec;
        std::mktime(&when);
        name = RingDumpFileName(serialNumber, when);
    }
    return name;
}

ContinuousDump::ContinuousDump(InstrumentLink& link, const Workspace& workspace,
                               ConnectedInstrument& instrument, Prompt& prompt)
    : PageDump(link, prompt, PageMode::Continuous), localNow(LocalNow), workspace_(workspace),
      instrument_(instrument) {}

ContinuousDump::StartResult ContinuousDump::start(const DumpFileIdentity& identity) {
    if (isDumping())
        return StartResult::Busy;
    // The status read has done its work; a later status poll must not start another dump.
    link_.setPendingOperation(kPendingNone);
    state_ = State::Idle;

    // Only a registered instrument has a history to take the dump.
    const std::string fileName = RegisteredFileName(workspace_, identity.serialNumber, prompt_);
    if (fileName == kNotRegistered) {
        prompt_.message(texts::kRingNotRegistered, PromptIcon::Stop);
        if (onRegisterInstrument)
            onRegisterInstrument(identity);
        return StartResult::NotRegistered;
    }
    const std::string folder = workspace_.path(InstrumentFolder(identity.serialNumber));
    const std::string historyPath = folder + fileName;
    if (!IsRealFolder(workspace_, InstrumentFolder(identity.serialNumber))) {
        // Not followed, as an open with O_NOFOLLOW would refuse it.
        prompt_.message(FormatCode(texts::kRingHistoryOpenErrorFormat, ELOOP), PromptIcon::Stop);
        return StartResult::Refused;
    }
    if (std::FILE* history = std::fopen(historyPath.c_str(), "rb")) {
        std::fclose(history);
    } else {
        prompt_.message(FormatCode(texts::kRingHistoryOpenErrorFormat, errno), PromptIcon::Stop);
        return StartResult::Refused;
    }
    if (!HistoryAcceptsDump(historyPath, prompt_))
        return StartResult::Refused;

    identity_ = identity;
    historyPath_ = historyPath;
    if (!createDumpFile(folder))
        return StartResult::Refused;

    SetupBlock& block = instrument_.currentBlock;
    // A chain that never reached its status read left its marks: what stood before it
    // is what was read last.
    if (block.sampleTime != kSettingUnread)
        sampleTimeBefore_ = block.sampleTime;
    if (block.config != kSettingUnread)
        configBefore_ = block.config;
    block.sampleTime = block.config = kSettingUnread;

    // The clock and the settings go into the configuration check of the append; the
    // pointers and the status byte decide the choice.
    link_.queue(kCmdReadDateTime, names::kRegA);
    for (int number : {kCmdReadInterval, kCmdReadConfig, kCmdReadCounterN, kCmdReadCounterR,
                       kCmdReadUsedPages, kCmdReadFlagsExt})
        link_.queue(number);
    state_ = State::ReadingPointers;
    return StartResult::Started;
}

bool ContinuousDump::createDumpFile(const std::string& folder) {
    std::tm now = localNow();
    const std::string name = FreeRingDumpFileName(folder, identity_.serialNumber, now);
    dumpFilePath_ = folder + name;

    char firstLine[160];
    std::snprintf(firstLine, sizeof firstLine, kRingDumpFirstLineFormat,
                  identity_.serialNumber.c_str(), FormatTime("%Y/%m/%d %H:%M:%S", now).c_str());
    // Made afresh: a file or a link found under the name (planted there since the name
    // was found free, or at every free name) is refused, never written through.
    TextFileWriter dump;
    bool ok = dump.open(dumpFilePath_, TextFileWriter::Mode::CreateNew);
    if (ok) {
        dump.write(firstLine);
        ok = dump.close();
    }
    // The memo lists every dump of the instrument, so a dump that never reached the
    // history can still be found.
    if (ok) {
        char line[160];
        std::snprintf(line, sizeof line, kRingDumpMemoLineFormat, name.c_str());
        TextFileWriter memo;
        ok = memo.open(folder + kRingDumpMemoFile, TextFileWriter::Mode::AppendOwn);
        if (ok) {
            memo.write(line);
            ok = memo.close();
        }
    }
    if (!ok)
        prompt_.message(texts::kRingDumpFileCreateError, PromptIcon::Stop);
    return ok;
}

bool ContinuousDump::onRingStatusRead() {
    if (state_ != State::ReadingPointers)
        return false;
    state_ = State::Idle;
    // Without the settings the new dump could not be compared with the stored data; the
    // logger keeps its pages until a dump can be stored.
    if (!settingsWereRead()) {
        prompt_.message(texts::kRingSettingsUnread, PromptIcon::Stop);
        return true;
    }
    // The dumps the logger already sent come first, so no later dump leaves a hole.
    if (!storeUnstoredDumps())
        return true;
    const SetupBlock& block = instrument_.currentBlock;
    const RingPointers pointers{block.contMemCounterN, block.contMemCounterR, block.usedPages,
                                block.flagsExt};
    const RingChoiceView view = RingChoiceViewOf(pointers, link_.isRecording(), emergencyEnabled_);
    const std::optional<int> choice = onChoose ? onChoose(view) : std::nullopt;
    // A choice the window would not let through is a Cancel.
    if (choice && view.accepts(*choice))
        beginDump(view, *choice);
    return true;
}

bool ContinuousDump::settingsWereRead() {
    SetupBlock& block = instrument_.currentBlock;
    const bool read = block.sampleTime != kSettingUnread && block.config != kSettingUnread;
    if (block.sampleTime == kSettingUnread)
        block.sampleTime = sampleTimeBefore_;
    if (block.config == kSettingUnread)
        block.config = configBefore_;
    return read;
}

bool ContinuousDump::storeUnstoredDumps() {
    const std::string folder = workspace_.path(InstrumentFolder(identity_.serialNumber));
    const std::vector<UnstoredDump> pending = FindUnstoredDumps(
        folder, historyPath_, std::filesystem::path(dumpFilePath_).filename().string());
    if (pending.empty())
        return true;
    ComplianceState compliance;
    if (!PrepareHistoryAppend(compliance, historyPath_, prompt_))
        return false;
    for (const UnstoredDump& dump : pending) {
        const AppendResult result =
            AppendDumpToHistory(appendRequest(dump.path, compliance.sealing), prompt_);
        if (result.status == AppendResult::Status::Appended) {
            // Only the logger's last page tells that a dump is whole; a dump file without
            // it is said to be what it may be, a part.
            const bool whole = dump.endsWithLastPage;
            prompt_.message(
                FormatText(whole ? texts::kDumpRecoveredFormat : texts::kPartialDumpRecoveredFormat,
                           dump.fileName.c_str(), result.appendedSamples,
                           dump.lastSampleTime.c_str()),
                whole ? PromptIcon::Information : PromptIcon::Exclamation);
        } else if (result.status != AppendResult::Status::NothingNew) {
            return false;
        }
    }
    return true;
}

AppendRequest ContinuousDump::appendRequest(const std::string& dumpPath, bool seal) const {
    AppendRequest request;
    request.dumpPath = dumpPath;
    request.historyPath = historyPath_;
    request.configPath = workspace_.path(InstrumentFolder(identity_.serialNumber)) +
                         ConfigurationFileName(identity_.serialNumber);
    request.seal = seal;
    request.identity = {identity_.model, identity_.serialNumber, identity_.userCode,
                        identity_.location};
    request.configuration = {instrument_.currentBlock.sampleTime,
                             instrument_.currentBlock.config & kStoredChannelBits};
    request.archiveStoredData = onArchiveStoredData;
    request.onConfigurationChanged = onConfigurationChanged;
    return request;
}

void ContinuousDump::beginDump(const RingChoiceView& view, int choice) {
    const RingAction action = RingActionOf(view.situation, choice);
    link_.setDumpRunning(true);
    if (action == RingAction::DumpAllMemory) {
        // Every page of the ring is read again: the history may take samples twice or
        // lose the order it had, so it is asked each time and never stays enabled.
        const bool yes = prompt_.askYesNo(texts::kEmergencyDumpQuestion, texts::kProductName,
                                          PromptIcon::Exclamation);
        emergencyEnabled_ = false;
        if (!yes) {
            link_.setDumpRunning(false);
            return;
        }
    }
    if (action == RingAction::RecoverPreviousDump)
        recover_ = true;
    if (action == RingAction::StopRecordingAndDump)
        link_.setRecording(false);
    for (int number : RingCommandsOf(action))
        link_.queue(number);

    lastNote_ = PageNote::None;
    dataClosed_ = false;
    beginPages(identity_.modelType, dumpFilePath_);
}

bool ContinuousDump::decodes(int commandNumber, const std::string& page) {
    // The ring's "KD" only opens the dump: its first page comes with the first "KN".
    // A page that did not arrive whole is dropped; the next one is asked for all the same.
    return commandNumber != kCmdDumpStart && page.size() == kPageBytes;
}

void ContinuousDump::decoded(const PageOutcome& outcome) {
    if (outcome.note != PageNote::None)
        lastNote_ = outcome.note;
    else if (outcome.result == PageResult::Accepted)
        lastNote_ = PageNote::None;
}

bool ContinuousDump::appended(const PageOutcome& outcome, bool stored) {
    // A page that could not be stored is dropped; the logger keeps its pages for the
    // next dump, so the dump goes on.
    if (stored)
        dataClosed_ = outcome.text.ends_with(kReportEnd);
    return true;
}

std::string ContinuousDump::recordsText() const {
    switch (lastNote_) {
    case PageNote::EmptyPage:
        return texts::kEmptyPageNote;
    case PageNote::UnusedPage:
        return texts::kUnusedPageNote;
    case PageNote::None:
        break;
    }
    return std::to_string(decoder_.sampleCount());
}

void ContinuousDump::dataEnded() {
    if (!dataClosed_ && decoder_.sampleCount() > 0)
        appendText(kReportEnd);
}

bool ContinuousDump::toggleEmergencyDump() {
    if (emergencyEnabled_)
        emergencyEnabled_ = false;
    else
        emergencyEnabled_ = prompt_.askYesNo(texts::kEnableEmergencyDumpQuestion,
                                             texts::kProductName, PromptIcon::Exclamation);
    return emergencyEnabled_;
}

void ContinuousDump::ended(Ending ending) {
    RingDumpOutcome outcome;
    // The dump never ends for a page it could not write.
    outcome.end = ending == Ending::Finished  ? RingDumpOutcome::End::Finished
                  : ending == Ending::Stopped ? RingDumpOutcome::End::Stopped
                                              : RingDumpOutcome::End::Interrupted;
    outcome.dumpFilePath = dumpFilePath_;
    outcome.identity = identity_;
    outcome.pages = decoder_.reportCount();
    storeInHistory(outcome);
    // The history's overlap rule has dropped the samples the recovered pages repeated.
    recover_ = false;
    if (onFinished)
        onFinished(outcome);
}

std::string ContinuousDump::finishedDetails(Ending) const {
    std::string details = FormatText(texts::kDumpFinishedSamples, samplesStored()) + "\n" +
                          FormatText(texts::kDumpFinishedDumpFile, dumpFilePath_.c_str());
    if (!historyPath_.empty())
        details += "\n" + FormatText(texts::kDumpFinishedHistoryFile, historyPath_.c_str());
    return details;
}

void ContinuousDump::storeInHistory(RingDumpOutcome& outcome) {
    // Looked up again: the registry may have changed while the pages came in.
    const std::string fileName = RegisteredFileName(workspace_, identity_.serialNumber, prompt_);
    if (fileName == kNotRegistered) {
        prompt_.message(texts::kRingHistoryNotFound, PromptIcon::Stop);
        return;
    }
    const std::string folder = workspace_.path(InstrumentFolder(identity_.serialNumber));
    outcome.historyPath = historyPath_ = folder + fileName;
    if (!IsRealFolder(workspace_, InstrumentFolder(identity_.serialNumber))) {
        prompt_.message(FormatCode(texts::kRingHistoryOpenErrorFormat, ELOOP), PromptIcon::Stop);
        return;
    }
    if (!PrepareHistoryAppend(outcome.compliance, historyPath_, prompt_))
        return;

    outcome.appendTried = true;
    outcome.append =
        AppendDumpToHistory(appendRequest(dumpFilePath_, outcome.compliance.sealing), prompt_);
}

} // namespace qv7
