/*
 * Opens, lists and loads data files into the DataDocument, and tells the user about problems
 * through the Prompt. ListDataFile reads the first two lines to fix the instrument and the file
 * kind. It then lists reports or history sections while a FirstReportLoader reads the first entry,
 * which is kept as the preloaded report. LoadEntry takes that report only for entry 1 right after
 * the listing; otherwise it reads the entry's sample range or report number from the file. Listing
 * again discards any preloaded report, and only ListDataFile fills it.
 */
#include "analysis/DataDocument.h"

#include "analysis/DataFileLines.h"
#include "analysis/DocumentTexts.h"
#include "analysis/OverrunScan.h"
#include "common/Prompt.h"
#include "common/TextStream.h"
#include "storage/CommentBlock.h"

#include <cstdio>

namespace qv7 {

namespace {

// Silent when no line was damaged; otherwise it gives one warning with the count.
void TellDamagedLines(int count, Prompt& prompt) {
    if (count == 0)
        return;
    char text[160];
    std::snprintf(text, sizeof text, kWarnDamagedLinesFormat, count);
    prompt.message(text, PromptIcon::Exclamation);
}

// Only Unreadable and NoData are told; unreadableText lets each caller name the file that failed.
// A value outside the enum counts as unreadable.
DocumentStatus StatusOfListing(ListStatus status, const char* unreadableText, Prompt& prompt) {
    switch (status) {
    case ListStatus::Ok:
        return DocumentStatus::Ok;
    case ListStatus::Unreadable:
        prompt.message(unreadableText, PromptIcon::Stop);
        return DocumentStatus::Unreadable;
    case ListStatus::NoData:
        prompt.message(kErrNoDataFound, PromptIcon::Exclamation);
        return DocumentStatus::NoData;
    }
    return DocumentStatus::Unreadable;
}

// Keeps a listing in the document and tells what it found wrong.
template <typename Listing>
DocumentStatus KeepListing(Listing listing, Listing& kept, const char* unreadableText,
                           Prompt& prompt) {
    // The listing is kept even when it failed, so the document holds its status.
    kept = std::move(listing);
    const DocumentStatus status = StatusOfListing(kept.status, unreadableText, prompt);
    // Damaged lines are mentioned only after a successful listing, so a failure shows a single
    // message.
    if (status == DocumentStatus::Ok)
        TellDamagedLines(kept.damagedLineCount, prompt);
    return status;
}

DocumentStatus ListReportsOf(DataDocument& document, Prompt& prompt, FirstReportLoader* first) {
    if (document.filePath.empty())
        return DocumentStatus::EmptyPath;
    // Dropped before listing again, since the new listing may no longer match the report read
    // earlier.
    document.preloaded = DataDocument::PreloadedReport{};
    return KeepListing(ListReports(document.filePath, first), document.reports, kErrOpenDumpFile,
                       prompt);
}

DocumentStatus ListSectionsOf(DataDocument& document, Prompt& prompt, FirstReportLoader* first) {
    if (document.filePath.empty())
        return DocumentStatus::EmptyPath;
    document.preloaded = DataDocument::PreloadedReport{};
    return KeepListing(ListSectionsByDownload(document.filePath, first), document.sections,
                       kErrOpenSelectedFile, prompt);
}

} // namespace

int DataDocument::entryCount() const {
    return static_cast<int>(listsSections() ? sections.sections.size() : reports.reports.size());
}

std::vector<std::string> DataDocument::listRows() const {
    return listsSections() ? SectionListRows(sections) : ReportListRows(reports);
}

DocumentStatus ListDataFile(DataDocument& document, const std::string& path, Prompt& prompt) {
    // Cleared first, so the target is left empty on every early return.
    document.Clear();
    if (path.empty())
        return DocumentStatus::EmptyPath;
    std::string header;
    std::string second;
    {
        TextFileReader reader;
        const bool readable = reader.open(path);
        // The second line is read only after a header. A file of one line leaves it empty; only an
        // open failure or a failed reader stops here.
        if (readable && reader.readLine(header))
            reader.readLine(second);
        if (!readable || reader.failed()) {
            prompt.message(kErrOpenSelectedFile, PromptIcon::Stop);
            return DocumentStatus::Unreadable;
        }
    }
    // Built separately and moved in only at the end, so a failed listing leaves the target as it
    // was cleared.
    DataDocument opened;
    opened.filePath = path;
    opened.modelName = ParseHeaderLine(header).model;
    opened.instrument = CMLInstrument::FromModelText(opened.modelName);
    // The second line decides whether this is a history file; every other kind is listed as
    // reports.
    opened.kind = FileKindOfSecondLine(second);

    SampleRows firstRows;
    // The loader fills firstRows while the listing reads the file, so the first entry needs no
    // second read.
    FirstReportLoader first(opened.instrument, firstRows);
    const DocumentStatus listed = opened.kind == FileKind::History
                                      ? ListSectionsOf(opened, prompt, &first)
                                      : ListReportsOf(opened, prompt, &first);
    if (listed != DocumentStatus::Ok)
        return listed;
    // The channels are called by the descriptions stored with the data, when there are any.
    const FileComments comments = ReadComments(path, prompt);
    opened.channelDescriptions = ParseChannelDescriptions(comments.channelDescriptions);
    opened.instrument.SetChannelNames(opened.channelDescriptions);
    // finish writes the first entry's summary into the preloaded report and tells whether it held
    // coded readings, which LoadEntry warns about later.
    opened.preloaded.codedReadings = first.finish(opened.preloaded.summary).codedReadings;
    opened.preloaded.rows = std::move(firstRows);
    opened.preloaded.present = true;
    document = std::move(opened);
    return DocumentStatus::Ok;
}

DocumentStatus OpenDataFile(DataDocument& document, const std::string& path, Prompt& prompt) {
    DataDocument opened;
    // Lists into a fresh document and loads entry 1 from its preloaded rows. The caller's document
    // is replaced only when both steps succeed, and any failure clears it.
    DocumentStatus status = ListDataFile(opened, path, prompt);
    if (status == DocumentStatus::Ok)
        status = LoadEntry(opened, 1, prompt);
    if (status == DocumentStatus::Ok)
        document = std::move(opened);
    else
        document.Clear();
    return status;
}

DocumentStatus BuildReportList(DataDocument& document, Prompt& prompt) {
    return ListReportsOf(document, prompt, nullptr);
}

DocumentStatus BuildSectionList(DataDocument& document, Prompt& prompt) {
    return ListSectionsOf(document, prompt, nullptr);
}

DocumentStatus LoadEntry(DataDocument& document, int entry, Prompt& prompt) {
    if (document.filePath.empty())
        return DocumentStatus::EmptyPath;
    // Reset first, so a failed load leaves no entry shown and no stale rows or summary.
    document.currentEntry = 0;
    document.rows.clear();
    document.summary.Clear();
    // Only the load that follows the listing may take what it read (the file may have
    // changed since), and a report not asked for is given back before another is read.
    const bool preloaded =
        document.preloaded.present && entry == 1 && entry <= document.entryCount();
    LoadOutcome outcome;
    if (preloaded) {
        // Taken before the range check, and entry 1 passes that check whenever the list is not
        // empty.
        document.rows = std::move(document.preloaded.rows);
        document.summary = std::move(document.preloaded.summary);
        outcome.codedReadings = document.preloaded.codedReadings;
    }
    // Cleared on every path, so a preloaded report serves at most one load.
    document.preloaded = DataDocument::PreloadedReport{};
    if (entry < 1 || entry > document.entryCount()) {
        prompt.message(kErrReportNotFound, PromptIcon::Exclamation);
        return DocumentStatus::ReportNotFound;
    }
    if (preloaded) {
        // Read with the listing: nothing to read again.
    } else if (document.kind == FileKind::History) {
        const auto& sections = document.sections.sections;
        // Each section holds the index of its first sample; a section ends where the next one
        // begins, and the last ends at the listing's sample count. For example, with indexes 0,
        // 120 and 300 and 450 samples, entry 3 reads samples 300 to 450.
        const int first = sections[entry - 1].index;
        const int end = entry < static_cast<int>(sections.size()) ? sections[entry].index
                                                                  : document.sections.sampleCount;
        outcome = LoadSampleRange(document.filePath, first, end, document.instrument, document.rows,
                                  document.summary);
    } else if (!document.archiveElements.empty()) {
        // Each element of an archive is a file of its own, with one report; another
        // element is opened with its own checks, never read through this one's list.
        if (document.archiveElements[entry - 1] != document.filePath ||
            document.reports.reports.empty()) {
            prompt.message(kErrReportNotFound, PromptIcon::Exclamation);
            return DocumentStatus::ReportNotFound;
        }
        // The open element's only report is the first in its list, whatever the entry number.
        outcome = LoadReport(document.filePath, document.reports.reports.front().number,
                             document.instrument, document.rows, document.summary);
    } else {
        // Entries are 1-based; the loader is given the report's own number, not its position in
        // the list.
        outcome = LoadReport(document.filePath, document.reports.reports[entry - 1].number,
                             document.instrument, document.rows, document.summary);
    }
    // Any status other than Ok ends the load with currentEntry still 0.
    switch (outcome.status) {
    case LoadStatus::Ok:
        break;
    case LoadStatus::Unreadable:
        prompt.message(kErrOpenSelectedFile, PromptIcon::Stop);
        return DocumentStatus::Unreadable;
    case LoadStatus::ReportNotFound:
        prompt.message(kErrReportNotFound, PromptIcon::Exclamation);
        return DocumentStatus::ReportNotFound;
    }
    document.currentEntry = entry;
    if (outcome.codedReadings)
        prompt.message(kWarnErrorDetected, PromptIcon::Exclamation);
    return DocumentStatus::Ok;
}

int DetectOverrunEvents(const DataDocument& document, COverrunSummary& events, Prompt& prompt) {
    // Returning 1, 0 or -1 lets callers tell "none found" from "no file". An unreadable file is
    // told to the user and then counts as none.
    switch (ScanOverruns(document.filePath, document.summary.samplingInterval, events)) {
    case OverrunScanStatus::Found:
        return 1;
    case OverrunScanStatus::None:
        return 0;
    case OverrunScanStatus::EmptyPath:
        return -1;
    case OverrunScanStatus::Unreadable:
        prompt.message(kErrOpenSelectedFile, PromptIcon::Stop);
        return 0;
    }
    // Reached only for a status outside the enum.
    return 0;
}

} // namespace qv7
