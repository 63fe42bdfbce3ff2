/*
 * Turns the simulator's command-line arguments into SimulatorOptions in two passes. The first pass
 * finds each argument in the kOptions table, takes its value after "=" or from the next argument,
 * and lets that rule's function store it in RawOptions; it stops at the first error text. Only
 * once every argument has been read does Build look up the model, start from its factory state and
 * apply identity overrides, flags, the memory plan, faults, pacing and the COM mapping, so options
 * may come in any order. Every failure ends up as a message in ParsedOptions::error, which is
 * empty on success.
 */
#include "sim/SimulatorOptions.h"

#include "comm/ComPortMap.h"
#include "sim/SimulatorPort.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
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
// Far more than a real memory holds; a larger number is a typing error.
constexpr int kMostReports = kMemoryPages;
constexpr int kMostSamples = 1000000;
constexpr int kMostFillerPages = 100;
constexpr int kMostPagesBeforeBadChecksum = 1000000;
// A day a second at most: beyond that even a one-hour interval floods the ring.
constexpr double kFastestTimeScale = 86400.0;

// What the command line says, before the model is known: the identity options
// override the factory values of whichever model --model names, in any order.
struct RawOptions {
    // A view into the caller's argument text; it is only read while ParseSimulatorOptions runs,
    // when Build looks the model up.
    std::string_view model = kDefaultModelName;
    // An empty optional means the option was not given, so the model's factory value stays.
    std::optional<std::string> serialNumber;
    std::optional<std::string> userCode;
    std::optional<std::string> firmwareVersion;
    std::optional<std::string> firmwareDate;
    bool recording = false;
    bool ringMemory = false;
    bool batteryLow = false;
    bool alarmsOn = false;
    std::optional<std::vector<LiveStep>> liveScript;
    std::optional<int> sensorErrorChannel;
    std::optional<int> reports;
    std::optional<int> samples;
    std::optional<int> intervalCode;
    std::optional<int> fillerPages;
    std::optional<int> badChecksumPage;
    std::optional<int> calibrationOffStep;
    std::optional<std::chrono::sys_seconds> start;
    std::optional<double> timeScale;
    // Every ring option given is kept with its option name, so that a second one can be reported
    // by name as a conflict.
    std::vector<std::pair<std::string_view, RingSituation>> ringSituations;
    // Keyed by the upper-case two-character command; a command holds at most one fault.
    FaultPlan faults;
    std::optional<int> closeAfter;
    std::optional<int> baudRate;
    bool noPacing = false;
    std::optional<int> comPort;
    std::optional<std::string> workspaceFolder;
    std::optional<std::string> handheldStore;
    bool once = false;
    bool verbose = false;
    bool help = false;
};

