/*
 * Runs the page-by-page download shared by the derived downloads. beginPages arms it, and each
 * onMemoryPage decodes one page, appends its text and queues the next request. endPages closes the
 * dump down for every kind of ending. decoder_ carries state across pages, so it is copied before
 * each decode and restored when the write fails, which keeps the file and the counters in step.
 * The hooks run in a fixed order: decodes, decoded and appended for each page, then dataEnded and
 * ended at the end.
 */
#include "storage/PageDump.h"

#include "comm/InstrumentLink.h"
#include "common/AppTexts.h"
#include "common/Prompt.h"
#include "common/TextStream.h"
#include "storage/DumpFileFormat.h"

namespace qv7 {

PageDump::PageDump(InstrumentLink& link, Prompt& prompt, PageMode mode)
    : link_(link), prompt_(prompt), decoder_(0, mode) {}

void PageDump::beginPages(int modelType, const std::string& filePath) {
    dumping_ = true;
    pagesReceived_ = 0;
    samplesStored_ = 0;
    saveAsChosen_ = false;
    filePath_ = filePath;
    // A fresh decoder drops the counters and time of any earlier dump but keeps the mode given at
    // construction.
    decoder_ = PageDecoder(modelType, decoder_.mode());
    link_.setBusy(true);
    if (onStatusShow)
        onStatusShow();
}

bool PageDump::appendText(const std::string& text) {
    TextFileWriter file;
    // The file is opened and closed anew for each page; a failed open or close is reported and
    // returns false.
    if (file.open(filePath_, TextFileWriter::Mode::AppendOwn)) {
        file.write(text);
        if (file.close())
            return true;
    }
    prompt_.message(texts::kDumpFileAppendError, PromptIcon::Exclamation);
    return false;
}

bool PageDump::onMemoryPage(int commandNumber, const std::string& page) {
    if (!dumping_ || (commandNumber != kCmdDumpStart && commandNumber != kCmdDumpNext &&
                      commandNumber != kCmdDumpRepeat))
        return false;
    if (page.size() == InstrumentLink::kPageSize)
        ++pagesReceived_;
    bool restartTimer = false;
    if (decodes(commandNumber, page)) {
        const PageDecoder before = decoder_;
        const PageOutcome outcome = decoder_.decode(page);
        restartTimer = outcome.restartProgress;
        decoded(outcome);
        if (!outcome.text.empty()) {
            // A page is in the file whole or not at all, and counted only when it is.
            const bool stored = appendText(outcome.text);
            if (stored)
                samplesStored_ += CountSampleLines(outcome.text);
            else
                decoder_ = before;
            // After a write failure the hook decides; false ends the dump without asking for
            // another page.
            if (!appended(outcome, stored)) {
                endPages(Ending::WriteFailed);
                return true;
            }
        }
    }
    // Skipped and textless pages still request the next page, so the dump keeps moving.
    link_.queue(kCmdDumpNext);
    if (onStatusUpdate)
        onStatusUpdate(restartTimer);
    return true;
}

bool PageDump::onDumpEnded() {
    if (!dumping_)
        return false;
    // dataEnded runs while dumping_ is still true, before endPages clears it.
    dataEnded();
    endPages(Ending::Finished);
    return true;
}

bool PageDump::onDumpInterrupted() {
    if (!dumping_)
        return false;
    // The link has already told the user about the time-out; the pages so far are kept.
    endPages(Ending::Interrupted);
    return true;
}

bool PageDump::stop() {
    if (!dumping_)
        return false;
    if (!prompt_.askYesNo(texts::kConfirmStopDownload, texts::kProductName, PromptIcon::Question))
        return false;
    // The exchange is aborted before the state is cleared. Answering no to the question leaves the
    // dump running.
    link_.abortExchange();
    endPages(Ending::Stopped);
    return true;
}

void PageDump::endPages(Ending ending) {
    dumping_ = false;
    link_.setBusy(false);
    link_.setDumpRunning(false);
    if (onStatusClose)
        onStatusClose();
    // Only Finished and Interrupted show the summary; for the other endings saveAsChosen_ keeps
    // the false that beginPages gave it.
    if (ending == Ending::Finished || ending == Ending::Interrupted)
        saveAsChosen_ =
            prompt_.offer(texts::kDumpFinished, finishedDetails(ending),
                          offersSaveAs() ? texts::kDumpFinishedSaveAs : "", PromptIcon::None);
    ended(ending);
}

} // namespace qv7
