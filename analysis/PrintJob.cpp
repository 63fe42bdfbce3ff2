/*
 * Fills a PrintJob from an open document: the table's headings, the footer's instrument identity,
 * the print time and the graph page's span and step, plus the report page that follows the table.
 * The job points at the caller's rows instead of holding its own, so those rows must outlive the
 * job.
 */
#include "analysis/PrintJob.h"

#include "analysis/DataDocument.h"
#include "analysis/PrintLayout.h"
#include "storage/DataFile.h"

#include <ctime>

namespace qv7 {

PrintJob TablePrintJob(const DataDocument& document, const DataTableRows& rows,
                       const TitleInstrument* identity, std::string title) {
    PrintJob job;
    job.title = std::move(title);
    job.headings = DataTableHeaders(document.instrument.GetKind(), document.channelDescriptions);
    // Only the address is kept, so the rows must stay alive and unchanged until the job is
    // printed.
    job.rows = &rows;
    if (identity) {
        job.instrument = *identity;
        job.sealed = IsSealableLocation(identity->location);
    }
    // The clock is read once per job, so every page of one printout shows the same time.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    job.printTime = PrintTimeText(local);
    job.start = document.summary.start;
    job.stop = document.summary.stop;
    job.step = document.summary.samplingInterval;
    return job;
}

void AddReportPage(PrintJob& job, const DataDocument& document, const ReportPageSource& source) {
    ReportPage page = ReportPageOf(document, source);
    job.reportHeading = std::move(page.heading);
    job.reportRows = std::move(page.rows);
}

} // namespace qv7
