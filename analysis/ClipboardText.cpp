/*
 * Writes every row of the data table as tab-separated, blank-padded text, using the same cell
 * texts the table shows.
 */
#include "analysis/ClipboardText.h"

#include "analysis/CellText.h"

namespace qv7 {

std::string ClipboardText(const DataTableRows& table) {
    std::string text;
    const std::size_t rows = table.rowCount();
    text.reserve(rows * (kDataTableColumnCount * (kClipboardCellWidth + 1) + 2));
    for (std::size_t row = 0; row < rows; ++row) {
        for (int column = 0; column < kDataTableColumnCount; ++column) {
            const std::string_view cell = table.cellText(row, column);
            text += cell;
            // A cell longer than the width is kept whole, so its column no longer lines up.
            if (cell.size() < kClipboardCellWidth)
                text.append(kClipboardCellWidth - cell.size(), ' ');
            text += '\t';
        }
        text += "\r\n";
    }
    return text;
}

} // namespace qv7
