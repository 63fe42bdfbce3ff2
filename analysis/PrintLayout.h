#pragma once
// The printed table's page layout, in printer units: how many rows fit a page, how many
// pages a table takes, how wide each column is and which columns fit the paper, and the
// texts of the title and the footer. Pure arithmetic, shared by the window's printout
// and the command line's PDF.

#include "common/TitleInstrument.h"

#include <ctime>
#include <string>
#include <vector>

namespace qv7 {

// Left and right margins of every printed line.
inline constexpr int kPrintMargin = 300;

struct PrintFontHeights {
    int heading = 0; // the title's font
    int body = 0;    // column headings and rows
    int footer = 0;
};

// (printable height - body - title block - footer block - 10) / (body + 6); the title
// block is 4 headings + 20, the footer block footer + 4 + 10. At least 1, so that a tiny
// page still advances.
int RowsPerPage(int printableHeight, const PrintFontHeights& fonts);

// rowCount / rowsPerPage + 1: a row count that is an exact multiple ends with a page
// without rows, as the program has always printed.
int PageCount(int rowCount, int rowsPerPage);

// Each column: the width of "X" times (the characters of its longest text, heading
// included, + 1); a column whose texts are all empty stays 0 wide.
std::vector<int> ColumnWidths(int xWidth, const std::vector<std::size_t>& longestTexts);

// Whether each column is printed: columns are laid from the left margin, and one that
// would pass the page's right edge is left out rather than wrapped.
std::vector<bool> PrintedColumns(const std::vector<int>& widths, int pageWidth);

// "Page : %d", or with sealing in force the compliance text with the user identifier and
// the serial number.
std::string PrintFooterText(int page, bool sealed, const TitleInstrument& instrument);

// "%04d/%02d/%02d  %02d:%02d:%02d" of the local time.
std::string PrintTimeText(const std::tm& local);

// The title proposed for the printout.
struct PrintTitleInput {
    std::string model;
    std::string serialNumber;
    int report = 0;
    std::string start;
    std::string stop;
    bool ringData = false;
    bool filtered = false;
};
std::string DefaultPrintTitle(const PrintTitleInput& input);

// The most characters of a title, as the title dialog takes it.
inline constexpr std::size_t kPrintTitleMaxLength = 255;

} // namespace qv7
