/*
 * Computes the printed table's layout from font heights, page sizes and column text lengths, and
 * formats the title, footer and print-time texts with FormatText. RowsPerPage and PageCount
 * paginate the rows, and ColumnWidths feeds PrintedColumns, which picks the columns a page shows.
 */
#include "analysis/PrintLayout.h"

#include "common/Format.h"

#include <algorithm>

namespace qv7 {

namespace {

inline constexpr char kFooterPage[] = "Page : %d";
inline constexpr char kFooterCompliant[] =
    "Page : %d          *** Quorvana7@ DataFile compliant to EN12830 UserID: %s SN: %s ***";
inline constexpr char kFooterNotCompliant[] =
    "Page : %d          *** Quorvana7@ DataFile NOT COMPLIANT to EN12830 UserID: %s SN: %s ***";
inline constexpr char kPrintTime[] = "%04d/%02d/%02d  %02d:%02d:%02d";
inline constexpr char kTitleWithSpan[] = "%s SN: %s - %s%d    (%s -  %s)";
inline constexpr char kTitleFiltered[] = "%s SN: %s - %s%d    (Filtered)";
inline constexpr char kDownloadWord[] = "Download";
inline constexpr char kReportWord[] = "Report";

} // namespace

// Example: height 3000, heading 60, body 40, footer 30 give a title block of 260 and a footer
// block of 44, so (3000 - 40 - 260 - 44 - 10) / 46 = 2646 / 46 = 57 rows.
int RowsPerPage(int printableHeight, const PrintFontHeights& f) {
    const int titleBlock = 4 * f.heading + 20;
    const int footerBlock = f.footer + 4 + 10;
    const int rows = (printableHeight - f.body - titleBlock - footerBlock - 10) / (f.body + 6);
    return std::max(rows, 1);
}

// A negative row count counts as 0 and a rows-per-page below 1 as 1. Example: 100 rows at 57 per
// page give 100 / 57 + 1 = 2 pages.
int PageCount(int rowCount, int rowsPerPage) {
    return std::max(rowCount, 0) / std::max(rowsPerPage, 1) + 1;
}

// Example: an "X" 20 wide and a longest text of 10 characters give 20 * 11 = 220.
std::vector<int> ColumnWidths(int xWidth, const std::vector<std::size_t>& longestTexts) {
    std::vector<int> widths;
    for (const std::size_t longest : longestTexts)
        widths.push_back(longest == 0 ? 0 : xWidth * static_cast<int>(longest + 1));
    return widths;
}

// A column that does not fit leaves x where it was, so a narrower later column can still fit.
// Example: page width 1000 and widths 400, 400, 200 from x 300 give true, false, true.
std::vector<bool> PrintedColumns(const std::vector<int>& widths, int pageWidth) {
    std::vector<bool> printed;
    int x = kPrintMargin;
    for (const int width : widths) {
        const bool fits = x + width <= pageWidth;
        printed.push_back(fits);
        if (fits)
            x += width;
    }
    return printed;
}

// Without sealing only the page number is shown; with sealing the instrument's compliant flag
// picks the text.
std::string PrintFooterText(int page, bool sealed, const TitleInstrument& instrument) {
    if (!sealed)
        return FormatText(kFooterPage, page);
    return FormatText(instrument.compliant ? kFooterCompliant : kFooterNotCompliant, page,
                      instrument.userCode.c_str(), instrument.serialNumber.c_str());
}

std::string PrintTimeText(const std::tm& t) {
    return FormatText(kPrintTime, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                      t.tm_sec);
}

// ringData is tested before filtered: ring data always gets the "Download" title with its span,
// and a filtered report gets "(Filtered)" in place of its dates.
std::string DefaultPrintTitle(const PrintTitleInput& in) {
    std::string title;
    if (in.ringData)
        title = FormatText(kTitleWithSpan, in.model.c_str(), in.serialNumber.c_str(), kDownloadWord,
                           in.report, in.start.c_str(), in.stop.c_str());
    else if (in.filtered)
        title = FormatText(kTitleFiltered, in.model.c_str(), in.serialNumber.c_str(), kReportWord,
                           in.report);
    else
        title = FormatText(kTitleWithSpan, in.model.c_str(), in.serialNumber.c_str(), kReportWord,
                           in.report, in.start.c_str(), in.stop.c_str());
    // The cut counts bytes, so the title never passes the dialog's limit.
    if (title.size() > kPrintTitleMaxLength)
        title.resize(kPrintTitleMaxLength);
    return title;
}

} // namespace qv7
