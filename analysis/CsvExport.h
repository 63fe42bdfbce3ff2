#pragma once
// The CSV export: the shown rows for every tool that reads no workbook. A header row with
// the channels' names and units, the date as YYYY-MM-DD and the time, then one number per
// channel in the separators the reader's locale expects. A coded reading gives an empty
// cell, never a stand-in number that a tool would average in.

#include "analysis/ExportRows.h"

#include <optional>
#include <string>
#include <vector>

namespace qv7 {

struct DataDocument;

struct CsvSeparators {
    char field = ';';
    char decimal = ',';
};

// Where the decimal separator is a comma, fields are separated by ";"; elsewhere by ",".
CsvSeparators CsvSeparatorsForDecimalPoint(char decimalPoint);

// Whether the pair can be read back: two different characters, neither a quote, a digit,
// a minus sign or a line end.
bool CsvSeparatorsUsable(CsvSeparators separators);

inline constexpr char kCsvDateHeading[] = "Date";
inline constexpr char kCsvTimeHeading[] = "Time";

// "name (unit)" of a channel, or the name alone without a unit; texts of the data files
// (Windows-1252).
std::string CsvChannelHeading(const std::string& name, const std::string& unit);
// The headings of the document's channels: the data table's headings (the user's
// descriptions where given) with the units of the report's summary.
std::vector<std::string> CsvChannelHeadings(const DataDocument& document);

// The whole file, UTF-8, lines ended by CR LF as the format asks. channelHeadings holds
// one heading per channel of rows (Windows-1252 texts). A filter's separator row gives a
// row of empty cells, so the intervals stay apart.
std::string CsvText(const ExportRows& rows, const std::vector<std::string>& channelHeadings,
                    CsvSeparators separators);

} // namespace qv7
