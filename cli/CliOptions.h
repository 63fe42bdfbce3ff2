#pragma once
// The command line of quorvana7-cli:
//     quorvana7-cli [--workspace DIR] [--port N | --auto-detect] [--yes|--no] COMMAND [ARGS...]

#include <optional>
#include <string>
#include <vector>

namespace qv7::cli {

struct CliOptions {
    std::string workspace = ".";
    std::optional<int> port;    // COM number; the workspace's settings when not given
    bool autoDetect = false;    // search COM1 to COM20 for a logger
    std::optional<bool> answer; // --yes / --no: the answer to every question
    // --test-pace: for the project's tests against the simulator only, never for a real
    // logger. Shortens the link's fixed waits (send spacing, pause after a start) but not
    // its reply time-outs; left out of --help on purpose.
    bool testPace = false;
    bool help = false;
    std::string command;
    std::vector<std::string> arguments;
};

struct ParseResult {
    std::optional<CliOptions> options;
    std::string error; // set when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);

} // namespace qv7::cli
