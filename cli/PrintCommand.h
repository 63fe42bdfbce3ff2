#pragma once
// quorvana7-cli print FILE [--report N] [--graph] [--title T] -o OUT.pdf: the printout of
// a report as the window prints it (the table page by page with its footer, or the graph
// page), as a PDF drawn by the picture module, so that a nightly job needs no display.

#include <optional>
#include <string>
#include <vector>

namespace qv7::cli {

struct CliContext;

struct PrintArguments {
    std::string file;
    int report = 1;
    bool graph = false;
    std::optional<std::string> title; // the default title when not given
    std::string output;
};

struct PrintArgumentsResult {
    std::optional<PrintArguments> arguments;
    std::string error; // set when arguments is empty
};

PrintArgumentsResult ParsePrintArguments(const std::vector<std::string>& args);

int RunPrint(CliContext& ctx);

} // namespace qv7::cli
