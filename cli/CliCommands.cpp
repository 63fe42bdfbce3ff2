#include "cli/CliCommands.h"

#include "analysis/DataDocument.h"
#include "app/AppState.h"
#include "app/DownloadCompletion.h"
#include "app/DownloadRouter.h"
#include "cli/CliSession.h"
#include "cli/GraphCommand.h"
#include "comm/CMLInstrument.h"
#include "comm/CSerialWnd.h"
#include "comm/ComPortMap.h"
#include "comm/InstrumentInfo.h"
#include "comm/LinkPace.h"
#include "comm/LinkTexts.h"
#include "comm/PresenceProbe.h"
#include "comm/SetupCodec.h"
#include "common/Codepage.h"
#include "common/ConsolePrompt.h"
#include "common/Format.h"
#include "config/CustomSettings.h"
#include "storage/ContinuousDump.h"
#include "storage/DataFile.h"
#include "storage/InstrumentRegistry.h"
#include "storage/NormalDownload.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace qv7::cli {

namespace {
inline constexpr char kEmptyFileName[] = "%s: the file name is empty";
inline constexpr char kNotRegularFile[] =
    "%s: %s is not a regular file (a folder, a FIFO or a device) and is not read";
inline constexpr char kNoSamples[] = "%s: report %d of %s holds no samples";
inline constexpr char kValueOutOfRange[] = "%s%s: %s=%s is out of range (%s)";
inline constexpr char kNothingSent[] =
    "settings %s not applied: nothing was sent to the instrument";
inline constexpr char kCommandRefused[] = "the instrument refused %s";
inline constexpr char kSettingsRefused[] =
    "settings %s not applied whole: the instrument refused %d of the commands sent";
inline constexpr char kSettingsSent[] = "Settings %s sent to the instrument\n";

void Complain(const std::string& text) {
    std::fprintf(stderr, "quorvana7-cli: %s\n", text.c_str());
}
} // namespace

void StartWorkspace(CliContext& ctx) {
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
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        Complain(FormatText(kNotRegularFile, command.c_str(), path.c_str()));
        return false;
    }
    return true;
}

// A file that cannot be read is an I/O error, a file without data a failed operation.
int ExitOfDocument(DocumentStatus status) {
    return status == DocumentStatus::Unreadable || status == DocumentStatus::EmptyPath
               ? kExitUsage
               : kExitFailed;
}

namespace {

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
    if (ctx.options.port) {
        ctx.app.portSettings.port = *ctx.options.port;
        ctx.app.portSettings.autoDetect = false;
    }
    if (ctx.options.autoDetect)
        ctx.app.portSettings.autoDetect = true;
    if (ctx.options.testPace)
        session.link().setPace(LinkPace::Test());
    return session.connect();
}

int RunProbe(CliContext& ctx) {
    if (!NoArguments(ctx))
        return kExitUsage;
    StartWorkspace(ctx);
    const int port = ctx.options.port.value_or(ctx.app.portSettings.port);
    const std::string device = ComPortMap::Load(ctx.app.workspace).devicePath(port);
    CSerial serial;
    if (serial.Open(device) != serial_error::kSuccess) {
        ctx.prompt.message("Error : fail opening COM port.", PromptIcon::Stop);
        std::fprintf(stderr, "COM%d is %s\n", port, device.c_str());
        return kExitUsage;
    }
    serial.Setup(9600, 8, CSerial::kNoParity, CSerial::kOneStopBit);
    serial.SetupHandshaking(CSerial::kHandshakeRtsOn);
    const LinkPace pace = ctx.options.testPace ? LinkPace::Test() : LinkPace::Real();
    const bool present = ProbeInstrument(serial, [&pace](std::chrono::milliseconds pause) {
        SleepProbeWait(pace.probePause(pause));
    });
    serial.Purge();
    serial.Close();
    if (!present) {
        ctx.prompt.message("ERROR: Instrument not responding.", PromptIcon::Stop);
        return kExitUsage;
    }
    std::fprintf(ctx.out, "Quorvana7 Present on COM%d (%s)\n", port, device.c_str());
    return kExitSuccess;
}

