#pragma once
// The workbook and CSV outputs of quorvana7-cli export: the rows the table shows (the
// filtered rows with filter options), written as "Export to Excel" and the CSV export of
// the window write them.
//
//   --xlsx OUT [--block K | --all]     --csv OUT [--separator C] [--decimal C]

#include "analysis/ExportRows.h"

#include <optional>
#include <string>

namespace qv7::cli {

struct CliContext;
struct ParsedArguments;

struct SpreadsheetOptions {
    std::optional<int> block; // 1-based block of 30000 rows
    bool allRows = false;
    std::optional<char> separator; // of the CSV fields; the locale's when not given
    std::optional<char> decimal;
};

// The options of the output chosen; the reason when they cannot go with it.
struct SpreadsheetOptionsResult {
    std::optional<SpreadsheetOptions> options;
    std::string error;
};
SpreadsheetOptionsResult ParseSpreadsheetOptions(const ParsedArguments& arguments, bool workbook);

// The rows as a workbook, or as CSV, into output; an exit code, the reason told.
int ExportWorkbook(CliContext& ctx, const ExportRows& rows, const std::string& output,
                   const SpreadsheetOptions& options);
int ExportCsv(CliContext& ctx, const ExportRows& rows, const std::string& output,
              const SpreadsheetOptions& options);

} // namespace qv7::cli
