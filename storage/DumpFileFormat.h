#pragma once
// The text of a data file of a normal-memory download: its header (the header line that
// names the instrument, and the column titles of its model), the heading of each report,
// the sample lines and the end of a report. Every data, history and archive file starts
// with the same header line, so the files and seal code take it from here too.
//
// The texts are as the program writes them, with "\r\n" line ends: text-mode writing
// (common/TextStream.h) stores each of them as CR CR LF.

#include "storage/SampleCodec.h"

#include <string>
#include <string_view>

namespace qv7 {

// Model name, serial number, user code and location. The eleven trailing asterisks mark
// a file written by version 2.5 or later.
inline constexpr char kHeaderLineFormat[] =
    "********** Quorvana7 %s   matr:%s  Instr ID:%s Location:%s***********";

// Column titles, by model type.
inline constexpr char kColumnTitlesTemperatureHumidity[] = "  DATE      TIME    TEMP   REL HUMID";
inline constexpr char kColumnTitlesTwoTemperatures[] = "  DATE      TIME    T INT  T EXT    ";
inline constexpr char kColumnTitlesThreeChannels[] = "  DATE      TIME    T INT  REL HUMID   T EXT";

inline constexpr char kLineEnd[] = "\r\n";
inline constexpr char kReportLineFormat[] = "Report%d\r\n";
inline constexpr char kReportSeparatorLine[] = "---------------------------------\r\n";
// Two empty lines after the last sample of a report.
inline constexpr char kReportEnd[] = "\r\n\r\n";
// Between the fields of a sample line.
inline constexpr char kFieldSeparator = ';';

// The header line with its four texts, without a line end.
std::string FormatHeaderLine(std::string_view model, std::string_view serialNumber,
                             std::string_view userCode, std::string_view location);

// The column titles of a model type; nullptr for a type that has none (2, or unknown).
const char* ColumnTitles(int modelType);

struct DumpFileIdentity {
    int modelType = 0;
    std::string model;
    std::string serialNumber;
    std::string userCode;
    std::string location;
};

// The header of a dump file: the header line, two empty lines, the column titles and an
// empty line. Empty for a model type without column titles.
std::string DumpFileHeader(const DumpFileIdentity& identity);

// "Report%d" and the separator line.
std::string ReportHeading(int reportNumber);

// One sample line: the time stamp, then per column of the set ";" and either the value
// text, a blank and the unit, or "---- --" for a column that was not recorded.
// values holds the texts of the recorded columns only, in column order.
std::string SampleLine(SampleTime time, const ChannelSet& set, const std::string values[]);
// SampleLine appended to out, without a string of its own for each line.
void AppendSampleLine(std::string& out, SampleTime time, const ChannelSet& set,
                      const std::string values[]);

// The sample lines of a dump file's text: the lines that begin with a digit (their date).
long CountSampleLines(std::string_view text);

} // namespace qv7
