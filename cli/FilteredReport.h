#pragma once
// The report a command of the analysis works on: the file listed with its checks as
// File > Open lists it, the report loaded and, with filter options, the filter set up and
// applied as "Filter setup..." and "Filter Apply" do.

#include "analysis/LimitFilter.h"
#include "analysis/ReportPages.h"
#include "cli/CliCommands.h"
#include "cli/FilterOptions.h"
#include "common/TitleInstrument.h"

#include <optional>
#include <string>

namespace qv7::cli {

struct FilteredReport {
    std::string path;
    TitleInstrument identity;
    std::optional<LimitFilterSetup> setup; // with filter options
    LimitFilterRun run;                    // of the setup
};

// kExitSuccess with the report loaded into the application's document, else the exit
// code, the reason told. A setup the dialog would refuse is told in its words.
int OpenFilteredReport(CliContext& ctx, const ParsedArguments& arguments,
                       const FilterOptions& filter, FilteredReport& report);

// What the page after the table is made of: the filter's setup and run with filter
// options, else the file's comment and registered location. Empty when the comment
// cannot be read, which is told.
std::optional<ReportPageSource> ReportPageSourceOf(CliContext& ctx, const FilteredReport& report,
                                                   double activationEnergy);

// The command's arguments with the filter options besides the command's own; usage is
// the command's usage line. Empty when they are bad, which is told.
struct FilteredArguments {
    ParsedArguments arguments;
    FilterOptions filter;
};
std::optional<FilteredArguments> ParseFilteredArguments(const CliContext& ctx,
                                                        std::vector<std::string_view> flags,
                                                        std::vector<std::string_view> valued,
                                                        const char* usage, int& exitCode);

} // namespace qv7::cli
