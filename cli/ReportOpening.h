#pragma once
// The one report of a data file that a command works on (its statistics, its graph, its
// filtered table): the file checked and listed as File > Open lists it, then the report
// loaded into the application's document.

#include <string>

namespace qv7 {
struct TitleInstrument;
} // namespace qv7

namespace qv7::cli {

struct CliContext;

// kExitSuccess with report number entry (counted from 1) of path loaded, else the exit
// code with the reason told. identity, when given, receives the file's instrument with the
// seal's verdict. A report without samples is the command's own to tell.
int OpenReport(CliContext& ctx, const std::string& path, int entry,
               TitleInstrument* identity = nullptr);

} // namespace qv7::cli