int RunInfo(CliContext& ctx) {
    if (!NoArguments(ctx))
        return kExitUsage;
    CliSession session(ctx.app, ctx.prompt);
    if (!Connect(ctx, session))
        return kExitUsage;
    const InstrumentIdentity id = IdentityOf(ctx.app.currentBlock);
    PrintField(ctx.out, "Model: ", id.model);
    PrintField(ctx.out, "Serial number: ", id.serialNumber);
    PrintField(ctx.out, "User code: ", id.userCode);
    PrintField(ctx.out, "Firmware version: ", id.firmwareVersion);
    PrintField(ctx.out, "Firmware date: ", id.firmwareDate);
    PrintField(ctx.out, "Recording: ", session.link().isRecording() ? "yes" : "no");
    std::fflush(ctx.out);
    if (CloseInstrumentInfo(ctx.app, ctx.prompt) == InfoCloseAction::OpenInstrumentManager)
        ctx.prompt.message(kRegistrationUnavailable, PromptIcon::Information);
    session.disconnect();
    return kExitSuccess;
}

// Start and stop go through the status read: the logger's own state decides.
int RunRecording(CliContext& ctx, bool start) {
    if (!NoArguments(ctx))
        return kExitUsage;
    CliSession session(ctx.app, ctx.prompt);
    if (!Connect(ctx, session))
        return kExitUsage;
    const int warningsBefore = ctx.prompt.warningCount();
    const bool wasRecording = session.link().isRecording();
    if (start)
        session.link().startRecording();
    else
        session.link().stopRecording();
    const bool ok = session.runUntilIdle();
    session.disconnect();
    if (!ok)
        return kExitUsage;
    // The logger was already in the state asked for: the window warns on a start, and
    // says nothing on a stop; either way nothing was changed.
    if (ctx.prompt.warningCount() != warningsBefore || (start && wasRecording))
        return kExitFailed;
    std::fprintf(ctx.out, "Recording: %s\n", start ? "yes" : "no");
    return kExitSuccess;
}

int RunStartRecording(CliContext& ctx) {
    return RunRecording(ctx, true);
}
int RunStopRecording(CliContext& ctx) {
    return RunRecording(ctx, false);
}

// Reads the whole setup block as "Instr. Setup" does, up to where the window would open
// the setup pages.
bool ReadSetup(CliSession& session) {
    session.link().readSetup();
    return session.runUntilIdle([&] { return session.setupReadComplete(); }) &&
           session.setupReadComplete();
}

int RunSetupShow(CliContext& ctx, CliSession& session) {
    if (!ReadSetup(session))
        return kExitUsage;
    const SetupBlock& block = ctx.app.currentBlock;
    std::fputs(Cp1252ToUtf8(FormatCustomSettings(block)).c_str(), ctx.out);
    PrintField(ctx.out, "MODEL=", block.model);
    PrintField(ctx.out, "SERIAL_NUMBER=", block.serialNumber);
    PrintField(ctx.out, "FIRMWARE_VERSION=", block.firmwareVersion);
    PrintField(ctx.out, "FIRMWARE_DATE=", block.firmwareDate);
    std::fprintf(ctx.out, "BATTERY=%.2f V\n", BatteryVolts(block.battery));
    std::fprintf(ctx.out, "USED_MEMORY_PAGES=%d\n", block.usedPages & 0xFFFF);
    return kExitSuccess;
}

// Reads the block, loads the named settings into the new block as "Load settings" does,
// and sends it as "Apply All" does.
// Reads the block, loads the named settings into the new block as "Load settings" does,
// and sends it as "Apply All" does. A file edited by hand may hold what the pages never
// let through: such values are refused before anything is sent, since the logger would
// take them as other values. Every command the logger refuses is named.
int RunSetupApply(CliContext& ctx, CliSession& session, const std::string& name) {
    if (!ReadSetup(session))
        return kExitUsage;
    if (!LoadCustomSettings(ctx.app.workspace, name, ctx.app.currentBlock, ctx.app.newBlock,
                            ctx.prompt))
        return kExitFailed;
    const int kind = ctx.app.instrument ? ctx.app.instrument->GetKind() : kKindKX420;
    const auto outOfRange = SettingsOutOfRange(ctx.app.currentBlock, ctx.app.newBlock, kind);
    if (!outOfRange.empty()) {
        for (const SettingOutOfRange& bad : outOfRange)
            Complain(FormatText(kValueOutOfRange, name.c_str(), kSettingsExtension, bad.key.c_str(),
                                Cp1252ToUtf8(bad.value).c_str(), bad.allowed.c_str()));
        Complain(FormatText(kNothingSent, name.c_str()));
        return kExitFailed;
    }
    InstrumentLink& link = session.link();
    const int refusedBefore = link.refusedCount();
    link.writeSetup();
    const bool sent = session.runUntilIdle();
    const int refused = link.refusedCount() - refusedBefore;
    const auto& named = link.refusedCommands();
    const std::size_t shown =
        std::min<std::size_t>(static_cast<std::size_t>(refused), named.size());
    for (auto it = named.end() - static_cast<std::ptrdiff_t>(shown); it != named.end(); ++it)
        Complain(FormatText(kCommandRefused, Cp1252ToUtf8(*it).c_str()));
    if (!sent)
        return kExitUsage;
    if (refused > 0) {
        Complain(FormatText(kSettingsRefused, name.c_str(), refused));
        return kExitFailed;
    }
    std::fprintf(ctx.out, kSettingsSent, name.c_str());
    return kExitSuccess;
}

