#include "sim/SimulatorOptions.h"

#include "comm/ComPortMap.h"
#include "sim/SimulatorPort.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>

namespace qv7::sim {

namespace {

// Below this a byte would take more than a second; above it no serial adapter goes.
constexpr int kLowestBaudRate = 10;
constexpr int kHighestBaudRate = 4000000;
// More commands than a whole memory download sends; a larger count is a typing error.
constexpr int kMostCommandsBeforeClosing = 1000000;
// The logger finds a command by its first two characters.
constexpr std::size_t kFaultCommandLength = 2;

// What the command line says, before the model is known: the identity options
// override the factory values of whichever model --model names, in any order.
struct RawOptions {
    std::string_view model = kDefaultModelName;
    std::optional<std::string> serialNumber;
    std::optional<std::string> userCode;
    std::optional<std::string> firmwareVersion;
    std::optional<std::string> firmwareDate;
    bool recording = false;
    bool ringMemory = false;
    bool batteryLow = false;
    FaultPlan faults;
    std::optional<int> closeAfter;
    std::optional<int> baudRate;
    bool noPacing = false;
    std::optional<int> comPort;
    std::optional<std::string> workspaceFolder;
    bool once = false;
    bool verbose = false;
    bool help = false;
};

std::optional<int> ParseInteger(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// An option's effect; returns what is wrong with its value, or empty.
using Apply = std::string (*)(RawOptions&, std::string_view value);

struct OptionRule {
    std::string_view name;
    bool takesValue;
    Apply apply;
};

template <bool RawOptions::*Flag> std::string SetFlag(RawOptions& options, std::string_view) {
    options.*Flag = true;
    return {};
}

template <std::optional<std::string> RawOptions::*Field>
std::string SetText(RawOptions& options, std::string_view value) {
    options.*Field = std::string(value);
    return {};
}

std::string SetModel(RawOptions& options, std::string_view value) {
    options.model = value;
    return {};
}

std::string SetBaudRate(RawOptions& options, std::string_view value) {
    options.baudRate = ParseInteger(value);
    if (!options.baudRate || *options.baudRate < kLowestBaudRate ||
        *options.baudRate > kHighestBaudRate)
        return "--baud takes a rate from " + std::to_string(kLowestBaudRate) + " to " +
               std::to_string(kHighestBaudRate) + ", not \"" + std::string(value) + "\"";
    return {};
}

std::string SetComPort(RawOptions& options, std::string_view value) {
    options.comPort = ParseInteger(value);
    if (!options.comPort || *options.comPort < kFirstComPort || *options.comPort > kLastComPort)
        return "--com takes a port number from " + std::to_string(kFirstComPort) + " to " +
               std::to_string(kLastComPort) + ", not \"" + std::string(value) + "\"";
    return {};
}

std::string_view FaultOptionName(Fault fault) {
    switch (fault) {
    case Fault::Silent:
        return "--silent-on";
    case Fault::Reject:
        return "--reject";
    case Fault::LostSync:
        return "--lost-sync";
    case Fault::Garbage:
        return "--garbage";
    case Fault::BadHex:
        return "--bad-hex";
    }
    return {};
}

template <Fault F> std::string AddFault(RawOptions& options, std::string_view value) {
    std::string command(value);
    for (char& c : command)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool wellFormed =
        command.size() == kFaultCommandLength && std::ranges::all_of(command, [](char c) {
            return std::isalnum(static_cast<unsigned char>(c));
        });
    if (!wellFormed)
        return std::string(FaultOptionName(F)) +
               " takes a command's two characters as the program sends them, such as RH or "
               "FA, not \"" +
               std::string(value) + "\"";
    const auto [existing, added] = options.faults.emplace(command, F);
    if (!added)
        return std::string(FaultOptionName(F)) + " " + command + ": " + command + " already has " +
               std::string(FaultOptionName(existing->second));
    return {};
}

std::string SetCloseAfter(RawOptions& options, std::string_view value) {
    options.closeAfter = ParseInteger(value);
    if (!options.closeAfter || *options.closeAfter < 1 ||
        *options.closeAfter > kMostCommandsBeforeClosing)
        return "--close-after takes a number of commands from 1 to " +
               std::to_string(kMostCommandsBeforeClosing) + ", not \"" + std::string(value) + "\"";
    return {};
}

const OptionRule kOptions[] = {
    {"--model", true, SetModel},
    {"--serial", true, SetText<&RawOptions::serialNumber>},
    {"--user-code", true, SetText<&RawOptions::userCode>},
    {"--firmware", true, SetText<&RawOptions::firmwareVersion>},
    {"--firmware-date", true, SetText<&RawOptions::firmwareDate>},
    {"--recording", false, SetFlag<&RawOptions::recording>},
    {"--ring-memory", false, SetFlag<&RawOptions::ringMemory>},
    {"--battery-low", false, SetFlag<&RawOptions::batteryLow>},
    {"--silent-on", true, AddFault<Fault::Silent>},
    {"--reject", true, AddFault<Fault::Reject>},
    {"--lost-sync", true, AddFault<Fault::LostSync>},
    {"--garbage", true, AddFault<Fault::Garbage>},
    {"--bad-hex", true, AddFault<Fault::BadHex>},
    {"--close-after", true, SetCloseAfter},
    {"--baud", true, SetBaudRate},
    {"--no-pacing", false, SetFlag<&RawOptions::noPacing>},
    {"--com", true, SetComPort},
    {"--workspace", true, SetText<&RawOptions::workspaceFolder>},
    {"--once", false, SetFlag<&RawOptions::once>},
    {"--verbose", false, SetFlag<&RawOptions::verbose>},
    {"--help", false, SetFlag<&RawOptions::help>},
};

std::string ModelList() {
    std::string list;
    for (const LoggerModel& model : LoggerModels())
        list += (list.empty() ? "" : ", ") + std::string(model.name);
    return list;
}

// Replaces a factory identity field by the user's text, if it fits the logger's field.
std::string Override(std::string& field, const std::optional<std::string>& text, std::size_t width,
                     std::string_view option) {
    if (!text)
        return {};
    const std::string problem = IdentityFieldProblem(*text, width);
    if (!problem.empty())
        return std::string(option) + " \"" + *text + "\": " + problem;
    field = *text;
    return {};
}

std::string Build(const RawOptions& raw, SimulatorOptions& options) {
    const LoggerModel* model = FindLoggerModel(raw.model);
    if (!model)
        return "unknown model \"" + std::string(raw.model) + "\"; the models are " + ModelList();
    options.logger = FactoryState(*model);
    LoggerState& logger = options.logger;
    for (const std::string& problem :
         {Override(logger.serialNumber, raw.serialNumber, kSerialNumberWidth, "--serial"),
          Override(logger.userCode, raw.userCode, kUserCodeWidth, "--user-code"),
          Override(logger.firmwareVersion, raw.firmwareVersion, kFirmwareVersionWidth,
                   "--firmware"),
          Override(logger.firmwareDate, raw.firmwareDate, kFirmwareDateWidth, "--firmware-date")}) {
        if (!problem.empty())
            return problem;
    }
    if (raw.recording)
        logger.flags |= kFlagRecording;
    if (raw.ringMemory)
        logger.flags |= kFlagContinuousMemory;
    if (raw.batteryLow) {
        logger.alarmStatus |= kAlarmBatteryLow;
        logger.batteryReading = kBatteryLowReading;
    }
    options.faults = raw.faults;
    options.closeAfterCommands = raw.closeAfter.value_or(0);

    if (raw.noPacing && raw.baudRate)
        return "--baud and --no-pacing exclude each other";
    options.bytesPerSecond =
        raw.noPacing ? 0 : raw.baudRate.value_or(kDefaultBaudRate) / kBitsPerByte;

    if (raw.workspaceFolder && !raw.comPort)
        return "--workspace is only used with --com";
    options.comPort = raw.comPort;
    // Like the program itself, the workspace defaults to the folder it is started from.
    options.workspaceFolder = raw.workspaceFolder.value_or(".");

    options.once = raw.once;
    options.verbose = raw.verbose;
    options.help = raw.help;
    return {};
}

} // namespace

ParsedOptions ParseSimulatorOptions(const std::vector<std::string_view>& arguments) {
    ParsedOptions parsed;
    RawOptions raw;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        std::optional<std::string_view> value;
        if (const auto equals = name.find('='); name.starts_with("--") && equals != name.npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        if (name == "-h")
            name = "--help";
        const auto rule = std::find_if(std::begin(kOptions), std::end(kOptions),
                                       [name](const OptionRule& s) { return s.name == name; });
        if (rule == std::end(kOptions)) {
            parsed.error = "unknown option \"" + std::string(arguments[i]) + "\"";
            return parsed;
        }
        if (rule->takesValue && !value) {
            if (i + 1 == arguments.size()) {
                parsed.error = std::string(name) + " needs a value";
                return parsed;
            }
            value = arguments[++i];
        } else if (!rule->takesValue && value) {
            parsed.error = std::string(name) + " takes no value";
            return parsed;
        }
        parsed.error = rule->apply(raw, value.value_or(std::string_view()));
        if (!parsed.error.empty())
            return parsed;
    }
    parsed.error = Build(raw, parsed.options);
    return parsed;
}

std::string SimulatorUsage() {
    return "Usage: quorvana7-sim [options]\n"
           "Plays a Quorvana7 data logger on a pseudo-terminal. The first line printed is\n"
           "the device path; open it like the logger's serial port.\n"
           "\n"
           "  --model M             the logger to play (default " +
           std::string(kDefaultModelName) + "):\n" + "                        " + ModelList() +
           "\n"
           "  --serial S            serial number, up to 8 characters\n"
           "  --user-code TEXT      user code, up to 16 characters\n"
           "  --firmware V          firmware version, up to 8 characters\n"
           "  --firmware-date D     firmware date, up to 10 characters (YYYY/MM/DD)\n"
           "  --recording           the logger is recording\n"
           "  --ring-memory         the logger records into its continuous (ring) memory\n"
           "  --battery-low         the logger reports a low battery (2.2 V, battery alarm)\n"
           "  --baud N              pace the replies like a line at N baud (default 9600)\n"
           "  --no-pacing           send every reply at once\n"
           "  --com N               map the program's COM N to the device in comports.ini\n"
           "  --workspace DIR       the program's workspace for --com (default: here)\n"
           "  --once                exit when the program closes the device after talking\n"
           "  --verbose             log each command and reply on stderr\n"
           "  --help                show this text\n"
           "\n"
           "Faults, to show the program coping with a bad line or a vanishing logger. CMD is\n"
           "a command's first two characters as the program sends it (RH, G0, FA, RE...);\n"
           "each of these options can be given for several commands, one fault a command.\n"
           "A faulty command changes nothing in the logger, except with --bad-hex.\n"
           "  --silent-on CMD       never answer CMD\n"
           "  --reject CMD          answer CMD with \"?\" (command not recognized)\n"
           "  --lost-sync CMD       answer CMD with \"!\" (lost synchronism)\n"
           "  --garbage CMD         answer CMD with a garbage line, \"%$@\"\n"
           "  --bad-hex CMD         answer CMD with \"&\" and its data turned into \"Z\"s\n"
           "  --close-after N       after N commands (answered or not), close the device as\n"
           "                        if the logger was unplugged, and exit 0\n"
           "\n"
           "Runs until interrupted (SIGINT or SIGTERM).\n";
}

} // namespace qv7::sim
