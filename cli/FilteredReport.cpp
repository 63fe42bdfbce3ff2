/*
 * Holds the steps shared by the commands that work on a report that may be filtered.
 * ParseFilteredArguments validates the command line with the report and filter options added.
 * OpenFilteredReport loads the report into the application's document and, with filter options,
 * sets up and runs the limit filter into a FilteredReport. ReportPageSourceOf then reads that
 * FilteredReport, so it belongs after a successful OpenFilteredReport.
 */
#include "cli/FilteredReport.h"

#include "analysis/AppState.h"
#include "analysis/DataDocument.h"
#include "analysis/DataFileOpening.h"
#include "cli/ReportOpening.h"
#include "common/ConsolePrompt.h"
#include "common/Format.h"
#include "storage/CommentBlock.h"
#include "storage/DataFile.h"

namespace qv7::cli {

namespace {
inline constexpr char kNoSamples[] = "%s: report %d of %s holds no samples";
} // namespace

std::optional<FilteredArguments> ParseFilteredArguments(const CliContext& ctx,
                                                        std::vector<std::string_view> flags,
                                                        std::vector<std::string_view> valued,
                                                        const char* usage, int& exitCode) {
    // Every failure except a refused threshold exits with kExitUsage.
    exitCode = kExitUsage;
    // flags and valued are copies, so the caller's lists are left as they were.
    flags.push_back(kFilterFlagExternal);
    valued.push_back(kReportOption);
    valued.insert(valued.end(), kFilterValuedOptions.begin(), kFilterValuedOptions.end());
    const auto parsed = ParseArguments(ctx.options.arguments, {flags, valued, 1});
    if (!parsed.arguments || parsed.arguments->plain.empty()) {
        Complain(usage);
        return std::nullopt;
    }
    // Checked here so OpenFilteredReport can dereference the report number without checking it
    // again.
    if (!ReportNumber(*parsed.arguments)) {
        Complain(kReportNeedsNumber);
        return std::nullopt;
    }
    const FilterOptionsResult filter = ParseFilterOptions(*parsed.arguments);
    if (!filter.options) {
        Complain(filter.usage);
        return std::nullopt;
    }
    // A refused threshold is shown with the dialog's Stop icon and exits with kExitFailed, not
    // kExitUsage.
    if (!filter.refusal.empty()) {
        ctx.prompt.message(filter.refusal, PromptIcon::Stop);
        exitCode = kExitFailed;
        return std::nullopt;
    }
    return FilteredArguments{*parsed.arguments, *filter.options};
}

int OpenFilteredReport(CliContext& ctx, const ParsedArguments& arguments,
                       const FilterOptions& filter, FilteredReport& report) {
    // Relies on ParseFilteredArguments having ensured a file path and a valid report number.
    report.path = arguments.plain[0];
    const int entry = *ReportNumber(arguments);
    if (const int opened = OpenReport(ctx, report.path, entry, &report.identity);
        opened != kExitSuccess)
        return opened;
    const DataDocument& doc = ctx.app.document;
    if (doc.rows.empty()) {
        Complain(FormatText(kNoSamples, ctx.options.command.c_str(), entry, report.path.c_str()));
        return kExitFailed;
    }
    // Without filter options, setup and run are not touched here.
    if (!filter.given())
        return kExitSuccess;
    std::string refusal;
    // The layout comes from the instrument kind, which decides whether --ext is allowed.
    report.setup = SetupOfFilterOptions(filter, doc.instrument.GetKind(), refusal);
    if (!report.setup) {
        ctx.prompt.message(refusal, PromptIcon::Stop);
        return kExitFailed;
    }
    // The filter runs over every row of the report, using its sampling interval.
    report.run = RunLimitFilter(doc.rows, doc.summary.samplingInterval, doc.instrument.GetKind(),
                                *report.setup);
    return kExitSuccess;
}

std::optional<ReportPageSource> ReportPageSourceOf(CliContext& ctx, const FilteredReport& report,
                                                   double activationEnergy) {
    ReportPageSource source;
    source.activationEnergy = activationEnergy;
    if (report.setup) {
        // source keeps pointers into report, so report must outlive it.
        source.filterSetup = &*report.setup;
        source.filterRun = &report.run;
        return source;
    }
    const FileComments comments = ReadComments(report.path, ctx.prompt);
    if (!comments.opened)
        return std::nullopt;
    source.comment = comments.comment;
    // The identity's location is taken only when it is a sealable one.
    if (IsSealableLocation(report.identity.location))
        source.location = report.identity.location;
    return source;
}

} // namespace qv7::cli