int RunSetup(CliContext& ctx) {
    const auto& args = ctx.options.arguments;
    const bool show = args.size() == 1 && args[0] == "show";
    const bool apply = args.size() == 2 && args[0] == "apply";
    if (!show && !apply) {
        std::fprintf(stderr, "quorvana7-cli: setup takes \"show\" or \"apply NAME\"\n");
        return kExitUsage;
    }
    CliSession session(ctx.app, ctx.prompt);
    if (!Connect(ctx, session))
        return kExitUsage;
    const int result = show ? RunSetupShow(ctx, session) : RunSetupApply(ctx, session, args[1]);
    session.disconnect();
    return result;
}

int RunPorts(CliContext& ctx) {
    if (!NoArguments(ctx))
        return kExitUsage;
    StartWorkspace(ctx);
    const ComPortMap ports = ComPortMap::Load(ctx.app.workspace);
    for (int port = kFirstComPort; port <= kLastComPort; ++port) {
        const std::string device = ports.devicePath(port);
        struct stat st {};
        const bool exists = ::stat(device.c_str(), &st) == 0;
        std::fprintf(ctx.out, "COM%-2d %-24s %s\n", port, device.c_str(),
                     exists ? "present" : "absent");
    }
    return kExitSuccess;
}

// Lists the file as "Open" does, into the application's document.
DocumentStatus ListForCli(CliContext& ctx, const std::string& path) {
    const DocumentStatus status = ListDataFile(ctx.app.document, path, ctx.prompt);
    ctx.app.openFilePath = status == DocumentStatus::Ok ? path : std::string();
    return status;
}

int RunReports(CliContext& ctx) {
    if (ctx.options.arguments.size() != 1) {
        std::fprintf(stderr, "quorvana7-cli: reports takes FILE\n");
        return kExitUsage;
    }
    if (!CheckFileArgument(ctx.options.command, ctx.options.arguments[0]))
        return kExitUsage;
    const DocumentStatus status = ListForCli(ctx, ctx.options.arguments[0]);
    if (status != DocumentStatus::Ok)
        return ExitOfDocument(status);
    for (const auto& row : ctx.app.document.listRows())
        std::fprintf(ctx.out, "%s\n", Cp1252ToUtf8(row).c_str());
    return kExitSuccess;
}

// As the channel list shows a statistic.
std::string WithoutStars(std::string text) {
    std::erase(text, '*');
    return text;
}

