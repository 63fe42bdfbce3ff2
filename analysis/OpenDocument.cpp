/*
 * Keeps in one place every change of which file the run's shared document and path hold. Each way
 * of opening first closes what is open. It then hands the listed and checked file to listAndLoad,
 * which loads the first entry: on success it sets the path and identity with fresh session state,
 * on failure it closes again. Entry selection, filtering, save-as and comment writing all work on
 * whatever document_ and path_ hold afterwards. The comment calls read and rewrite the file at
 * path_.
 */
#include "analysis/OpenDocument.h"

#include "analysis/DocumentTexts.h"
#include "analysis/SaveAs.h"
#include "common/Prompt.h"
#include "common/TextStream.h"
#include "storage/CommentBlock.h"
#include "storage/ContinuousDump.h"
#include "storage/Seal.h"

namespace qv7 {

OpenDocument::OpenDocument(DataDocument& document, std::string& path, Prompt& prompt)
    : document_(document), path_(path), prompt_(prompt) {}

// A failed check or a failed load of entry 1 closes again, so isOpen() is false after any failure.
// path_ is set only on success.
bool OpenDocument::listAndLoad(const std::string& path, const CheckedDataFile& listed) {
    if (listed.status != DocumentStatus::Ok ||
        LoadEntry(document_, 1, prompt_) != DocumentStatus::Ok) {
        close();
        return false;
    }
    resetSession();
    path_ = path;
    identity_ = listed.identity;
    return true;
}

bool OpenDocument::open(const std::string& path) {
    // Whatever was open goes first, its overrun events with it, even when the new file
    // fails its checks.
    close();
    return listAndLoad(path, ListCheckedDataFile(document_, path, prompt_));
}

// The flag is cleared first, so a caller sees false on every failing return.
bool OpenDocument::loadHistory(const std::string& path, bool* overrunEvents) {
    if (overrunEvents)
        *overrunEvents = false;
    close();
    const OpeningMessages messages{kInstrumentTypeNotRecognized, kNotContinuousMemoryFile,
                                   kHistoryUnreadable};
    if (!listAndLoad(path, ListCheckedDataFile(document_, path, prompt_, messages)))
        return false;
    // The scan runs only after a successful load, and only a result of 1 shows the warning and
    // sets the flag.
    if (DetectOverrunEvents(document_, overruns_, prompt_) == 1) {
        prompt_.message(texts::kOverrunEventsDetected, PromptIcon::Exclamation);
        if (overrunEvents)
            *overrunEvents = true;
    }
    return true;
}

void OpenDocument::adoptDownload(bool fromNormalDownload) {
    // The overrun events were found by the completion of the dump, for these data.
    const COverrunSummary events = overruns_;
    resetSession();
    if (!fromNormalDownload)
        overruns_ = events;
    // Downloaded data went through no file checks, so no identity is kept.
    identity_.reset();
    fromDownload_ = fromNormalDownload;
}

bool OpenDocument::openArchive(ArchiveSections archive, int entry) {
    if (archive.elementPaths.empty()) {
        prompt_.message(kNoDataInArchive, PromptIcon::Exclamation);
        return false;
    }
    return openArchiveElement(std::move(archive), entry);
}

bool OpenDocument::openArchiveElement(ArchiveSections archive, int entry) {
    // entry is 1-based, so it must be in 1..size; index entry - 1 is read below.
    if (entry < 1 || entry > static_cast<int>(archive.elementPaths.size())) {
        prompt_.message(kErrReportNotFound, PromptIcon::Exclamation);
        return false;
    }
    const std::string path = archive.elementPaths[static_cast<std::size_t>(entry) - 1];
    std::string second;
    {
        // The reader lives in its own block, so the file is closed before it is listed and loaded
        // again.
        TextFileReader reader;
        std::string first;
        // The element needs at least two lines, because the second line decides the file kind.
        if (!reader.open(path) || !reader.readLine(first) || !reader.readLine(second)) {
            prompt_.message(kHistoryUnreadable, PromptIcon::Stop);
            return false;
        }
    }
    // A file that is not an element keeps whatever is shown now.
    if (FileKindOfSecondLine(second) != FileKind::Archive) {
        prompt_.message(kNotArchiveFile, PromptIcon::Exclamation);
        return false;
    }
    // close() comes only after the element passes the read and kind checks, so those failures
    // leave the current file shown.
    close();
    const OpeningMessages messages{kInstrumentTypeNotRecognized, {}, kHistoryUnreadable};
    if (!listAndLoad(path, ListCheckedDataFile(document_, path, prompt_, messages)))
        return false;
    // The archive fields are filled only after the element loaded; on failure listAndLoad has
    // already closed everything.
    document_.archiveName = std::move(archive.name);
    document_.sections = std::move(archive.listing);
    document_.archiveElements = std::move(archive.elementPaths);
    document_.currentEntry = entry;
    return true;
}

bool OpenDocument::selectEntry(int entry) {
    // A filter applies only to the report it ran on, so any entry change clears it first.
    clearFilter();
    if (!document_.archiveElements.empty()) {
        // The archive fields are copied because openArchiveElement takes its argument by value,
        // closes the document and then moves the fields back in.
        ArchiveSections archive{document_.archiveName, document_.sections,
                                document_.archiveElements};
        return openArchiveElement(std::move(archive), entry);
    }
    return LoadEntry(document_, entry, prompt_) == DocumentStatus::Ok;
}

const LimitFilterRun& OpenDocument::applyFilter() {
    filterRun_ = RunLimitFilter(document_.rows, document_.summary.samplingInterval,
                                document_.instrument.GetKind(), filterSetup_);
    filterApplied_ = true;
    return filterRun_;
}

DataTableRows OpenDocument::shownRows() const {
    DataTableRows rows(document_.rows);
    if (filterApplied_)
        rows.applyFilter(filterRun_.rows, filterRun_.rows.size());
    return rows;
}

// filterSetup_, limits_, identity_ and the path are not touched here; close() resets the last two
// itself.
void OpenDocument::resetSession() {
    overruns_.Clear();
    selectedChannel_ = -1;
    saved_ = false;
    fromDownload_ = false;
    filterApplied_ = false;
    filterRun_ = LimitFilterRun{};
}

void OpenDocument::close() {
    document_.Clear();
    path_.clear();
    identity_.reset();
    resetSession();
}

bool OpenDocument::saveAs(const std::string& target) {
    if (SaveDataFileAs(path_, target, prompt_) != SaveAsStatus::Saved)
        return false;
    saved_ = true;
    return true;
}

// Leading blanks and line breaks are removed; a comment of only those becomes empty.
std::optional<std::string> OpenDocument::comment() {
    const FileComments comments = ReadComments(path_, prompt_);
    if (!comments.opened)
        return std::nullopt;
    std::string shown = comments.comment;
    const auto first = shown.find_first_not_of(" \t\r\n");
    shown.erase(0, first == std::string::npos ? shown.size() : first);
    return shown;
}

// The comments are read again so that the stored channel descriptions are written back unchanged
// beside the new comment.
bool OpenDocument::writeComment(const std::string& comment, const ComplianceState& state) {
    const FileComments comments = ReadComments(path_, prompt_);
    if (!comments.opened)
        return false;
    return WriteComments(path_, comments.channelDescriptions, comment, state, prompt_).written;
}

bool OpenDocument::setChannelDescriptions(const std::vector<std::string>& descriptions,
                                          const ComplianceState& state) {
    const FileComments comments = ReadComments(path_, prompt_);
    if (!comments.opened)
        return false;
    if (!WriteComments(path_, FormatChannelDescriptions(descriptions), comments.comment, state,
                       prompt_)
             .written)
        return false;
    // The descriptions in memory and the instrument's channel names change only after the write
    // succeeded.
    document_.channelDescriptions = descriptions;
    document_.instrument.SetChannelNames(descriptions);
    return true;
}

} // namespace qv7
