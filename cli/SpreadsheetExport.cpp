/*
 * Checks the spreadsheet export options and writes the given export rows either as a workbook or
 * as CSV text. ParseSpreadsheetOptions validates the combination of options first. ExportWorkbook
 * then picks one block of rows or all of them, and ExportCsv settles the separators from the
 * locale and the options before writing. Both refuse an empty row set with a prompt message.
 */
#include "cli/SpreadsheetExport.h"

#include "analysis/AppState.h"
#include "analysis/CsvExport.h"
#include "analysis/DataDocument.h"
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
inline constexpr char kSeparatorOption[] = "--separator";
inline constexpr char kDecimalOption[] = "--decimal";

std::optional<char> OneCharacter(const std::string& text) {
    if (text.size() != 1)
        return std::nullopt;
    return text[0];
}

// The decimal point of the user's locale, as a spreadsheet program there reads numbers.
char LocaleDecimalPoint() {
    // The current name is copied before the change, since the pointer setlocale returns may be
    // overwritten by the next call; restoring it afterwards leaves the process's numeric locale as
    // it was.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "");
    const lconv* conventions = std::localeconv();
    // Falls back to '.' when the locale gives no decimal point, or one longer than a single byte.
    const char point =
        conventions && conventions->decimal_point && std::strlen(conventions->decimal_point) == 1
            ? conventions->decimal_point[0]
            : '.';
    std::setlocale(LC_NUMERIC, saved.c_str());
    return point;
}

// A filter that kept no sample leaves nothing to export, as an empty report does.
bool HasRows(CliContext& ctx, const ExportRows& rows) {
    if (rows.count() != 0)
        return true;
    ctx.prompt.message(kNoDataToExport, PromptIcon::Exclamation);
    return false;
}

} // namespace

SpreadsheetOptionsResult ParseSpreadsheetOptions(const ParsedArguments& a, bool workbook) {
    SpreadsheetOptions s;
    if (const std::string* block = a.value("--block")) {
        // Any int is accepted here; the range is checked in ExportWorkbook, where the block count
        // is known.
        s.block = ParseWholeNumber(*block, INT_MIN, INT_MAX);
        if (!s.block)
            return {std::nullopt, kBlockNeedsNumber};
    }
    s.allRows = a.has("--all");
    if (s.block && s.allRows)
        return {std::nullopt, kBlockOrAll};
    // Each of --separator and --decimal must be exactly one character: ";" passes, while ";;" and
    // the empty text fail.
    for (const char* option : {kSeparatorOption, kDecimalOption}) {
        const std::string* value = a.value(option);
        if (!value)
            continue;
        const auto c = OneCharacter(*value);
        if (!c)
            return {std::nullopt, FormatText(kOneCharacter, option)};
        (option == kSeparatorOption ? s.separator : s.decimal) = c;
    }
    // Separators belong to CSV, and --block and --all belong to the workbook; either used with the
    // wrong format is refused, naming the offending option.
    if (workbook && (s.separator || s.decimal))
        return {std::nullopt,
                FormatText(kCsvOnly, s.separator ? kSeparatorOption : kDecimalOption)};
    if (!workbook && (s.block || s.allRows))
        return {std::nullopt, FormatText(kXlsxOnly, s.block ? "--block" : "--all")};
    return {s, {}};
}

int ExportWorkbook(CliContext& ctx, const ExportRows& rows, const std::string& output,
                   const SpreadsheetOptions& s) {
    if (!HasRows(ctx, rows))
        return kExitFailed;
    const auto blocks = SpreadsheetBlocks(rows);
    RowSpan span{0, rows.count()};
    // --block counts from 1, so --block 2 takes blocks[1]; with 3 blocks, 0 or 4 is out of range.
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
    // The legend looks at every sample of the report, whatever rows go out.
    const SpreadsheetResult written = WriteSpreadsheet(
        output, rows, span, LegendOfReport(ctx.app.document.rows, rows.channelCount()));
    if (written.status != SpreadsheetStatus::Ok) {
        Complain(FormatText(kCannotWrite, output.c_str(), written.detail.c_str()));
        return kExitUsage;
    }
    return kExitSuccess;
}

int ExportCsv(CliContext& ctx, const ExportRows& rows, const std::string& output,
              const SpreadsheetOptions& s) {
    // The defaults follow the locale's decimal point, and each given option then overrides only
    // its own separator.
    CsvSeparators separators = CsvSeparatorsForDecimalPoint(LocaleDecimalPoint());
    if (s.separator)
        separators.field = *s.separator;
    if (s.decimal)
        separators.decimal = *s.decimal;
    // The pair is checked before the rows, so an unusable pair is a usage error even when there
    // would be nothing to export.
    if (!CsvSeparatorsUsable(separators)) {
        Complain(FormatText(kBadSeparators, separators.field, separators.decimal));
        return kExitUsage;
    }
    if (!HasRows(ctx, rows))
        return kExitFailed;
    const auto headings = CsvChannelHeadings(ctx.app.document);
    // A nonzero return is an error number, told through strerror.
    if (const int error = WriteBinaryFileAtomically(output, CsvText(rows, headings, separators))) {
        Complain(FormatText(kCannotWrite, output.c_str(), std::strerror(error)));
        return kExitUsage;
    }
    return kExitSuccess;
}

} // namespace qv7::cli