// The whole text must be a number: "12x", an empty text or a value outside int all give nullopt. A
// leading minus is accepted, so each caller checks its own range.
std::optional<int> ParseInteger(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// An option's effect; returns what is wrong with its value, or empty.
using Apply = std::string (*)(RawOptions&, std::string_view value);

std::string SetLiveScript(RawOptions& options, std::string_view value) {
    options.liveScript = ParseLiveScript(std::string(value));
    if (!options.liveScript)
        return "--live-script takes items such as 95, -50, err, ofl, und, - or battery, "
               "separated by commas";
    return {};
}

// Checks only 1 to 3 here; Build checks the channel against the model's channel count once the
// model is known.
std::string SetSensorError(RawOptions& options, std::string_view value) {
    options.sensorErrorChannel = ParseInteger(value);
    if (!options.sensorErrorChannel || *options.sensorErrorChannel < 1 ||
        *options.sensorErrorChannel > 3)
        return "--sensor-error takes a channel, 1 to 3";
    return {};
}

// takesValue decides whether a value is required, either after "=" or as the next argument; a flag
// given a value is an error.
struct OptionRule {
    std::string_view name;
    bool takesValue;
    Apply apply;
};

// The value is ignored, and giving the flag twice has the same effect as once.
template <bool RawOptions::*Flag> std::string SetFlag(RawOptions& options, std::string_view) {
    options.*Flag = true;
    return {};
}

// Stored unchecked; Build checks the text against the field width through Override.
template <std::optional<std::string> RawOptions::*Field>
std::string SetText(RawOptions& options, std::string_view value) {
    options.*Field = std::string(value);
    return {};
}

// Not looked up here, so an unknown model is reported only after all arguments have been read; a
// later --model replaces an earlier one.
std::string SetModel(RawOptions& options, std::string_view value) {
    options.model = value;
    return {};
}

// The rate is checked here; Build divides it by kBitsPerByte into bytes per second.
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

// Upper-casing makes "rh" and "RH" the same key. Exactly two letters or digits are required, so
// "R" or "RHX" are rejected. A second fault for a command already in the plan is refused, even the
// same fault: "--reject RH" then "--silent-on RH" gives "--silent-on RH: RH already has --reject".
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

// An option whose value is a whole number from low to high, described for the error.
template <std::optional<int> RawOptions::*Field, int Low, int High>
std::string SetNumber(RawOptions& options, std::string_view value, std::string_view option,
                      std::string_view what) {
    // The field is stored even when out of range, but the returned error stops parsing, so such a
    // value never reaches Build.
    options.*Field = ParseInteger(value);
    if (!(options.*Field) || *(options.*Field) < Low || *(options.*Field) > High)
        return std::string(option) + " takes " + std::string(what) + " from " +
               std::to_string(Low) + " to " + std::to_string(High) + ", not \"" +
               std::string(value) + "\"";
    return {};
}

// Zero reports is allowed and leaves the normal memory without reports; the page budget is checked
// in BuildMemory.
std::string SetReports(RawOptions& options, std::string_view value) {
    return SetNumber<&RawOptions::reports, 0, kMostReports>(options, value, "--reports",
                                                            "a number of reports");
}

// At least one sample, because each report or the ring needs something to send.
std::string SetSamples(RawOptions& options, std::string_view value) {
    return SetNumber<&RawOptions::samples, 1, kMostSamples>(options, value, "--samples",
                                                            "a number of samples");
}

std::string SetIntervalCode(RawOptions& options, std::string_view value) {
    return SetNumber<&RawOptions::intervalCode, 0, kLastSamplingCode>(
        options, value, "--interval-code", "an interval code (0 = 1 s ... 5 = 1 min ... 10 = 1 h)");
}

std::string SetFillerPages(RawOptions& options, std::string_view value) {
    return SetNumber<&RawOptions::fillerPages, 0, kMostFillerPages>(
        options, value, "--filler-pages", "a number of pages");
}

std::string SetBadChecksumPage(RawOptions& options, std::string_view value) {
    return SetNumber<&RawOptions::badChecksumPage, 1, kMostPagesBeforeBadChecksum>(
        options, value, "--bad-checksum-page", "the number of a page sent");
}

// Only three calibration steps exist, so the step is 1 to 3.
std::string SetCalibrationOffStep(RawOptions& options, std::string_view value) {
    return SetNumber<&RawOptions::calibrationOffStep, 1, 3>(
        options, value, "--calibration-off-step", "the number of a calibration step");
}

// "YYYY/MM/DD HH:MM", a date the logger can hold.
std::optional<std::chrono::sys_seconds> ParseStart(std::string_view text) {
    using namespace std::chrono;
    // Checks the fixed layout of 16 characters first, so every field is then at a known position.
    if (text.size() != 16 || text[4] != '/' || text[7] != '/' || text[10] != ' ' || text[13] != ':')
        return std::nullopt;
    const auto field = [text](std::size_t at, std::size_t length) {
        const std::string_view digits = text.substr(at, length);
        // ParseInteger alone would take a minus sign, so a field such as "-1" is rejected by this
        // digit check first.
        const bool allDigits = std::ranges::all_of(
            digits, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        return allDigits ? ParseInteger(digits) : std::nullopt;
    };
    const auto y = field(0, 4), mo = field(5, 2), d = field(8, 2), h = field(11, 2),
               mi = field(14, 2);
    // The year range is what one byte holding year minus 2000 can store.
    if (!y || !mo || !d || !h || !mi || *y < 2000 || *y > 2255 || *h > 23 || *mi > 59)
        return std::nullopt;
    const year_month_day date{year{*y}, month{unsigned(*mo)}, day{unsigned(*d)}};
    // Rejects dates the calendar lacks, such as month 13 or day 30 of month 2.
    if (!date.ok())
        return std::nullopt;
    // The text is taken as a time on the system clock as it stands, with no time zone conversion.
    return sys_days{date} + hours{*h} + minutes{*mi};
}

std::string SetStart(RawOptions& options, std::string_view value) {
    options.start = ParseStart(value);
    if (!options.start)
        return "--start takes a date and time as \"YYYY/MM/DD HH:MM\" from 2000 to 2255, not \"" +
               std::string(value) + "\"";
    return {};
}

std::string SetTimeScale(RawOptions& options, std::string_view value) {
    double scale = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), scale);
    // Writing !(scale > 0) rather than scale <= 0 also rejects NaN. A scale of 60 runs a minute of
    // logger time every second.
    if (ec != std::errc() || end != value.data() + value.size() || !(scale > 0) ||
        scale > kFastestTimeScale) {
        return "--time-scale takes a factor above 0 and up to " +
               std::to_string(int(kFastestTimeScale)) + ", not \"" + std::string(value) + "\"";
    }
    options.timeScale = scale;
    return {};
}

