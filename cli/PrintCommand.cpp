/*
 * Turns a parsed print command line into PrintArguments, builds a PrintJob from the opened report,
 * and hands it to the picture module to draw as PDF. RunPrint parses with the filter options,
 * validates through PrintArgumentsOf, and opens the report, filtered when a filter is given, into
 * the application's document. The table pages come from the document rows, narrowed by the
 * filter's rows when a setup exists. It then adds either the graph page, sized from the workspace
 * settings, or the report page, and the module's bytes go into a string that FinishPicture writes
 * to the output.
 */
#include "cli/PrintCommand.h"

#include "analysis/AppState.h"
#include "analysis/DataDocument.h"
#include "analysis/DataFileOpening.h"
#include "analysis/PrintGraphSettings.h"
#include "analysis/PrintJob.h"
#include "analysis/PrintLayout.h"
#include "analysis/ReportGraphInput.h"
#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/FilteredReport.h"
#include "cli/GraphCommand.h"
#include "cli/GraphImageModule.h"
#include "common/AtomicFile.h"
#include "common/Codepage.h"
#include "common/ConsolePrompt.h"
#include "common/Format.h"
#include "common/WorkspaceNames.h"

#include <cstring>
#include <filesystem>

namespace qv7::cli {

namespace {

inline constexpr char kPrintUsage[] =
    "print takes FILE [--report N] [--graph] [--title T] [filter options] "
    "[--activation-energy KJ] -o OUT.pdf";
inline constexpr char kPrintNeedsOutput[] = "print needs -o OUT.pdf, the printout's file";
inline constexpr char kTitleTooLong[] = "--title takes at most %zu characters";
inline constexpr char kGraphUnfiltered[] =
    "--graph prints the whole report: filter options are for the table";
inline constexpr char kPdfNotMade[] = "the printout could not be made as PDF";

} // namespace

// Checks run in a fixed order and stop at the first failure, returning its message: the report
// number, the file, --graph with filters, the title length, the activation energy, then -o. Only
// the first plain word is taken as the file.
PrintArgumentsResult PrintArgumentsOf(const ParsedArguments& a, bool filtered) {
    PrintArguments p;
    const auto report = ReportNumber(a);
    if (!report)
        return {std::nullopt, kReportNeedsNumber};
    p.report = *report;
    if (a.plain.empty())
        return {std::nullopt, kPrintUsage};
    p.file = a.plain[0];
    p.graph = a.has("--graph");
    // "Filter Apply" works on the table only; the graph page always shows every sample.
    if (p.graph && filtered)
        return {std::nullopt, kGraphUnfiltered};
    if (const std::string* title = a.value("--title")) {
        // Typed in the terminal's UTF-8; the printout's texts are the program's own.
        p.title = Utf8ToCp1252(*title);
        // The length is counted after the conversion, in single-byte CP1252 characters: "é" is two
        // bytes when typed in UTF-8 but counts as one.
        if (p.title->size() > kPrintTitleMaxLength)
            return {std::nullopt, FormatText(kTitleTooLong, kPrintTitleMaxLength)};
    }
    const auto energy = ActivationEnergy(a);
    if (!energy)
        return {std::nullopt, kEnergyNeedsNumber};
    p.activationEnergy = *energy;
    if (const std::string* output = a.value("-o"))
        p.output = *output;
    if (p.output.empty())
        return {std::nullopt, kPrintNeedsOutput};
    return {p, {}};
}

int RunPrint(CliContext& ctx) {
    int exitCode = kExitUsage;
    const auto parsed = ParseFilteredArguments(
        ctx, {"--graph"}, {"--title", "-o", kActivationEnergyOption}, kPrintUsage, exitCode);
    if (!parsed)
        return exitCode;
    // filter.given() tells whether any filter option was typed, which PrintArgumentsOf uses to
    // refuse --graph.
    const auto read = PrintArgumentsOf(parsed->arguments, parsed->filter.given());
    if (!read.arguments) {
        Complain(read.error);
        return kExitUsage;
    }
    const PrintArguments& p = *read.arguments;
    FilteredReport report;
    if (const int code = OpenFilteredReport(ctx, parsed->arguments, parsed->filter, report))
        return code;
    const DataDocument& doc = ctx.app.document;

    const std::string title =
        p.title ? *p.title
                : DefaultPrintTitle({doc.modelName, report.identity.serialNumber, p.report,
                                     doc.summary.start, doc.summary.stop,
                                     doc.kind == FileKind::History, report.setup.has_value()});
    // Without a filter setup the table keeps every row of the document.
    DataTableRows rows(doc.rows);
    if (report.setup)
        rows.applyFilter(report.run.rows, report.run.rows.size());
    PrintJob job = TablePrintJob(doc, rows, &report.identity, title);
    std::optional<ReportGraphInput> graph;
    if (p.graph) {
        // The size the window's "Print Graph Setting..." stored in the workspace.
        job.graphSize = ReadPrintGraphSize((std::filesystem::path(ctx.options.workspace) /
                                            names::kProgramSettingsFile)
                                               .string())
                            .size;
        graph = ReportGraphInputFor(doc, -1, report.identity);
    } else {
        const auto source = ReportPageSourceOf(ctx, report, p.activationEnergy);
        if (!source)
            return kExitUsage;
        AddReportPage(job, doc, *source);
    }

    // Without the module's entry no PDF can be drawn, so the command ends with kExitUsage.
    const auto print =
        reinterpret_cast<Qv7PrintPdfEntry>(LoadPictureModuleEntry(kPrintPdfEntryName));
    if (!print)
        return kExitUsage;
    std::string pdf;
    // The request carries the sizes of PrintJob and ReportGraphInput alongside their pointers; the
    // graph pointer is null when the table and report page are printed.
    const Qv7PrintPdfRequest request{
        kPrintPdfInterface,        sizeof(PrintJob),   &job, sizeof(ReportGraphInput),
        graph ? &*graph : nullptr, AppendPictureBytes, &pdf};
    return FinishPicture(print(&request), pdf, p.output, kPdfNotMade);
}

const std::vector<CliCommand>& PrintCommands() {
    static const std::vector<CliCommand> commands = {
        {"print",
         "FILE [--report N] [--graph] [--title T] [filter options] [--activation-energy KJ] "
         "-o OUT.pdf",
         "print a report's table page by page (title, headings, footer with the compliance "
         "text and print time) and its report page (the filtered table and the filter's page "
         "with filter options), or its graph page, as a PDF",
         RunPrint},
    };
    return commands;
}

} // namespace qv7::cli
