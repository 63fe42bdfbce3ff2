#pragma once
// The messages of the data document's operations, as the user reads them.

namespace qv7 {

inline constexpr char kErrOpenDumpFile[] = "Error : unable to open Dump File";
inline constexpr char kErrNoDataFound[] = "No data found";
inline constexpr char kErrOpenSelectedFile[] = "Error : unable to open selected file.";
inline constexpr char kErrReportNotFound[] = "Error : report not found.";
inline constexpr char kWarnErrorDetected[] = "WARNING: Error detected.";
// A line that begins like a sample but is cut or garbled (a truncated copy of a file):
// it is left out of the table and the statistics.
inline constexpr char kWarnDamagedLinesFormat[] =
    "WARNING: %d damaged sample line(s) skipped. The file may be truncated.";

} // namespace qv7