template <RingSituation Situation>
std::string AddRingSituation(RawOptions& options, std::string_view) {
    static constexpr std::string_view kNames[] = {"", "--ring-overrun", "--ring-interrupted",
                                                  "--ring-imminent-overrun"};
    // The name is looked up by the value of Situation and stored with it, so BuildMemory can
    // report a conflict with both option names.
    options.ringSituations.emplace_back(kNames[int(Situation)], Situation);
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

// Searched linearly by exact name in ParseSimulatorOptions; each option appears once, so the order
// of the rows does not matter.
const OptionRule kOptions[] = {
    {"--model", true, SetModel},
    {"--serial", true, SetText<&RawOptions::serialNumber>},
    {"--user-code", true, SetText<&RawOptions::userCode>},
    {"--firmware", true, SetText<&RawOptions::firmwareVersion>},
    {"--firmware-date", true, SetText<&RawOptions::firmwareDate>},
    {"--recording", false, SetFlag<&RawOptions::recording>},
    {"--ring-memory", false, SetFlag<&RawOptions::ringMemory>},
    {"--battery-low", false, SetFlag<&RawOptions::batteryLow>},
    {"--alarms-on", false, SetFlag<&RawOptions::alarmsOn>},
    {"--live-script", true, SetLiveScript},
    {"--sensor-error", true, SetSensorError},
    {"--reports", true, SetReports},
    {"--samples", true, SetSamples},
    {"--interval-code", true, SetIntervalCode},
    {"--start", true, SetStart},
    {"--filler-pages", true, SetFillerPages},
    {"--ring-overrun", false, AddRingSituation<RingSituation::Overrun>},
    {"--ring-interrupted", false, AddRingSituation<RingSituation::InterruptedDump>},
    {"--ring-imminent-overrun", false, AddRingSituation<RingSituation::ImminentOverrun>},
    {"--bad-checksum-page", true, SetBadChecksumPage},
    {"--calibration-off-step", true, SetCalibrationOffStep},
    {"--time-scale", true, SetTimeScale},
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
    {"--handheld-store", true, SetText<&RawOptions::handheldStore>},
    {"--once", false, SetFlag<&RawOptions::once>},
    {"--verbose", false, SetFlag<&RawOptions::verbose>},
    {"--help", false, SetFlag<&RawOptions::help>},
};

// Lists the model names separated by commas, for the unknown-model error and the usage text.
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

// Fills options.memory and the logger's sampling code from the raw options. Samples and reports
// fall back to whatever the plan already holds, and an empty firstStart leaves the start time to
// default.
std::string BuildMemory(const RawOptions& raw, const LoggerModel& model,
                        SimulatorOptions& options) {
    MemoryPlan& plan = options.memory;
    LoggerState& logger = options.logger;
    if (raw.intervalCode)
        logger.samplingCode = *raw.intervalCode;
    plan.samples = raw.samples.value_or(plan.samples);
    plan.firstStart = raw.start;
    // Two ring situations are always an error; only the first two given are named.
    if (raw.ringSituations.size() > 1)
        return std::string(raw.ringSituations[0].first) + " and " +
               std::string(raw.ringSituations[1].first) + " exclude each other";
    // A continuous memory keeps no reports, so --reports and --filler-pages are refused and the
    // page budget below does not apply.
    if (raw.ringMemory) {
        if (!raw.ringSituations.empty())
            plan.ringSituation = raw.ringSituations.front().second;
        if (raw.reports || raw.fillerPages)
            return std::string(raw.reports ? "--reports" : "--filler-pages") +
                   " is for the normal memory; the continuous memory keeps no reports";
        return {};
    }
    // Without --ring-memory, a ring situation has nothing to act on.
    if (!raw.ringSituations.empty())
        return std::string(raw.ringSituations.front().first) + " needs --ring-memory";
    plan.reports = raw.reports.value_or(plan.reports);
    plan.fillerPages = raw.fillerPages.value_or(0);
    // Each report starts on a page of its own.
    const int perPage = SamplesPerPage(int(RecordedQuantities(model, logger.config).size()));
    // Computed in long long so that up to a million samples times many reports cannot overflow
    // before the comparison.
    const long long pagesPerReport = perPage > 0 ? (plan.samples + perPage - 1) / perPage : 1;
    const long long pages = pagesPerReport * plan.reports + plan.fillerPages;
    if (pages > kMemoryPages)
        return std::to_string(plan.reports) + " reports of " + std::to_string(plan.samples) +
               " samples need " + std::to_string(pages) + " pages; the memory has " +
               std::to_string(kMemoryPages);
    return {};
}

// The model comes first because its factory state is what every other option changes. The first
// problem found is returned and the rest of the options are left as they are.
std::string Build(const RawOptions& raw, SimulatorOptions& options) {
    const LoggerModel* model = FindLoggerModel(raw.model);
    if (!model)
        return "unknown model \"" + std::string(raw.model) + "\"; the models are " + ModelList();
    options.logger = FactoryState(*model);
    LoggerState& logger = options.logger;
    // All four overrides are evaluated before the loop looks at them; the first non-empty problem
    // is returned.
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
    // Both the alarm bit and the battery reading are set, so the alarm and the reported voltage
    // agree.
    if (raw.batteryLow) {
        logger.alarmStatus |= kAlarmBatteryLow;
        logger.batteryReading = kBatteryLowReading;
    }
    if (raw.alarmsOn)
        logger.flags |= kFlagAlarmsOn;
    if (raw.liveScript)
        logger.live.script = *raw.liveScript;
    // Zero means no channel reads a sensor error. A channel above the model's count is refused,
    // such as 3 on a two-channel model.
    logger.live.sensorErrorChannel = raw.sensorErrorChannel.value_or(0);
    if (logger.live.sensorErrorChannel > model->channelCount)
        return "--sensor-error: the " + std::string(model->name) + " has " +
               std::to_string(model->channelCount) + " channels";
    if (const std::string problem = BuildMemory(raw, *model, options); !problem.empty())
        return problem;
    // Zero stands for the option not being given, here and in offStep and closeAfterCommands.
    options.badChecksumPage = raw.badChecksumPage.value_or(0);
    logger.calibration.offStep = raw.calibrationOffStep.value_or(0);
    options.timeScale = raw.timeScale.value_or(1.0);
    options.faults = raw.faults;
    options.closeAfterCommands = raw.closeAfter.value_or(0);

    if (raw.noPacing && raw.baudRate)
        return "--baud and --no-pacing exclude each other";
    // A bytesPerSecond of 0 means replies go out unpaced. Otherwise the baud rate is divided by
    // bits per byte in integer arithmetic.
    options.bytesPerSecond =
        raw.noPacing ? 0 : raw.baudRate.value_or(kDefaultBaudRate) / kBitsPerByte;

    // The workspace only matters for the COM port mapping, so it is refused without --com.
    if (raw.workspaceFolder && !raw.comPort)
        return "--workspace is only used with --com";
    options.comPort = raw.comPort;
    // Like the program itself, the workspace defaults to the folder it is started from.
    options.workspaceFolder = raw.workspaceFolder.value_or(".");

    // An empty text means no handheld store is written.
    options.handheldStore = raw.handheldStore.value_or("");
    options.once = raw.once;
    options.verbose = raw.verbose;
    options.help = raw.help;
    return {};
}

} // namespace

