#pragma once
// "Export to Excel": the shown rows as an .xlsx workbook, in the sheet layout the
// program has always produced, so that the sheets users built on it keep working:
// A the date text, B the time text, C, D (and E) the channel values as numbers; a legend
// row first when some channel has coded readings among valid ones; coded readings
// replaced by values far outside the range; a channel that was not recorded left empty.

#include "analysis/ExportRows.h"
#include "analysis/SampleRows.h"
#include "storage/SampleRecords.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace qv7 {

inline constexpr char kLegendWarning[] = "WARNING";
inline constexpr char kLegendErrorDetected[] =
    "ERROR DETECTED (Data out of range will be repaced with)";
// What a coded reading becomes, per channel: below and above any sensor's range, so
// that it shows as a spike in a chart.
inline constexpr std::array<double, 3> kCodedReplacement{-60.0, 110.0, -60.0};
// The spreadsheet programs of old took no more rows at a time; a longer report goes out
// one block of this size at a time, chosen by the user, unless all rows are asked for.
inline constexpr std::size_t kSpreadsheetBlockRows = 30000;
inline constexpr char kSpreadsheetExtension[] = "xlsx";

// The legend test, over the whole report (not only the exported rows).
struct SpreadsheetLegend {
    std::array<bool, 3> fullyCoded{}; // every row of the channel coded: left empty
    bool needed = false;              // some channel coded in some rows, not in all
};
SpreadsheetLegend LegendOfReport(const SampleRows& samples, int channelCount);

// Rows begin to end (end excluded) of the row source.
struct RowSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// One block of the interval list: "Interval  %d" from 1, and "%s %s" of its first row's
// date and time.
struct SpreadsheetBlock {
    RowSpan rows;
    std::string label;
    std::string start;
};
std::vector<SpreadsheetBlock> SpreadsheetBlocks(const ExportRows& rows);

enum class SpreadsheetStatus {
    Ok,
    NoRows,       // nothing to export
    CannotCreate, // the workbook could not be created beside its place
    WriteFailed,  // the workbook could not be written or put in its place
};

struct SpreadsheetResult {
    SpreadsheetStatus status = SpreadsheetStatus::Ok;
    std::string detail; // the library's or the system's reason on a failure
};

// Writes rows span of the source as the first sheet of a new workbook at path. The
// workbook is written beside path and renamed into place: an earlier file of that name
// stays as it was when anything fails.
SpreadsheetResult WriteSpreadsheet(const std::string& path, const ExportRows& rows, RowSpan span,
                                   const SpreadsheetLegend& legend);

} // namespace qv7
