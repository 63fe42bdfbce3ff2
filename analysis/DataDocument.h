#pragma once
// The data document: the open data, history or archive file, the list of its reports (or
// downloads), the rows of the report shown and its summary. The window's table, channel
// list and graph, the exports and the command line all read it here; it lives in the
// application state, one for the run.
//
// The operations tell the user what went wrong through the Prompt and return what
// happened, so the window and the command line each decide what follows.

#include "analysis/ReportList.h"
#include "analysis/ReportLoader.h"
#include "analysis/ReportSummary.h"
#include "comm/CMLInstrument.h"
#include "storage/DataFile.h"
#include "storage/SampleRecords.h"

#include <string>
#include <vector>

namespace qv7 {

class Prompt;

struct DataDocument {
    std::string filePath; // empty when no file is open
    // Data: reports "Report%d"; History: downloads between "####" separators; Archive:
    // one report "Report0".
    FileKind kind = FileKind::Data;
    std::string modelName;    // from the file's header line
    CMLInstrument instrument; // of the open file: channel count, names, probes
    // The user's channel descriptions stored with the file (they also name the
    // instrument's channels); empty when the file has none.
    std::vector<std::string> channelDescriptions;
    ReportListing reports;   // of a data or archive file
    SectionListing sections; // of a history file, or the elements of an open archive
    // An archive opened from the archive viewer: its name and its element files, one
    // section each, the shown element being filePath. Empty for any other file.
    std::string archiveName;
    std::vector<std::string> archiveElements;
    // 1-based position of the shown entry in the report or section list; 0 when none.
    int currentEntry = 0;
    SampleRows rows; // the shown report, in file order
    ReportSummary summary;
    // A file's first report (or a history file's first download), read while the file was
    // listed, until LoadEntry takes it:
    // listing and showing a report then read the file once.
    struct PreloadedReport {
        bool present = false;
        SampleRows rows;
        ReportSummary summary;
        bool codedReadings = false;
    } preloaded;

    void Clear() { *this = DataDocument{}; }
    // Whether the report list shows sections (downloads, periods or archive elements)
    // rather than reports.
    bool listsSections() const { return kind == FileKind::History || !archiveElements.empty(); }
    // How many reports or sections the report list holds.
    int entryCount() const;
    // The rows of the report list: four per report, or two per download.
    std::vector<std::string> listRows() const;
};

enum class DocumentStatus {
    Ok,
    EmptyPath,
    Unreadable,
    NoData,         // no report or download in the file
    ReportNotFound, // an entry out of range, or a report the file lost
};

// Opens a data, history or archive file: reads its instrument from the header line and
// builds the report list (or the download list of a history file); shows nothing. The
// first report (or download) is read in the same pass, for the LoadEntry that follows.
// On a failure the document is left empty.
DocumentStatus ListDataFile(DataDocument& document, const std::string& path, Prompt& prompt);

// ListDataFile, then loads the first entry.
DocumentStatus OpenDataFile(DataDocument& document, const std::string& path, Prompt& prompt);

// Lists the reports of the open file anew.
DocumentStatus BuildReportList(DataDocument& document, Prompt& prompt);
// Lists the downloads of the open history file anew.
DocumentStatus BuildSectionList(DataDocument& document, Prompt& prompt);

// Loads entry (1-based) of the report or section list into rows and summary. The first
// call after ListDataFile takes the first report from what the listing read.
DocumentStatus LoadEntry(DataDocument& document, int entry, Prompt& prompt);

// Runs the overrun scan over the open file with the shown report's sampling interval.
// 1 when events were found, 0 when none (or the file could not be read, which is told),
// -1 when no file is open.
int DetectOverrunEvents(const DataDocument& document, COverrunSummary& events, Prompt& prompt);

} // namespace qv7
