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
    bool workspaceStarted = false;
};

struct CliCommand {
    std::string_view name;
    std::string_view arguments;
    std::string_view summary;
    int (*run)(CliContext&);
};

const std::vector<CliCommand>& Commands();

// Builds the workspace as the window does at start, once per run. Commands call it only
// when their arguments are known to be good, so that a usage error leaves the folder as
// it is; the file commands never call it, and read no workspace settings.
void StartWorkspace(CliContext& ctx);

// Whether path may be handed to a file command: a name that is not empty, and a regular
// file when it exists at all (a FIFO or a device would block or never end). Otherwise the
// reason goes to standard error, and the exit code is kExitUsage.
bool CheckFileArgument(const std::string& command, const std::string& path);

// The exit code of a data file that could not be listed or loaded.
int ExitOfDocument(DocumentStatus status);
void PrintUsage(std::FILE* out);

} // namespace qv7::cli
