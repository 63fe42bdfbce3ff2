#pragma once
// quorvana7-cli print FILE [--report N] [--graph] [--title T] [filter options]
//                      [--activation-energy KJ] -o OUT.pdf
// The printout of a report as the window prints it (the table page by page with its
// footer, then the report page; or the graph page), as a PDF drawn by the picture module,
// so that a nightly job needs no display. With filter options the table is the filtered
// one and the report page the filter's.

#include <optional>
#include <string>
#include <vector>

namespace qv7::cli {

struct CliContext;
struct ParsedArguments;

struct PrintArguments {
    std::string file;
    int report = 1;
    bool graph = false;
    std::optional<std::string> title; // the default title when not given
    std::string output;
    double activationEnergy = 0;
};

struct PrintArgumentsResult {
    std::optional<PrintArguments> arguments;
    std::string error; // set when arguments is empty
};

// The print options of a parsed command line; filtered tells whether filter options
// were given.
PrintArgumentsResult PrintArgumentsOf(const ParsedArguments& arguments, bool filtered);

int RunPrint(CliContext& ctx);

} // namespace qv7::cli
