#pragma once
// export FILE [--report N] [filter options] OUTPUT-OPTION OUT: the rows the table shows
// (the filtered rows with filter options) written in the format the output option names.

namespace qv7::cli {

struct CliContext;

int RunExport(CliContext& ctx);

} // namespace qv7::cli
