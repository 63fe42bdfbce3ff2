#include "cli/SpreadsheetExport.h"

#include "analysis/AppState.h"
#include "analysis/CellText.h"
#include "analysis/CsvExport.h"
#include "analysis/DataDocument.h"
#include "analysis/DataFileOpening.h"
#include "analysis/ExportTexts.h"
#include "analysis/SpreadsheetExport.h"
#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "common/AtomicFile.h"
#include "common/ConsolePrompt.h"
#include "common/Format.h"

#include <climits>
#include <clocale>
#include <cstring>

namespace qv7::cli {

namespace {

inline constexpr char kExportUsage[] =
    "export takes FILE [--report N] --xlsx OUT [--block K | --all], or FILE [--report N] "
    "--csv OUT [--separator C] [--decimal C]";
inline constexpr char kOneOutput[] = "export needs exactly one of --xlsx OUT and --csv OUT";
inline constexpr char kBlockNeedsNumber[] = "--block needs a number";
inline constexpr char kBlockOrAll[] = "--block and --all exclude each other";
inline constexpr char kOneCharacter[] = "%s needs one character";
inline constexpr char kXlsxOnly[] = "%s is for --xlsx only";
inline constexpr char kCsvOnly[] = "%s is for --csv only";
inline constexpr char kChooseBlock[] = "give --block K (1 to %zu) or --all";
inline constexpr char kBlockOutOfRange[] = "block %d is out of range: the report has %zu blocks";
inline constexpr char kBadSeparators[] =
    "the field separator '%c' and the decimal separator '%c' cannot be read back apart";
inline constexpr char kCannotWrite[] = "cannot write %s: %s";

std::optional<char> OneCharacter(const std::string& text) {
    if (text.size() != 1)
        return std::nullopt;
    return text[0];
}

// The report is loaded as File > Open and a click on the report list load it.
int LoadReport(CliContext& ctx, const std::string& path, int report) {
    if (!CheckFileArgument(ctx.options.command, path))
        return kExitUsage;
    DataDocument& doc = ctx.app.document;
    const CheckedDataFile opened = ListCheckedDataFile(doc, path, ctx.prompt);
    if (opened.status != DocumentStatus::Ok)
        return ExitOfDocument(opened.status);
    ctx.app.openFilePath = path;
    if (!CheckReportNumber(doc, report, path))
        return kExitUsage;
    const DocumentStatus loaded = LoadEntry(doc, report, ctx.prompt);
    if (loaded != DocumentStatus::Ok)
        return ExitOfDocument(loaded);
    if (doc.rows.empty()) {
        ctx.prompt.message(kNoDataToExport, PromptIcon::Exclamation);
        return kExitFailed;
    }
    return kExitSuccess;
}

// The decimal point of the user's locale, as a spreadsheet program there reads numbers.
char LocaleDecimalPoint() {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "");
    const lconv* conventions = std::localeconv();
    const char point =
        conventions && conventions->decimal_point && std::strlen(conventions->decimal_point) == 1
            ? conventions->decimal_point[0]
            : '.';
    std::setlocale(LC_NUMERIC, saved.c_str());
    return point;
}

} // namespace

