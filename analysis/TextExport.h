#pragma once
// "Export as formatted text": the rows the data table shows, as ";"-separated numbers a
// spreadsheet or a script reads without the units: the date, the time and one field per
// channel, each field followed by ";", each line by CR LF.

#include "analysis/CellText.h"

#include <string>

namespace qv7 {

inline constexpr char kExportTextExtension[] = "txt";
inline constexpr char kExportTextFilter[] = "Text Files (*.txt)|*.txt||";
inline constexpr char kExportOpenFailed[] = "Error : Unable to open selected file .";

// The bytes of the export of what rows shows (the filtered rows while a filter is
// applied), for an instrument of channelCount channels.
std::string FormattedText(const DataTableRows& rows, int channelCount);

// The file name offered: the model name without blanks, then "_1".
std::string ExportDefaultName(const std::string& modelName);

// Writes the export to path, replacing an earlier file only once the whole text is
// written. 0, or the errno of the failure.
int WriteFormattedText(const std::string& path, const std::string& bytes);

} // namespace qv7
