#pragma once
// The commands of quorvana7-cli. Each runs the same core code as the window's menu
// command of the same purpose, with the console standing in for the dialogs. The
// commands live by area, each area's file holding its table; a new command is one entry
// there. The entry point only finds the command and runs it.

#include "cli/CliOptions.h"
#include "comm/CSerial.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace qv7 {
class ConsolePrompt;
struct AppState;
struct DataDocument;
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

// Every command, in the order --help lists them: the areas one after the other.
const std::vector<CliCommand>& Commands();
// The areas: the instrument link (probe, info, recording, setup, ports); the download and
// the registry it stores by; the data files; the graph picture; the service calibration.
const std::vector<CliCommand>& LinkCommands();
const std::vector<CliCommand>& DownloadCommands();
const std::vector<CliCommand>& FileCommands();
const std::vector<CliCommand>& GraphCommands();
// The analysis of a report: limit filter, report pages, export.
const std::vector<CliCommand>& AnalysisCommands();
const std::vector<CliCommand>& LockCommands();
const std::vector<CliCommand>& HandheldCommands();
const std::vector<CliCommand>& CalibrationCommands();
const std::vector<CliCommand>& PrintCommands();
const std::vector<CliCommand>& ArchiveCommands();
// Live reading and the alarm monitor.
const std::vector<CliCommand>& LiveCommands();

class CliSession;

// The period words of the archive commands ("download", "hour" ... "year") as the store
// type codes 0 to 5; -1 for any other word.
int ArchivePeriodCode(const std::string& word);
// The registered instrument's history split into a new archive of the default name, by
// the period of code, as "Split && Archive data" does; false (told) when it was not.
bool ArchiveHistoryOf(CliContext& ctx, const std::string& serial, int periodCode);

// "quorvana7-cli: text" on standard error.
void Complain(const std::string& text);
// True when the command was given no arguments; otherwise it is told so.
bool NoArguments(const CliContext& ctx);
void PrintField(std::FILE* out, const char* name, const std::string& value);
// Connects as Instrument > Connect does; the port option overrides the workspace's.
// A port that cannot be opened is followed by a line naming its device and the reason.
bool Connect(CliContext& ctx, CliSession& session);
// "COMn is DEVICE: reason" on standard error, after the message that the opening failed.
void PrintPortOpenFailure(int port, const std::string& device, SerialError error);

// Builds the workspace as the window does at start, once per run. Commands call it only
// when their arguments are known to be good, so that a usage error leaves the folder as
// it is; the file commands never call it, and read no workspace settings.
void StartWorkspace(CliContext& ctx);

// Whether path may be handed to a file command: a name that is not empty, and a regular
// file when it exists at all (a FIFO or a device would block or never end). Otherwise the
// reason goes to standard error, and the exit code is kExitUsage.
bool CheckFileArgument(const std::string& command, const std::string& path);

// Whether the program is locked, so that command (which the lock disables in the window)
// is refused; the refusal is told. Starts the workspace, where the lock's state is read.
bool RefusedWhileLocked(CliContext& ctx, std::string_view command);

// Whether the listed document holds report (or download) number entry, counted from 1;
// otherwise the range is told, naming path.
bool CheckReportNumber(const DataDocument& document, int entry, const std::string& path);

// The exit code of a data file that could not be listed or loaded.
int ExitOfDocument(DocumentStatus status);
void PrintUsage(std::FILE* out);

} // namespace qv7::cli