int RunShow(CliContext& ctx) {
    const auto& args = ctx.options.arguments;
    std::string path;
    bool havePath = false;
    int entry = 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--report" && i + 1 < args.size()) {
            const std::string& n = args[++i];
            const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), entry);
            if (ec != std::errc() || end != n.data() + n.size()) {
                std::fprintf(stderr, "quorvana7-cli: --report needs a number\n");
                return kExitUsage;
            }
        } else if (!havePath && args[i].rfind("--", 0) != 0) {
            path = args[i];
            havePath = true;
        } else {
            std::fprintf(stderr, "quorvana7-cli: show takes FILE [--report N]\n");
            return kExitUsage;
        }
    }
    if (!havePath) {
        std::fprintf(stderr, "quorvana7-cli: show takes FILE [--report N]\n");
        return kExitUsage;
    }
    if (!CheckFileArgument(ctx.options.command, path))
        return kExitUsage;
    DocumentStatus status = ListForCli(ctx, path);
    if (status != DocumentStatus::Ok)
        return ExitOfDocument(status);
    DataDocument& doc = ctx.app.document;
    if (entry < 1 || entry > doc.entryCount()) {
        std::fprintf(stderr, "quorvana7-cli: report %d is out of range: %s holds %d %s\n", entry,
                     path.c_str(), doc.entryCount(),
                     doc.kind == FileKind::History ? "downloads" : "reports");
        return kExitUsage;
    }
    status = LoadEntry(doc, entry, ctx.prompt);
    if (status != DocumentStatus::Ok)
        return ExitOfDocument(status);
    if (doc.rows.empty()) {
        Complain(FormatText(kNoSamples, ctx.options.command.c_str(), entry, path.c_str()));
        return kExitFailed;
    }
    const ReportSummary& s = doc.summary;
    PrintField(ctx.out, "Start: ", s.start);
    PrintField(ctx.out, "Stop: ", s.stop);
    PrintField(ctx.out, "Sampling interval: ", s.samplingInterval);
    std::fprintf(ctx.out, "Samples: %d\n", s.sampleCount);
    const auto& names = doc.instrument.GetChannelNames();
    for (std::size_t c = 0; c < s.channels.size(); ++c) {
        const ChannelSummary& ch = s.channels[c];
        const std::string line = (c < names.size() ? names[c] : std::string()) + ": max " +
                                 WithoutStars(ch.maximum) + ", min " + WithoutStars(ch.minimum) +
                                 ", avg " + WithoutStars(ch.average) + ", sensor " + ch.sensor;
        std::fprintf(ctx.out, "%s\n", Cp1252ToUtf8(line).c_str());
    }
    return kExitSuccess;
}

bool CopyFileAtomically(const std::string& from, const std::string& to) {
    // A device or pipe named by -o is written through, never replaced by a file.
    return CopyFileIntoPlace(from, to) == 0;
}

// A command line runs unattended: data stored with other settings are deleted only when
// both options ask for it, never on an answer alone.
constexpr char kKeepHistoryHint[] =
    "The dump was recorded with other settings (sampling interval or stored channels) than "
    "the data in the History file.\nThe History file is kept as it is. To delete its data and "
    "start it again with this dump, run the download again with --yes and --discard-history.";
constexpr char kDiscardHistoryNote[] =
    "The dump was recorded with other settings than the data in the History file: the stored "
    "data are deleted, as --discard-history asks.";

