#pragma once
// Loading one report of a data file, or one download of a history file, into sample
// rows, with its summary and load-time statistics, in a single pass over the file.

#include "analysis/ReportList.h"
#include "analysis/ReportSummary.h"
#include "analysis/SampleRows.h"
#include "common/TextStream.h"
#include "storage/SampleRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace qv7 {

class CMLInstrument;

enum class LoadStatus {
    Ok,
    Unreadable,     // the file cannot be opened or read
    ReportNotFound, // no marker of the report asked for
};

struct LoadOutcome {
    LoadStatus status = LoadStatus::Ok;
    // Some channel holds coded readings in some rows but not in all: a sensor failed
    // for a while. A channel coded in every row (one that was not stored) is no warning.
    bool codedReadings = false;
    int damagedLineCount = 0; // lines begun like samples that were cut or garbled
};

// Rows and summary of report "Report%d" number. The rows and the summary are emptied
// first; on a failure they stay empty.
LoadOutcome LoadReport(const TextSource& source, int number, const CMLInstrument& instrument,
                       SampleRows& rows, ReportSummary& summary);
LoadOutcome LoadReport(const TextSource& source, int number, const CMLInstrument& instrument,
                       std::vector<CDataItem>& rows, ReportSummary& summary);

// Rows and summary of the samples firstRow to endRow - 1, counted over the sample lines
// of the whole file as the section list counts them.
LoadOutcome LoadSampleRange(const TextSource& source, int firstRow, int endRow,
                            const CMLInstrument& instrument, SampleRows& rows,
                            ReportSummary& summary);
LoadOutcome LoadSampleRange(const TextSource& source, int firstRow, int endRow,
                            const CMLInstrument& instrument, std::vector<CDataItem>& rows,
                            ReportSummary& summary);

class ReportCollector;

// Loads the first report of a data file, or the first download of a history file, from
// the lines its listing passes on: hand it to ListReports or ListSectionsByDownload, then
// finish it.
class FirstReportLoader : public ReportLineSink {
  public:
    // instrument must outlive the loader; the rows are emptied first.
    FirstReportLoader(const CMLInstrument& instrument, SampleRows& rows);
    ~FirstReportLoader() override;

    void sampleLine(std::string_view line) override;
    void damagedLine() override;
    // The outcome of the report's lines; the summary is emptied first.
    LoadOutcome finish(ReportSummary& summary);

  private:
    std::unique_ptr<ReportCollector> collector_;
    LoadOutcome outcome_;
};

} // namespace qv7
