#include "cli/ExportCommand.h"

#include "analysis/AppState.h"
#include "analysis/TextExport.h"
#include "cli/CliCommands.h"
#include "cli/FilteredReport.h"
#include "cli/SpreadsheetExport.h"
#include "common/ConsolePrompt.h"
#include "common/Format.h"

#include <cstring>

namespace qv7::cli {

namespace {

inline constexpr char kExportUsage[] = "export takes FILE [--report N] [filter options] --text OUT";
inline constexpr char kTextOption[] = "--text";
inline constexpr char kWriteFailed[] = "%s: %s: %s";

// "Export as formatted text" of the rows the table shows.
int ExportText(CliContext& ctx, const FilteredReport& report, const std::string& output) {
    const DataDocument& doc = ctx.app.document;
    DataTableRows rows(doc.rows);
    if (report.setup)
        rows.applyFilter(report.run.rows, report.run.rows.size());
    const std::string bytes = FormattedText(rows, doc.instrument.GetChannelCount());
    if (const int error = WriteFormattedText(output, bytes)) {
        ctx.prompt.message(kExportOpenFailed, PromptIcon::Exclamation);
        Complain(FormatText(kWriteFailed, ctx.options.command.c_str(), output.c_str(),
                            std::strerror(error)));
        return kExitUsage;
    }
    return kExitSuccess;
}

} // namespace

int RunExport(CliContext& ctx) {
    for (const std::string& word : ctx.options.arguments)
        if (word == "--xlsx" || word == "--csv")
            return RunSpreadsheetExport(ctx);
    int exitCode = kExitUsage;
    const auto parsed = ParseFilteredArguments(ctx, {}, {kTextOption}, kExportUsage, exitCode);
    if (!parsed)
        return exitCode;
    const std::string* text = parsed->arguments.value(kTextOption);
    if (!text || text->empty()) {
        Complain(kExportUsage);
        return kExitUsage;
    }
    FilteredReport report;
    if (const int code = OpenFilteredReport(ctx, parsed->arguments, parsed->filter, report))
        return code;
    return ExportText(ctx, report, *text);
}

} // namespace qv7::cli
