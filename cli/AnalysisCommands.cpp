// The commands of the analysis: the limit filter's result and rows, the report pages,
// and the export of what the table shows. They read no workspace and need no logger.

#include "analysis/AppState.h"
#include "analysis/FilterResultText.h"
#include "analysis/ReportPages.h"
#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/ExportCommand.h"
#include "cli/FilteredReport.h"
#include "common/Codepage.h"
#include "common/ConsolePrompt.h"

#include <cstdio>

namespace qv7::cli {

namespace {

inline constexpr char kFilterUsage[] =
    "filter takes FILE [--report N] [--temp high|low|high,low|window] [--temp-high X] "
    "[--temp-low X] [--ext] [--rh high|low|high,low|window] [--rh-high X] [--rh-low X] [--rows]";
inline constexpr char kFilterNeedsGroup[] = "filter needs --temp or --rh";
inline constexpr char kSummaryUsage[] =
    "summary takes FILE [--report N] [filter options] [--activation-energy KJ]";

// Report texts are held in code page 1252; each is converted to UTF-8 and printed to out as a line
// of its own.
void PrintLine(std::FILE* out, const std::string& text) {
    std::fprintf(out, "%s\n", Cp1252ToUtf8(text).c_str());
}

int RunFilter(CliContext& ctx) {
    // Starts as the usage code; ParseFilteredArguments may set another, and whatever it holds is
    // returned when parsing gives no result.
    int exitCode = kExitUsage;
    const auto parsed = ParseFilteredArguments(ctx, {"--rows"}, {}, kFilterUsage, exitCode);
    if (!parsed)
        return exitCode;
    // Parsing can succeed with no --temp or --rh group at all, which leaves the filter nothing to
    // measure, so that case is a usage error too.
    if (!parsed->filter.given()) {
        Complain(kFilterNeedsGroup);
        return kExitUsage;
    }
    FilteredReport report;
    // A nonzero code from opening is returned as it stands; zero means report now holds the
    // filtered run and its setup.
    if (const int code = OpenFilteredReport(ctx, parsed->arguments, parsed->filter, report))
        return code;
    // The document's channel count sets the columns: with two channels each --rows line reads
    // date;time;first;second.
    const int channels = ctx.app.document.instrument.GetChannelCount();
    if (parsed->arguments.has("--rows")) {
        for (const CDataItem& row : report.run.rows) {
            std::string line = row.date + ";" + row.time;
            for (int c = 0; c < channels; ++c)
                line += ";" + FilterChannelText(row, c);
            PrintLine(ctx.out, line);
        }
        return kExitSuccess;
    }
    // Without --rows the summary form prints one line naming the selection for the instrument's
    // kind, then the result rows.
    PrintLine(ctx.out, FilterSelectionText(*report.setup, ctx.app.document.instrument.GetKind()));
    for (const auto& row : FilterResultRows(report.run))
        PrintLine(ctx.out, row);
    return kExitSuccess;
}

int RunSummary(CliContext& ctx) {
    int exitCode = kExitUsage;
    const auto parsed =
        ParseFilteredArguments(ctx, {}, {kActivationEnergyOption}, kSummaryUsage, exitCode);
    if (!parsed)
        return exitCode;
    // When no energy value comes back the complaint is kEnergyNeedsNumber, and this is checked
    // before any file is opened.
    const auto energy = ActivationEnergy(parsed->arguments);
    if (!energy) {
        Complain(kEnergyNeedsNumber);
        return kExitUsage;
    }
    FilteredReport report;
    if (const int code = OpenFilteredReport(ctx, parsed->arguments, parsed->filter, report))
        return code;
    // The page source depends on the report, its filter and the energy; with none there is no
    // page, and the exit is the usage code.
    const auto source = ReportPageSourceOf(ctx, report, *energy);
    if (!source)
        return kExitUsage;
    const ReportPage page = ReportPageOf(ctx.app.document, *source);
    PrintLine(ctx.out, page.heading);
    for (const auto& row : page.rows)
        PrintLine(ctx.out, row);
    return kExitSuccess;
}

} // namespace

// Built once on first call; each entry pairs a command word with its argument text, its
// description and the function that runs it.
const std::vector<CliCommand>& AnalysisCommands() {
    static const std::vector<CliCommand> commands = {
        {"filter", "FILE [--report N] [filter options] [--rows]",
         "how long and how often a channel was out of (or inside) its limits", RunFilter},
        {"summary", "FILE [--report N] [filter options] [--activation-energy KJ]",
         "print the report's summary page (with each temperature channel's mean kinetic "
         "temperature), or the filter's with filter options",
         RunSummary},
        {"export",
         "FILE [--report N] [filter options] (--text OUT | --xlsx OUT [--block K | --all] | "
         "--csv OUT [--separator C] [--decimal C])",
         "write the rows the table shows (the filtered rows with filter options) as formatted "
         "text, an .xlsx workbook (blocks of 30000 rows, or --all) or CSV (separators of the "
         "locale unless given)",
         RunExport},
    };
    return commands;
}

} // namespace qv7::cli
