#pragma once
// "Copy to Clipboard" in table mode: the whole data table as plain text that pastes into
// a spreadsheet or an editor in aligned columns.

#include <string>

namespace qv7 {

class DataTableRows;

// Every cell padded with blanks to at least this width, so the columns line up in an
// editor too.
inline constexpr std::size_t kClipboardCellWidth = 12;

// Every row of the table, always five columns (date, time, three channels), each cell
// padded and followed by a tab, each row ended by "\r\n".
std::string ClipboardText(const DataTableRows& table);

} // namespace qv7