int RunDownload(CliContext& ctx) {
    const auto& args = ctx.options.arguments;
    std::string copyTo;
    std::optional<int> choice;
    bool emergency = false;
    bool discardHistory = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size()) {
            copyTo = args[++i];
        } else if (args[i] == "--choice" && i + 1 < args.size() &&
                   (args[i + 1] == "1" || args[i + 1] == "2")) {
            choice = args[++i] == "1" ? 1 : 2;
        } else if (args[i] == "--emergency") {
            emergency = true;
        } else if (args[i] == "--discard-history") {
            discardHistory = true;
        } else {
            std::fprintf(stderr, "quorvana7-cli: download takes [-o FILE] [--choice 1|2] "
                                 "[--emergency] [--discard-history]\n");
            return kExitUsage;
        }
    }
    CliSession session(ctx.app, ctx.prompt);
    if (!Connect(ctx, session))
        return kExitUsage;

    const DumpFileIdentity identity = ConnectedIdentity(ctx.app);

    NormalDownload normal(session.link(), ctx.prompt);
    ContinuousDump ring(session.link(), ctx.app, ctx.prompt);
    DownloadRouter router(ctx.app, normal, ring);
    session.setDownloadListener(&router);

    const bool showProgress = ::isatty(STDERR_FILENO);
    normal.onStatusUpdate = [&](bool) {
        if (showProgress)
            std::fprintf(stderr, "\rReports: %d  Records downloaded: %d ", normal.reportCount(),
                         normal.sampleCount());
    };
    ring.onStatusUpdate = [&](bool) {
        if (showProgress)
            std::fprintf(stderr, "\rPages downloaded: %d  Records downloaded: %s ",
                         ring.pageCount(), ring.recordsText().c_str());
    };
    // The choice window's preselected answer, unless the command line names one.
    ring.onChoose = [&](const RingChoiceView& view) -> std::optional<int> {
        // What the choice window shows, then its answer.
        std::string shown = view.warning;
        if (view.pagesVisible)
            shown += "\n" + view.pages;
        const int taken = choice.value_or(1);
        if (!view.okEnabled || !view.accepts(taken)) {
            ctx.prompt.message(shown + "\nNothing is dumped.", PromptIcon::Exclamation);
            return std::nullopt;
        }
        ctx.prompt.message(shown + "\n" + (taken == 1 ? view.choice1 : view.choice2),
                           PromptIcon::None);
        return taken;
    };
    ring.onRegisterInstrument = [&](const DumpFileIdentity&) {
        ctx.prompt.message(kRegistrationUnavailable, PromptIcon::Information);
    };
    ring.onConfigurationChanged = [&] {
        if (discardHistory && ctx.options.answer == true) {
            ctx.prompt.message(kDiscardHistoryNote, PromptIcon::Exclamation);
            return ConfigurationChangeAnswer::DiscardStoredData;
        }
        ctx.prompt.message(kKeepHistoryHint, PromptIcon::Stop);
        return ConfigurationChangeAnswer::StoreNothing;
    };
    if (emergency && !ring.emergencyEnabled())
        ring.toggleEmergencyDump();

    std::optional<DownloadOutcome> outcome;
    std::optional<RingDumpOutcome> ringOutcome;
    normal.onFinished = [&](const DownloadOutcome& o) { outcome = o; };
    ring.onFinished = [&](const RingDumpOutcome& o) { ringOutcome = o; };

    if (!normal.start(identity, DumpFilePath(ctx.app.workspace, session.port())))
        return kExitFailed;
    // Ends with the download, or when the link has nothing more to do: refused (a
    // recording normal logger, an unregistered ring logger, a choice that queued nothing,
    // a status read that failed), or a logger that refused a page command.
    const CliSession::RunEnd end = session.run([&] { return outcome || ringOutcome; });
    const bool lost = end == CliSession::RunEnd::Lost;
    if (showProgress)
        std::fprintf(stderr, "\n");
    // Pages so far are kept, as after a time-out.
    if (!outcome && normal.isDumping())
        normal.onDumpInterrupted();
    if (!ringOutcome && ring.isDumping())
        ring.onDumpInterrupted();
    session.disconnect();

    // Anything less than all the logger holds is a failure; a logger that went away is a
    // connection error.
    const int incomplete = lost ? kExitUsage : kExitFailed;
    std::string dataFile;
    bool whole = false;
    bool interrupted = false;
    if (outcome) {
        const CompletedDownload done = CompleteNormalDownload(ctx.app, *outcome, ctx.prompt);
        if (!done.loaded)
            return incomplete;
        dataFile = outcome->dataFilePath;
        whole = outcome->complete;
    } else if (ringOutcome) {
        COverrunSummary events;
        const CompletedRingDump done = CompleteRingDump(ctx.app, *ringOutcome, events, ctx.prompt);
        if (!done.loaded)
            return kExitFailed;
        for (const auto& line : events.lines)
            std::fprintf(stderr, "Overrun: %s\n", Cp1252ToUtf8(line).c_str());
        dataFile = ringOutcome->historyPath;
        // The history holds what was stored before and what came now.
        whole = true;
        interrupted = ringOutcome->end == RingDumpOutcome::End::Interrupted;
    } else {
        return incomplete; // refused: nothing was dumped, no file was touched
    }
    for (const auto& row : ctx.app.document.listRows())
        std::fprintf(ctx.out, "%s\n", Cp1252ToUtf8(row).c_str());
    // The copy is the download's result: a partial one would pass for a whole one.
    if (!whole)
        return incomplete;
    if (!copyTo.empty() && !CopyFileAtomically(dataFile, copyTo)) {
        std::fprintf(stderr, "quorvana7-cli: cannot write %s\n", copyTo.c_str());
        return kExitUsage;
    }
    return interrupted ? kExitUsage : kExitSuccess;
}

