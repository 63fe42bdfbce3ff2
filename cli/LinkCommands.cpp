// The commands that talk to the logger over the link: presence, identity, recording and
// setup, and the ports they go through.

#include "analysis/AppState.h"
#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "comm/CSerialWnd.h"
#include "comm/ComPortMap.h"
#include "comm/InstrumentConnector.h"
#include "comm/InstrumentInfo.h"
#include "comm/LinkPace.h"
#include "comm/PortSettings.h"
#include "comm/PresenceProbe.h"
#include "comm/SetupCodec.h"
#include "common/Codepage.h"
#include "common/ConsolePrompt.h"
#include "common/Format.h"
#include "config/CustomSettings.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace qv7::cli {

namespace {

inline constexpr char kValueOutOfRange[] = "%s%s: %s=%s is out of range (%s)";
inline constexpr char kNothingSent[] =
    "settings %s not applied: nothing was sent to the instrument";
inline constexpr char kCommandRefused[] = "the instrument refused %s";
inline constexpr char kSettingsRefused[] =
    "settings %s not applied whole: the instrument refused %d of the commands sent";
inline constexpr char kSettingsSent[] = "Settings %s sent to the instrument\n";
inline constexpr char kSetupUsage[] = "setup takes \"show\" or \"apply NAME\"";

int RunProbe(CliContext& ctx) {
    if (!NoArguments(ctx))
        return kExitUsage;
    StartWorkspace(ctx);
    // The probe's own line, 9600 baud 8N1 on the one port asked for, whatever the
    // workspace's settings say.
    PortSettings settings;
    settings.port = ctx.options.port.value_or(ctx.app.portSettings.port);
    const ComPortMap ports = ComPortMap::Load(ctx.app.workspace);
    const std::string device = ports.devicePath(settings.port);
    CSerialWnd serial;
    bool opened = false;
    const auto open = [&](const std::string& path) {
        const SerialError error = serial.Open(path, nullptr);
        opened = error == serial_error::kSuccess;
        return error;
    };
    const LinkPace pace = ctx.options.testPace ? LinkPace::Test() : LinkPace::Real();
    const ConnectResult result = ConnectInstrument(
        serial, open, settings, ports, ctx.prompt,
        [&pace](std::chrono::milliseconds pause) { SleepProbeWait(pace.probePause(pause)); });
    if (!opened) {
        PrintPortOpenFailure(settings.port, device, result.openError);
        return kExitUsage;
    }
    if (!result.connected)
        return kExitUsage;
    serial.Purge();
    serial.Close();
    std::fprintf(ctx.out, "Quorvana7 Present on COM%d (%s)\n", settings.port, device.c_str());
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
    if (CloseInstrumentInfo(ctx.app.workspace, ctx.app.currentBlock, ctx.prompt) ==
        InfoCloseAction::OpenInstrumentManager)
        ctx.prompt.message(kRegistrationUnavailable, PromptIcon::Information);
    session.disconnect();
    return kExitSuccess;
}

// Start and stop go through the status read: the logger's own state decides.
int RunRecording(CliContext& ctx, bool start) {
    if (!NoArguments(ctx))
        return kExitUsage;
    if (RefusedWhileLocked(ctx, start ? "start-recording" : "stop-recording"))
        return kExitFailed;
    CliSession session(ctx.app, ctx.prompt);
    if (!Connect(ctx, session))
        return kExitUsage;
    const InstrumentLink& link = session.link();
    const int refusedBefore = link.refusedCount();
    const int failedBefore = link.failedChainCount();
    const bool wasRecording = link.isRecording();
    if (start)
        session.link().startRecording();
    else
        session.link().stopRecording();
    const bool ok = session.runUntilIdle();
    session.disconnect();
    if (!ok)
        return kExitUsage;
    // A refused command or a status read that made no sense changed nothing. The logger
    // was already in the state asked for: the window warns on a start, and says nothing on
    // a stop; either way nothing was changed.
    if (link.refusedCount() != refusedBefore || link.failedChainCount() != failedBefore ||
        (start && wasRecording))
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
    const auto parsed = ParseArguments(ctx.options.arguments, {{}, {}, 2});
    const std::vector<std::string> args =
        parsed.arguments ? parsed.arguments->plain : std::vector<std::string>();
    const bool show = args.size() == 1 && args[0] == "show";
    const bool apply = args.size() == 2 && args[0] == "apply";
    if (!show && !apply) {
        Complain(kSetupUsage);
        return kExitUsage;
    }
    if (apply && RefusedWhileLocked(ctx, "setup apply"))
        return kExitFailed;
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

} // namespace

const std::vector<CliCommand>& LinkCommands() {
    static const std::vector<CliCommand> commands = {
        {"probe", "", "check that a logger answers on the COM port", RunProbe},
        {"info", "", "connect, identify and print the instrument's identity", RunInfo},
        {"start-recording", "", "start the logger's recording (unless it records)",
         RunStartRecording},
        {"stop-recording", "", "stop the logger's recording", RunStopRecording},
        {"setup", "show", "read the instrument's configuration and print it", RunSetup},
        {"setup", "apply NAME", "send the named custom settings as \"Apply All\" does", RunSetup},
        {"ports", "", "list COM1 to COM20 with their devices", RunPorts},
    };
    return commands;
}

} // namespace qv7::cli
