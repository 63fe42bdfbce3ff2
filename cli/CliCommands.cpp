/*
 * Helpers shared by the command areas: error output, a start of the workspace done once, checks on
 * file, lock and report-number arguments, connecting, and the command list with the help text.
 * CliContext carries workspaceStarted, so StartWorkspace, RefusedWhileLocked and Connect can each
 * start the workspace without doing it twice. Commands() joins the area tables once, and
 * PrintUsage lists them in that order.
 */
#include "cli/CliCommands.h"

#include "analysis/AppState.h"
#include "analysis/DataDocument.h"
#include "cli/CliSession.h"
#include "comm/LinkPace.h"
#include "comm/SerialErrorText.h"
#include "common/Codepage.h"
#include "common/ConsolePrompt.h"
#include "common/Format.h"

#include <cstdio>
#include <sys/stat.h>

namespace qv7::cli {

namespace {
inline constexpr char kEmptyFileName[] = "%s: the file name is empty";
inline constexpr char kNotRegularFile[] =
    "%s: %s is not a regular file (a folder, a FIFO or a device) and is not read";
inline constexpr char kReportOutOfRange[] = "report %d is out of range: %s holds %d %s";
inline constexpr char kLockedRefusal[] =
    "%s is disabled while the program is locked: unlock it first (UnLock Program, or the "
    "unlock command)";
} // namespace

void Complain(const std::string& text) {
    std::fprintf(stderr, "quorvana7-cli: %s\n", text.c_str());
}

void StartWorkspace(CliContext& ctx) {
    // A second call does nothing, so the folders are built at most once per run.
    if (ctx.workspaceStarted)
        return;
    StartUp(ctx.app, ctx.options.workspace, ctx.prompt);
    ctx.workspaceStarted = true;
}

bool CheckFileArgument(const std::string& command, const std::string& path) {
    if (path.empty()) {
        Complain(FormatText(kEmptyFileName, command.c_str()));
        return false;
    }
    struct stat st {};
    // When stat fails (for example, the path does not exist), the path is accepted and the command
    // itself deals with it. Only an existing entry that is not a regular file is refused.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        Complain(FormatText(kNotRegularFile, command.c_str(), path.c_str()));
        return false;
    }
    return true;
}

bool RefusedWhileLocked(CliContext& ctx, std::string_view command) {
    StartWorkspace(ctx);
    // The lock state is read only after the workspace has been started, because that start
    // precedes this check.
    if (IsProgramUnlocked(ctx.app))
        return false;
    Complain(FormatText(kLockedRefusal, std::string(command).c_str()));
    return true;
}

bool CheckReportNumber(const DataDocument& document, int entry, const std::string& path) {
    // A document with no entries refuses every number, since no value is at least 1 and at most 0.
    if (entry >= 1 && entry <= document.entryCount())
        return true;
    Complain(FormatText(kReportOutOfRange, entry, path.c_str(), document.entryCount(),
                        document.kind == FileKind::History ? "downloads" : "reports"));
    return false;
}

// A file that cannot be read is an I/O error, a file without data a failed operation.
int ExitOfDocument(DocumentStatus status) {
    // Unreadable and EmptyPath give 2; every other status gives 1.
    return status == DocumentStatus::Unreadable || status == DocumentStatus::EmptyPath
               ? kExitUsage
               : kExitFailed;
}

bool NoArguments(const CliContext& ctx) {
    if (ctx.options.arguments.empty())
        return true;
    std::fprintf(stderr, "quorvana7-cli: %s takes no arguments\n", ctx.options.command.c_str());
    return false;
}

void PrintField(std::FILE* out, const char* name, const std::string& value) {
    std::fprintf(out, "%s%s\n", name, Cp1252ToUtf8(value).c_str());
}

// Connects as Instrument > Connect does; the port option overrides the workspace's.
bool Connect(CliContext& ctx, CliSession& session) {
    StartWorkspace(ctx);
    // A given port turns auto-detection off. The auto-detect option then turns it on again,
    // although ParseCommandLine never lets both through.
    if (ctx.options.port) {
        ctx.app.portSettings.port = *ctx.options.port;
        ctx.app.portSettings.autoDetect = false;
    }
    if (ctx.options.autoDetect)
        ctx.app.portSettings.autoDetect = true;
    if (ctx.options.testPace)
        session.link().setPace(LinkPace::Test());
    if (session.connect())
        return true;
    // A false connect with a successful open means the port opened but no logger answered, so no
    // device line is printed.
    if (session.openError() != serial_error::kSuccess)
        PrintPortOpenFailure(ctx.app.portSettings.port, session.failedDevice(),
                             session.openError());
    return false;
}

void PrintPortOpenFailure(int port, const std::string& device, SerialError error) {
    std::fprintf(stderr, "COM%d is %s: %s\n", port, device.c_str(), SerialErrorText(error).c_str());
}

const std::vector<CliCommand>& Commands() {
    // The lambda runs once, on the first call, because a static local is initialised only once.
    // The order of the areas is the order that --help shows.
    static const std::vector<CliCommand> commands = [] {
        std::vector<CliCommand> all;
        for (const auto* area :
             {&LinkCommands(), &DownloadCommands(), &FileCommands(), &GraphCommands(),
              &AnalysisCommands(), &LockCommands(), &HandheldCommands(),
              &CalibrationCommands(), &PrintCommands(), &ArchiveCommands(), &LiveCommands()})
            all.insert(all.end(), area->begin(), area->end());
        return all;
    }();
    return commands;
}

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "Usage: quorvana7-cli [--workspace DIR] [--port N | --auto-detect] [--yes|--no]\n"
                 "                     COMMAND [ARGS]\n"
                 "\n"
                 "Quorvana7 from the command line: the same operations as the window, for\n"
                 "scripts and scheduled work.\n"
                 "\n"
                 "Options:\n"
                 "  --workspace DIR  the workspace folder (default: the current folder); its\n"
                 "                   folders and files are built as the window builds them\n"
                 "  --port N         the COM port, 1 to 20; COM n is the device named by the\n"
                 "                   line COM<n>=<path> of the workspace file comports.ini,\n"
                 "                   else /dev/ttyUSB<n-1>\n"
                 "  --auto-detect    search COM1 to COM20 for a logger, as \"Auto detect\" of\n"
                 "                   the port settings does\n"
                 "  --yes, --no      the answer to every question the operation asks;\n"
                 "                   without them questions are read from standard input\n"
                 "  --help           this text\n"
                 "\n"
                 "Commands:\n");
    for (const auto& c : Commands()) {
        std::string head(c.name);
        if (!c.arguments.empty())
            head += " " + std::string(c.arguments);
        // Heads longer than 22 characters push the summary to the right instead of being cut.
        std::fprintf(out, "  %-22s %s\n", head.c_str(), std::string(c.summary).c_str());
    }
    std::fprintf(out, "\n"
                      "Messages the window shows in a box go to standard error.\n"
                      "Exit codes: 0 success, 1 the operation failed, 2 usage, I/O or\n"
                      "connection error.\n");
}

} // namespace qv7::cli
