#include "storage/NormalDownload.h"

#include "comm/InstrumentLink.h"
#include "common/AppTexts.h"
#include "common/Format.h"
#include "common/Prompt.h"
#include "common/TextStream.h"
#include "common/Workspace.h"
#include "common/WorkspaceNames.h"
#include "storage/DataFile.h"
#include "storage/InstrumentRegistry.h"
#include "storage/Seal.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace qv7 {

std::string DumpFilePath(const Workspace& workspace, int comPort) {
    return workspace.path(std::string(names::kDumpFile) + std::to_string(comPort));
}

std::string PartialDumpFilePath(const std::string& dumpFilePath) {
    return dumpFilePath + kPartialDumpSuffix;
}

NormalDownload::NormalDownload(InstrumentLink& link, Prompt& prompt)
    : PageDump(link, prompt, PageMode::Normal) {}

bool NormalDownload::start(const DumpFileIdentity& identity, const std::string& dumpFilePath) {
    if (isDumping())
        return false;
    // The header names the logger and its model decides how pages decode: a field that
    // timed out or came garbled would go into the file as if the logger had sent it.
    if (!link_.identityComplete()) {
        prompt_.message(texts::kIdentityIncomplete, PromptIcon::Stop);
        return false;
    }
    // Without a location the download cannot be sealed; the user may still want the data.
    if (identity.location.empty() &&
        !prompt_.askYesNo(texts::kLocationNotSet, texts::kProductName, PromptIcon::Exclamation))
        return false;
    if (!link_.requestDownload())
        return false;
    identity_ = identity;
    dumpFilePath_ = dumpFilePath;
    partialPath_ = PartialDumpFilePath(dumpFilePath);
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
    state_ = State::Idle;
    lostPages_ = 0;
    rejectedPages_ = 0;
    if (!writeHeader()) {
        endPages(Ending::WriteFailed);
        return true;
    }
    beginPages(identity_.modelType, partialPath_);
    link_.queue(kCmdDumpStart);
    return true;
}

bool NormalDownload::writeHeader() {
    // Whatever lies under the partial name (an earlier partial download, a link planted
    // there) goes: the new file is made afresh rather than written through it.
    std::error_code ignored;
    std::filesystem::remove(partialPath_, ignored);
    TextFileWriter file;
    if (file.open(partialPath_, TextFileWriter::Mode::CreateNew)) {
        file.write(DumpFileHeader(identity_));
        if (file.close())
            return true;
    }
    prompt_.message(texts::kDumpFileCreateError, PromptIcon::Exclamation);
    return false;
}

bool NormalDownload::decodes(int, const std::string& page) {
    // A page that did not arrive whole is dropped and the next one asked for, as the
    // logger moves on all the same; the loss is told at the end.
    if (page.size() == kPageBytes)
        return true;
    ++lostPages_;
    return false;
}

void NormalDownload::decoded(const PageOutcome& outcome) {
    if (outcome.result == PageResult::Rejected)
        ++rejectedPages_;
    if (!outcome.text.empty() && outcome.dateInvalid)
        prompt_.message(texts::kDateTimeIncorrect);
}

bool NormalDownload::appended(const PageOutcome&, bool stored) {
    // A page that cannot be stored ends the download: going on would report the pages
    // after it as a download.
    return stored;
}

bool NormalDownload::placeDumpFile(bool seal) {
    // Copied through a writer that puts the dump file in place only once it is whole,
    // seal line included: the dump file is always the old one or the new sealed one.
    TextFileReader in;
    SealedFileWriter out(dumpFilePath_);
    bool ok = in.open(partialPath_) && out.open();
    std::string line;
    while (ok && in.readLine(line))
        out.writeLine(line, in.lineHadNewline());
    ok = ok && !in.failed();
    in.close();
    if (ok && out.commit(seal)) {
        std::error_code ignored;
        std::filesystem::remove(partialPath_, ignored);
        return true;
    }
    prompt_.message(FormatText(texts::kDumpFileWriteError, dumpFilePath_.c_str()),
                    PromptIcon::Exclamation);
    return false;
}

void NormalDownload::ended(Ending ending) {
    DownloadOutcome::End end = DownloadOutcome::End::Finished;
    switch (ending) {
    case Ending::Finished:
        break;
    case Ending::Interrupted:
        end = DownloadOutcome::End::Interrupted;
        break;
    case Ending::Stopped:
        end = DownloadOutcome::End::Stopped;
        break;
    case Ending::WriteFailed:
        end = DownloadOutcome::End::WriteFailed;
        break;
    }
    DownloadOutcome outcome;
    outcome.dumpFilePath = dumpFilePath_;
    outcome.dataFilePath = partialPath_;
    outcome.identity = identity_;
    outcome.reports = decoder_.reportCount();
    outcome.samples = decoder_.sampleCount();
    outcome.lostPages = lostPages_;
    outcome.rejectedPages = rejectedPages_;
    outcome.sealingInForce = IsSealableLocation(identity_.location);
    outcome.saveAsRequested = saveAsChosen();
    if (lostPages_ > 0)
        prompt_.message(FormatText(texts::kPagesLost, lostPages_), PromptIcon::Exclamation);
    if (rejectedPages_ > 0)
        prompt_.message(FormatText(texts::kPagesRejected, rejectedPages_), PromptIcon::Information);

    if (end == DownloadOutcome::End::Finished && lostPages_ == 0) {
        if (placeDumpFile(outcome.sealingInForce)) {
            outcome.complete = true;
            outcome.sealed = outcome.sealingInForce;
            outcome.dataFilePath = dumpFilePath_;
        } else {
            end = DownloadOutcome::End::WriteFailed;
        }
    }
    outcome.end = end;
    if (!outcome.complete) {
        const bool stopped = end == DownloadOutcome::End::Stopped;
        prompt_.message(stopped ? FormatText(texts::kStoppedDownloadKept, partialPath_.c_str(),
                                             dumpFilePath_.c_str())
                                : FormatText(texts::kPartialDownloadKept, partialPath_.c_str(),
                                             dumpFilePath_.c_str()),
                        stopped ? PromptIcon::Information : PromptIcon::Exclamation);
    }
    if (onFinished)
        onFinished(outcome);
}

std::string NormalDownload::finishedDetails(Ending ending) const {
    // Only a whole download takes the dump file's place; anything less stays aside.
    const bool whole = ending == Ending::Finished && lostPages_ == 0;
    return FormatText(texts::kDumpFinishedSamples, samplesStored()) + "\n" +
           FormatText(texts::kDumpFinishedDataFile, (whole ? dumpFilePath_ : partialPath_).c_str());
}

std::string NormalDownload::progressTitle() const {
    char title[64];
    std::snprintf(title, sizeof title, texts::kDumpProgressTitle, decoder_.sampleCount());
    return title;
}

} // namespace qv7
