#pragma once
// What a printout holds, gathered by the window or the command line from the open
// document: the table's rows as the table shows them, its title and footer, or the
// graph page's texts and size. The pages themselves are drawn by the Qt side.

#include "analysis/CellText.h"
#include "analysis/PrintGraphSettings.h"
#include "analysis/ReportPages.h"
#include "common/TitleInstrument.h"

#include <string>
#include <vector>

namespace qv7 {

struct DataDocument;

struct PrintJob {
    std::string title;
    // The table: "Date", "Hour" and the channels' headings, and the rows as shown.
    std::vector<std::string> headings;
    const DataTableRows* rows = nullptr;
    // The footer: the compliance text when sealing is in force, and the print time.
    bool sealed = false;
    TitleInstrument instrument;
    std::string printTime;
    // The report page printed after the table; empty when there is none to print. Its
    // rows go under the one heading.
    std::string reportHeading;
    std::vector<std::string> reportRows;
    // The graph page.
    std::string start;
    std::string step; // the sampling interval text
    std::string stop;
    PrintGraphSize graphSize;
};

// The table's part of a job for the shown rows of the document: headings, footer and
// print time (local time now). identity is the instrument the title shows, if any.
PrintJob TablePrintJob(const DataDocument& document, const DataTableRows& rows,
                       const TitleInstrument* identity, std::string title);

// The report page that follows a table printout: the filter summary page while a filter
// is applied, else the summary page.
void AddReportPage(PrintJob& job, const DataDocument& document, const ReportPageSource& source);

} // namespace qv7
