#include "storage/NormalDownload.h"

#include "app/AppTexts.h"
#include "app/Workspace.h"
#include "app/WorkspaceNames.h"
#include "comm/InstrumentLink.h"
#include "common/Prompt.h"
#include "common/TextStream.h"
#include "storage/InstrumentRegistry.h"

#include <cstdio>

namespace qv7 {

namespace {

// Command numbers of the memory commands.
constexpr int kCmdDumpStart = 5;  // "KD"
constexpr int kCmdDumpNext = 6;   // "KN"
constexpr int kCmdDumpRepeat = 7; // "KR"

} // namespace

std::string DumpFilePath(const Workspace& workspace, int comPort) {
    return workspace.path(std::string(names::kDumpFile) + std::to_string(comPort));
}

NormalDownload::NormalDownload(InstrumentLink& link, Prompt& prompt)
    : link_(link), prompt_(prompt) {}

bool NormalDownload::start(const DumpFileIdentity& identity, const std::string& dumpFilePath) {
    if (state_ == State::Dumping)
        return false;
    // Without a location the download cannot be sealed; the user may still want the data.
    if (identity.location.empty() &&
        !prompt_.askYesNo(texts::kLocationNotSet, texts::kProductName, PromptIcon::Exclamation))
        return false;
    if (!link_.requestDownload())
        return false;
    identity_ = identity;
    dumpFilePath_ = dumpFilePath;
    decoder_ = PageDecoder(identity.modelType, PageMode::Normal);
    state_ = State::WaitingForStatus;
    return true;
}

bool NormalDownload::onDownloadRequested(bool continuousMemory) {
    if (state_ != State::WaitingForStatus)
        return false;
    if (continuousMemory) {
        // A ring-memory logger is dumped page range by page range, not by this download.
        state_ = State::Idle;
        return false;
    }
    // The chain has done its work; a later status poll must not start another download.
    link_.setPendingOperation(kPendingNone);
    state_ = State::Dumping;
    link_.setBusy(true);
    decoder_.reset();
    writeHeader();
    if (onStatusShow)
        onStatusShow();
    link_.queue(kCmdDumpStart);
    return true;
}

void NormalDownload::writeHeader() {
    TextFileWriter file;
    if (!file.open(dumpFilePath_, TextFileWriter::Mode::Truncate)) {
        // The pages still go on: each of them opens the file for appending.
        prompt_.message(texts::kDumpFileCreateError);
        return;
    }
    file.write(DumpFileHeader(identity_));
    if (!file.close())
        prompt_.message(texts::kDumpFileCreateError);
}

bool NormalDownload::onMemoryPage(int commandNumber, const std::string& page) {
    if (state_ != State::Dumping ||
        (commandNumber != kCmdDumpStart && commandNumber != kCmdDumpNext &&
         commandNumber != kCmdDumpRepeat))
        return false;
    // A page that did not arrive whole is dropped; the next one is asked for all the same.
    bool restartTimer = false;
    if (page.size() == kPageBytes) {
        const PageDecoder before = decoder_;
        const PageOutcome outcome = decoder_.decode(page);
        restartTimer = outcome.restartProgress;
        if (!outcome.text.empty()) {
            TextFileWriter file;
            if (!file.open(dumpFilePath_, TextFileWriter::Mode::Append)) {
                prompt_.message(texts::kDumpFileAppendError);
                decoder_ = before; // the page is dropped whole, counters and clock included
            } else {
                if (outcome.dateInvalid)
                    prompt_.message(texts::kDateTimeIncorrect);
                file.write(outcome.text);
                if (!file.close())
                    prompt_.message(texts::kDumpFileAppendError);
            }
        }
    }
    link_.queue(kCmdDumpNext);
    if (onStatusUpdate)
        onStatusUpdate(restartTimer);
    return true;
}

bool NormalDownload::onDumpEnded() {
    if (state_ != State::Dumping)
        return false;
    finish(DownloadOutcome::End::Finished);
    return true;
}

bool NormalDownload::onDumpInterrupted() {
    if (state_ != State::Dumping)
        return false;
    // The link has already told the user about the time-out and the interruption.
    finish(DownloadOutcome::End::Interrupted);
    return true;
}

bool NormalDownload::stop() {
    if (state_ != State::Dumping)
        return false;
    if (!prompt_.askYesNo(texts::kConfirmStopDownload, texts::kProductName, PromptIcon::Question))
        return false;
    link_.abortExchange();
    finish(DownloadOutcome::End::Stopped);
    return true;
}

void NormalDownload::finish(DownloadOutcome::End end) {
    state_ = State::Idle;
    link_.setBusy(false);
    if (onStatusClose)
        onStatusClose();
    if (end != DownloadOutcome::End::Stopped)
        prompt_.message(texts::kDumpFinished);
    DownloadOutcome outcome;
    outcome.end = end;
    outcome.dumpFilePath = dumpFilePath_;
    outcome.identity = identity_;
    outcome.reports = decoder_.reportCount();
    outcome.samples = decoder_.sampleCount();
    outcome.sealingInForce = !identity_.location.empty() && identity_.location != kNotRegistered;
    if (onFinished)
        onFinished(outcome);
}

std::string NormalDownload::progressTitle() const {
    char title[64];
    std::snprintf(title, sizeof title, texts::kDumpProgressTitle, decoder_.sampleCount());
    return title;
}

} // namespace qv7