SpreadsheetArgumentsResult ParseSpreadsheetArguments(const std::vector<std::string>& args) {
    const auto parsed = ParseArguments(
        args,
        {{"--all"}, {kReportOption, "--xlsx", "--csv", "--block", "--separator", "--decimal"}, 1});
    if (!parsed.arguments) {
        if (parsed.error.word == kReportOption)
            return {std::nullopt, kReportNeedsNumber};
        if (parsed.error.word == "--block")
            return {std::nullopt, kBlockNeedsNumber};
        return {std::nullopt, kExportUsage};
    }
    const ParsedArguments& a = *parsed.arguments;
    SpreadsheetArguments s;
    const auto report = ReportNumber(a);
    if (!report)
        return {std::nullopt, kReportNeedsNumber};
    s.report = *report;
    if (a.plain.empty())
        return {std::nullopt, kExportUsage};
    s.file = a.plain[0];
    const std::string* xlsx = a.value("--xlsx");
    const std::string* csv = a.value("--csv");
    if ((xlsx == nullptr) == (csv == nullptr))
        return {std::nullopt, kOneOutput};
    if (xlsx)
        s.xlsx = *xlsx;
    else
        s.csv = *csv;
    if (const std::string* block = a.value("--block")) {
        s.block = ParseWholeNumber(*block, INT_MIN, INT_MAX);
        if (!s.block)
            return {std::nullopt, kBlockNeedsNumber};
    }
    s.allRows = a.has("--all");
    if (s.block && s.allRows)
        return {std::nullopt, kBlockOrAll};
    for (const char* option : {"--separator", "--decimal"}) {
        const std::string* value = a.value(option);
        if (!value)
            continue;
        const auto c = OneCharacter(*value);
        if (!c)
            return {std::nullopt, FormatText(kOneCharacter, option)};
        (std::strcmp(option, "--separator") == 0 ? s.separator : s.decimal) = c;
    }
    if (xlsx && (s.separator || s.decimal))
        return {std::nullopt, FormatText(kCsvOnly, s.separator ? "--separator" : "--decimal")};
    if (csv && (s.block || s.allRows))
        return {std::nullopt, FormatText(kXlsxOnly, s.block ? "--block" : "--all")};
    return {s, {}};
}

int ExportWorkbook(CliContext& ctx, const SpreadsheetArguments& s) {
    const DataDocument& doc = ctx.app.document;
    const DataTableRows table(doc.rows);
    const ExportRows rows(table, doc.instrument.GetChannelCount());
    const auto blocks = SpreadsheetBlocks(rows);
    RowSpan span{0, rows.count()};
    if (s.block) {
        if (*s.block < 1 || static_cast<std::size_t>(*s.block) > blocks.size()) {
            Complain(FormatText(kBlockOutOfRange, *s.block, blocks.size()));
            return kExitUsage;
        }
        span = blocks[*s.block - 1].rows;
    } else if (!s.allRows && blocks.size() > 1) {
        ctx.prompt.message(kExcelBlockNeeded, PromptIcon::Exclamation);
        Complain(FormatText(kChooseBlock, blocks.size()));
        return kExitUsage;
    }
    const SpreadsheetResult written =
        WriteSpreadsheet(s.xlsx, rows, span, LegendOfReport(doc.rows, rows.channelCount()));
    if (written.status != SpreadsheetStatus::Ok) {
        Complain(FormatText(kCannotWrite, s.xlsx.c_str(), written.detail.c_str()));
        return kExitUsage;
    }
    return kExitSuccess;
}

int ExportCsv(CliContext& ctx, const SpreadsheetArguments& s) {
    CsvSeparators separators = CsvSeparatorsForDecimalPoint(LocaleDecimalPoint());
    if (s.separator)
        separators.field = *s.separator;
    if (s.decimal)
        separators.decimal = *s.decimal;
    if (!CsvSeparatorsUsable(separators)) {
        Complain(FormatText(kBadSeparators, separators.field, separators.decimal));
        return kExitUsage;
    }
    const DataDocument& doc = ctx.app.document;
    const DataTableRows table(doc.rows);
    const ExportRows rows(table, doc.instrument.GetChannelCount());
    const auto headings = CsvChannelHeadings(doc);
    if (const int error = WriteBinaryFileAtomically(s.csv, CsvText(rows, headings, separators))) {
        Complain(FormatText(kCannotWrite, s.csv.c_str(), std::strerror(error)));
        return kExitUsage;
    }
    return kExitSuccess;
}

int RunSpreadsheetExport(CliContext& ctx) {
    const auto parsed = ParseSpreadsheetArguments(ctx.options.arguments);
    if (!parsed.arguments) {
        Complain(parsed.error);
        return kExitUsage;
    }
    const SpreadsheetArguments& s = *parsed.arguments;
    if (const int loaded = LoadReport(ctx, s.file, s.report); loaded != kExitSuccess)
        return loaded;
    return s.xlsx.empty() ? ExportCsv(ctx, s) : ExportWorkbook(ctx, s);
}

} // namespace qv7::cli
