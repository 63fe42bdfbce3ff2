#pragma once
// quorvana7-cli export FILE [--report N] --xlsx OUT [--block K | --all]
//                              | --csv OUT [--separator C] [--decimal C]
// The shown rows of a report as a workbook or as CSV, as "Export to Excel" and the CSV
// export of the window write them.

#include <optional>
#include <string>
#include <vector>

namespace qv7::cli {

struct CliContext;

struct SpreadsheetArguments {
    std::string file;
    int report = 1;
    std::string xlsx; // one of xlsx and csv is set
    std::string csv;
    std::optional<int> block; // 1-based block of 30000 rows
    bool allRows = false;
    std::optional<char> separator; // of the CSV fields; the locale's when not given
    std::optional<char> decimal;
};

struct SpreadsheetArgumentsResult {
    std::optional<SpreadsheetArguments> arguments;
    std::string error; // set when arguments is empty
};

SpreadsheetArgumentsResult ParseSpreadsheetArguments(const std::vector<std::string>& args);

// The workbook of the loaded report; CSV likewise.
int ExportWorkbook(CliContext& ctx, const SpreadsheetArguments& arguments);
int ExportCsv(CliContext& ctx, const SpreadsheetArguments& arguments);

// export with --xlsx or --csv, without filter options.
int RunSpreadsheetExport(CliContext& ctx);

} // namespace qv7::cli