// Options may be written "--name value" or "--name=value"; the "=" form is only split for
// arguments starting with "--". A value-taking option without "=" consumes the next argument
// whatever it is, so "--serial --recording" sets the serial to "--recording". A repeated
// single-valued option keeps its last value, while faults and ring situations accumulate.
ParsedOptions ParseSimulatorOptions(const std::vector<std::string_view>& arguments) {
    ParsedOptions parsed;
    RawOptions raw;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        std::optional<std::string_view> value;
        if (const auto equals = name.find('='); name.starts_with("--") && equals != name.npos) {
            // "--serial=" gives an empty value that still counts as given, so the option does not
            // take the next argument.
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        if (name == "-h")
            name = "--help";
        const auto rule = std::find_if(std::begin(kOptions), std::end(kOptions),
                                       [name](const OptionRule& s) { return s.name == name; });
        if (rule == std::end(kOptions)) {
            // The error quotes the whole original argument, including any "=value".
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
        // An option without a value gets an empty view; its rule ignores it.
        parsed.error = rule->apply(raw, value.value_or(std::string_view()));
        if (!parsed.error.empty())
            return parsed;
    }
    // Build runs only when every argument was accepted; its own error, or empty, becomes the
    // result.
    parsed.error = Build(raw, parsed.options);
    return parsed;
}

std::string SimulatorUsage() {
    // The model list and the default model come from the same sources that parsing and Build use,
    // so the text follows them.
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
           "  --alarms-on           every channel's alarm is switched on (FLAGS bits 3 to 5)\n"
           "  --live-script LIST    the live readings (\"S0\") one by one: channel 1 in\n"
           "                        tenths (95, -50), err, ofl, und, or - for the curve;\n"
           "                        +battery (or battery alone) for a low battery\n"
           "  --sensor-error N      channel N (1 to 3) reads a sensor error (\"_err\")\n"
           "  --baud N              pace the replies like a line at N baud (default 9600)\n"
           "  --no-pacing           send every reply at once\n"
           "  --com N               map the program's COM N to the device in comports.ini\n"
           "  --workspace DIR       the program's workspace for --com (default: here)\n"
           "  --handheld-store DIR  write the store folder of a handheld that downloaded this\n"
           "                        logger (PPCFileList.txt and one .pd2 file) and exit\n"
           "  --once                exit when the program closes the device after talking\n"
           "  --verbose             log each command and reply on stderr\n"
           "  --help                show this text\n"
           "\n"
           "Memory. The samples look like a real installation: a room around 21 degrees and\n"
           "its humidity (KX420), a cold store at +4 with defrosts and a freezer (KX430,\n"
           "KX440), a room, its humidity and a cold store (KX410), now and then \"_err\";\n"
           "the channels and the unit are those of the CONFIG byte.\n"
           "  --reports N           reports in the normal memory (default 2)\n"
           "  --samples N           samples of each report; with --ring-memory, samples\n"
           "                        since the last dump (default 300)\n"
           "  --interval-code C     sampling interval code, 0 = 1 s ... 5 = 1 min ... 10 = 1 h\n"
           "                        (default 5)\n"
           "  --start \"YYYY/MM/DD HH:MM\"\n"
           "                        first sample of the first report (default: the reports\n"
           "                        end just before now, or now while recording)\n"
           "  --filler-pages N      a skipped page (type 0x84) after each of the first N pages\n"
           "  --ring-overrun        the ring went round over pages never dumped\n"
           "  --ring-interrupted    the last dump stopped halfway (\"KF\" sends it again)\n"
           "  --ring-imminent-overrun\n"
           "                        every page but the current one is new: the next overruns\n"
           "  --time-scale X        the logger's clock and sampling run X times faster\n"
           "                        (default 1)\n"
           "While recording, one sample is stored per interval. \"KD\" answers \"&\" CR LF and\n"
           "the first 264-byte page, each \"KN\" the next one, and \"#\" CR LF when none is\n"
           "left; a continuous memory answers \"KD\" with \"&\" CR LF alone and its pages come\n"
           "with \"KN\". \"K5\" then \"K6\" clear the memory.\n"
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
           "  --bad-checksum-page K spoil the checksum of the K-th memory page sent\n"
           "  --calibration-off-step S  give counts 10 % above the reference at step S\n"
           "                        (1 to 3) of every calibration, out of its tolerance\n"
           "  --close-after N       after N commands (answered or not), close the device as\n"
           "                        if the logger was unplugged, and exit 0\n"
           "\n"
           "Runs until interrupted (SIGINT or SIGTERM).\n";
}

} // namespace qv7::sim
