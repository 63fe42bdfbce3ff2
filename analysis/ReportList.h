#pragma once
// The list of what a file holds, as the report list of the window shows it: the reports
// of a data file (four rows each), or the downloads of a history file (two rows each).
// One pass over the file; nothing is loaded.

#include "common/TextStream.h"
#include "storage/SampleRecords.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv7 {

enum class ListStatus {
    Ok,
    Unreadable, // the file cannot be opened or read
    NoData,     // the file holds no report (or no download)
};

struct ReportEntry {
    int number = 0;        // as the marker "Report%d" gives it
    std::string startDate; // "YYYY/MM/DD" of the first sample; empty without samples
    std::string endDate;   // of the last sample
    int sampleCount = 0;
    int errorLineCount = 0; // sample lines that carry "_err", "_ofl" or "_und"
};

struct ReportListing {
    ListStatus status = ListStatus::NoData;
    std::vector<ReportEntry> reports;
    int errorLineCount = 0; // over all reports
    int damagedLineCount = 0;
    std::string storedSeal; // the last "QV07" line, empty when none
};

// Hears the lines of a file's first report while its list is built, so that opening a
// file and showing its first report read the file once.
class ReportLineSink {
  public:
    virtual ~ReportLineSink() = default;
    virtual void sampleLine(std::string_view line) = 0;
    virtual void damagedLine() = 0;
};

// Every report marker line starts a report, which runs to the next marker or the end
// of the file. firstReport, when given, hears the sample lines of the first report.
ReportListing ListReports(const TextSource& source, ReportLineSink* firstReport = nullptr);

// The rows of the report list: "Report %d", the start date, the end date and
// "Num Sample: %d" for each report.
std::vector<std::string> ReportListRows(const ReportListing& listing);

struct SectionListing {
    ListStatus status = ListStatus::NoData;
    // "Download %d " and the position of the section's first sample among all the
    // sample lines of the file.
    std::vector<CSectionIdentifier> sections;
    std::vector<std::string> firstTimes; // time stamp of each section's first sample
    int sampleCount = 0;                 // of the whole file
    int damagedLineCount = 0;
};

// A history file's downloads: each "####" separator starts one. Samples before the
// first separator (a file put together by hand) form a download of their own.
// firstSection, when given, hears the sample lines of the first download, so that opening
// a history file and showing its first download read the file once.
SectionListing ListSectionsByDownload(const TextSource& source,
                                      ReportLineSink* firstSection = nullptr);

// How a listing ends: Unreadable when the file was not read to its end, else NoData when
// it found nothing to list.
ListStatus ListingStatus(bool readToEnd, bool foundNothing);

// The rows of the report list for sections: the label and the first time of each.
std::vector<std::string> SectionListRows(const SectionListing& listing);

} // namespace qv7
