#pragma once
// The commands of quorvana7-cli. Each runs the same core code as the window's menu
// command of the same purpose, with the console standing in for the dialogs.

#include "cli/CliOptions.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace qv7 {
class ConsolePrompt;
struct AppState;
enum class DocumentStatus;
} // namespace qv7

namespace qv7::cli {

// Exit codes.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailed = 1; // the operation ran and failed
inline constexpr int kExitUsage = 2;  // bad command line, I/O or connection error

struct CliContext {
    const CliOptions& options;
    AppState& app;
    ConsolePrompt& prompt;
    std::FILE* out;
};

struct CliCommand {
    std::string_view name;
    std::string_view arguments;
    std::string_view summary;
    int (*run)(CliContext&);
    // Works on a file alone: the workspace's program and port settings are not read, so
    // their start-up messages do not clutter a script's output.
    bool fileOnly = false;
};

const std::vector<CliCommand>& Commands();

// The exit code of a data file that could not be listed or loaded.
int ExitOfDocument(DocumentStatus status);
void PrintUsage(std::FILE* out);

} // namespace qv7::cli