// Registers the connected instrument with a location, as the Instrument Manager's
// "Register Instr." does for it.
int RunRegister(CliContext& ctx) {
    if (ctx.options.arguments.size() != 1) {
        std::fprintf(stderr, "quorvana7-cli: register takes LOCATION\n");
        return kExitUsage;
    }
    CliSession session(ctx.app, ctx.prompt);
    if (!Connect(ctx, session))
        return kExitUsage;
    session.disconnect();
    RegistryEntry entry;
    entry.type = ctx.app.currentBlock.model;
    entry.serialNumber = ctx.app.currentBlock.serialNumber;
    entry.userCode = ctx.app.currentBlock.userCode;
    entry.location = Utf8ToCp1252(ctx.options.arguments[0]);
    entry.historyFile = DefaultHistoryName(entry.serialNumber);
    const auto registered = RegisterInstrument(ctx.app.workspace, entry, ctx.prompt);
    if (!registered)
        return kExitFailed;
    std::fprintf(ctx.out, "%s\n", Cp1252ToUtf8(FormatRegistryLine(*registered)).c_str());
    return kExitSuccess;
}

int RunInstruments(CliContext& ctx) {
    if (!NoArguments(ctx))
        return kExitUsage;
    StartWorkspace(ctx);
    const RegistryContents registry = ReadRegistry(ctx.app.workspace, ctx.prompt);
    if (!registry.readable)
        return kExitUsage;
    for (const auto& row : registry.rows)
        std::fprintf(ctx.out, "%s;%s;%s;%s;%s\n", Cp1252ToUtf8(row.type).c_str(),
                     row.serialNumber.c_str(), Cp1252ToUtf8(row.userCode).c_str(),
                     Cp1252ToUtf8(row.location).c_str(), Cp1252ToUtf8(row.historyFile).c_str());
    return kExitSuccess;
}

int RunVerify(CliContext& ctx) {
    if (ctx.options.arguments.size() != 1) {
        std::fprintf(stderr, "quorvana7-cli: verify takes FILE\n");
        return kExitUsage;
    }
    if (!CheckFileArgument(ctx.options.command, ctx.options.arguments[0]))
        return kExitUsage;
    const OpenCheck check = CheckDataFile(ctx.options.arguments[0], ctx.prompt);
    if (!check.opened) {
        ctx.prompt.message("Error : unable to open selected file.", PromptIcon::Exclamation);
        return kExitUsage;
    }
    const bool compliant = check.compliance.compliant;
    std::fprintf(ctx.out, "%s\n",
                 compliant ? "DATA COMPLIANT TO EN12830" : "DATA NOT COMPLIANT TO EN12830");
    return compliant ? kExitSuccess : kExitFailed;
}

} // namespace

const std::vector<CliCommand>& Commands() {
    static const std::vector<CliCommand> commands = {
        {"probe", "", "check that a logger answers on the COM port", RunProbe},
        {"info", "", "connect, identify and print the instrument's identity", RunInfo},
        {"start-recording", "", "start the logger's recording (unless it records)",
         RunStartRecording},
        {"stop-recording", "", "stop the logger's recording", RunStopRecording},
        {"setup", "show", "read the instrument's configuration and print it", RunSetup},
        {"setup", "apply NAME", "send the named custom settings as \"Apply All\" does", RunSetup},
        {"ports", "", "list COM1 to COM20 with their devices", RunPorts},
        {"download", "[-o FILE] [--choice 1|2] [--emergency] [--discard-history]",
         "download the logger's memory as Download Data does (a ring memory into its history; "
         "a ring dump recorded with other settings than the history's data is not stored, "
         "unless --yes --discard-history deletes those data)",
         RunDownload},
        {"register", "LOCATION",
         "register the connected instrument with its location, as the Instrument Manager does",
         RunRegister},
        {"instruments", "", "list the registered instruments", RunInstruments},
        {"verify", "FILE", "check a data or history file's seal: compliant to EN12830 or not",
         RunVerify},
        {"reports", "FILE", "list the reports (or downloads) of a data or history file",
         RunReports},
        {"show", "FILE [--report N]", "print a report's span, interval and channel statistics",
         RunShow},
        {"graph", "FILE [--report N] [--channel K] -o OUT.png [--size WxH]",
         "draw a report's graph, legend and rulers included, into a PNG (default 1920x1080; "
         "--channel K: channel K alone)",
         RunGraph},
    };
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
        std::fprintf(out, "  %-22s %s\n", head.c_str(), std::string(c.summary).c_str());
    }
    std::fprintf(out, "\n"
                      "Messages the window shows in a box go to standard error.\n"
                      "Exit codes: 0 success, 1 the operation failed, 2 usage, I/O or\n"
                      "connection error.\n");
}

} // namespace qv7::cli
