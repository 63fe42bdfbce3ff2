/*
 * Runs the export command, which writes the rows the table shows to one file as text, workbook or
 * CSV. ParseFilteredArguments checks the command line with the filter options added. The loop over
 * kOutputs then picks the single output option and checks that format's own options, all before
 * the report is opened, so a bad command line never loads a file. OpenFilteredReport loads the
 * report into the application's document and, with filter options, runs the limit filter, whose
 * rows narrow the table before the chosen writer gets it.
 */
#include "cli/ExportCommand.h"

#include "analysis/AppState.h"
#include "analysis/ExportRows.h"
#include "analysis/TextExport.h"
#include "cli/CliCommands.h"
#include "cli/FilteredReport.h"
#include "cli/SpreadsheetExport.h"
#include "common/ConsolePrompt.h"
#include "common/Format.h"

#include <cstring>

namespace qv7::cli {

namespace {

inline constexpr char kExportUsage[] =
    "export takes FILE [--report N] [filter options] (--text OUT | --xlsx OUT [--block K | "
    "--all] | --csv OUT [--separator C] [--decimal C])";
inline constexpr char kOneOutput[] =
    "export needs exactly one of --text OUT, --xlsx OUT and --csv OUT";
// Filled with the command name, the output path and the system's text for the error number the
// write returned.
inline constexpr char kWriteFailed[] = "%s: %s: %s";
inline constexpr char kNotForText[] = "%s is not for --text";
// Options that only mean something to --xlsx or --csv; each one is refused when --text is chosen.
inline constexpr const char* kSpreadsheetOnlyOptions[] = {"--block", "--all", "--separator",
                                                          "--decimal"};

enum class ExportFormat { Text, Workbook, Csv };

struct ExportOutput {
    ExportFormat format;
    const char* option;
};
// RunExport walks this table in order to find which output option was given.
inline constexpr ExportOutput kOutputs[] = {{ExportFormat::Text, "--text"},
                                            {ExportFormat::Workbook, "--xlsx"},
                                            {ExportFormat::Csv, "--csv"}};

// "Export as formatted text" of the rows the table shows.
int ExportText(CliContext& ctx, const DataTableRows& rows, const std::string& output) {
    // FormattedText builds the whole file in memory before anything is written.
    const std::string bytes = FormattedText(rows, ctx.app.document.instrument.GetChannelCount());
    // A non-zero result is an error number, which strerror turns into text for the message.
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
    // ParseFilteredArguments overwrites this with kExitUsage, or with kExitFailed for a threshold
    // the setup dialog would refuse.
    int exitCode = kExitUsage;
    const auto parsed = ParseFilteredArguments(
        ctx, {"--all"}, {"--text", "--xlsx", "--csv", "--block", "--separator", "--decimal"},
        kExportUsage, exitCode);
    if (!parsed)
        return exitCode;
    const ExportOutput* chosen = nullptr;
    const std::string* output = nullptr;
    for (const ExportOutput& candidate : kOutputs) {
        const std::string* value = parsed->arguments.value(candidate.option);
        if (!value)
            continue;
        // A second output option clears the choice and stops the scan, so "--text a --csv b" ends
        // in the kOneOutput complaint below, just as giving none does.
        if (chosen) {
            chosen = nullptr;
            output = nullptr;
            break;
        }
        chosen = &candidate;
        output = value;
    }
    // output is non-null whenever chosen is, so it is dereferenced only after a choice; an empty
    // OUT is refused as well.
    if (!chosen || output->empty()) {
        Complain(kOneOutput);
        return kExitUsage;
    }
    SpreadsheetOptions options;
    if (chosen->format == ExportFormat::Text) {
        for (const char* option : kSpreadsheetOnlyOptions)
            if (parsed->arguments.value(option) || parsed->arguments.has(option)) {
                Complain(FormatText(kNotForText, option));
                return kExitUsage;
            }
    } else {
        const auto read =
            ParseSpreadsheetOptions(parsed->arguments, chosen->format == ExportFormat::Workbook);
        if (!read.options) {
            Complain(read.error);
            return kExitUsage;
        }
        options = *read.options;
    }

    FilteredReport report;
    if (const int code = OpenFilteredReport(ctx, parsed->arguments, parsed->filter, report))
        return code;
    const DataDocument& doc = ctx.app.document;
    DataTableRows table(doc.rows);
    // Without filter options setup is empty, and the table keeps every row of the report.
    if (report.setup)
        table.applyFilter(report.run.rows, report.run.rows.size());
    // Built for the spreadsheet writers; the text writer takes the table itself.
    const ExportRows rows(table, doc.instrument.GetChannelCount());
    switch (chosen->format) {
    case ExportFormat::Text:
        return ExportText(ctx, table, *output);
    case ExportFormat::Workbook:
        return ExportWorkbook(ctx, rows, *output, options);
    case ExportFormat::Csv:
        return ExportCsv(ctx, rows, *output, options);
    }
    return kExitUsage;
}

} // namespace qv7::cli
