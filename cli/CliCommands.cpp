#include "cli/CliCommands.h"

#include "app/AppState.h"
#include "comm/CSerialWnd.h"
#include "comm/ComPortMap.h"
#include "comm/PresenceProbe.h"
#include "common/ConsolePrompt.h"

namespace qv7::cli {

namespace {

// Until the workspace's port settings are read, the first COM port.
constexpr int kDefaultPort = 1;

int RunProbe(CliContext& ctx) {
    if (!ctx.options.arguments.empty()) {
        std::fprintf(stderr, "probe takes no arguments\n");
        return kExitUsage;
    }
    const int port = ctx.options.port.value_or(kDefaultPort);
    const std::string device = ComPortMap::Load(ctx.app.workspace).devicePath(port);
    CSerial serial;
    if (serial.Open(device) != serial_error::kSuccess) {
        ctx.prompt.message("Error : fail opening COM port.", PromptIcon::Stop);
        std::fprintf(stderr, "COM%d is %s\n", port, device.c_str());
        return kExitUsage;
    }
    serial.Setup(9600, 8, CSerial::kNoParity, CSerial::kOneStopBit);
    serial.SetupHandshaking(CSerial::kHandshakeRtsOn);
    const bool present = ProbeInstrument(serial);
    serial.Purge();
    serial.Close();
    if (!present) {
        ctx.prompt.message("ERROR: Instrument not responding.", PromptIcon::Stop);
        return kExitUsage;
    }
    std::fprintf(ctx.out, "Quorvana7 Present on COM%d (%s)\n", port, device.c_str());
    return kExitSuccess;
}

} // namespace

const std::vector<CliCommand>& Commands() {
    static const std::vector<CliCommand> commands = {
        {"probe", "", "check that a logger answers on the COM port", RunProbe},
    };
    return commands;
}

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "Usage: quorvana7-cli [--workspace DIR] [--port N] [--yes|--no] COMMAND [ARGS]\n"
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
