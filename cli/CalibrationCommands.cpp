// The service calibration from the command line: the same steps as the window's
// "Calibration", with the technician's confirmations asked on the console (or answered
// by --yes) and the report's entries on standard output.

#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "common/Codepage.h"
#include "common/ConsolePrompt.h"
#include "common/Format.h"
#include "config/CalibrationController.h"
#include "config/CalibrationTexts.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace qv7::cli {

namespace {

inline constexpr char kTypeOption[] = "--type";
inline constexpr char kPasswordOption[] = "--password";
inline constexpr char kSerialOption[] = "--serial";
inline constexpr char kDateOption[] = "--date";
inline constexpr char kTimeOption[] = "--time";
inline constexpr char kContainerOption[] = "--container";
inline constexpr char kAppliedOption[] = "--applied";

inline constexpr char kCalibrateUsage[] =
    "calibrate takes --type serial|internal|external|rh|defaults";
inline constexpr char kSerialUsage[] =
    "calibrate --type serial takes --serial S (1 to 8 characters, no blanks), --date "
    "YYYY/MM/DD and --time HH:MM:SS";
inline constexpr char kContainerUsage[] = "calibrate --type rh takes --container 33 or 75";
inline constexpr char kAppliedUsage[] =
    "--applied takes the humidity in percent, above 0 and up to 100";
// Takes three fields: the type word as typed, the model, and either kInSequence or nothing,
// depending on whether the logger is in its humidity sequence.
inline constexpr char kNotOffered[] = "the %s calibration is not offered for a %s%s";
inline constexpr char kInSequence[] = " in the humidity sequence";
inline constexpr char kStopped[] = "the calibration stopped: %s";
inline constexpr char kNoAnswer[] = "the instrument did not answer or refused a command";
inline constexpr char kCancelled[] = "cancelled";
inline constexpr char kStepLogged[] = "RH step logged; the other container is next\n";
inline constexpr char kWritten[] = "Calibration written to the instrument\n";
// The question text, then the container's nominal humidity in brackets as the value taken on an
// empty answer, e.g. "... [75.0] ".
inline constexpr char kAppliedQuestion[] = "%s [%.1f] ";

// Maps each --type word to the calibration choice constant that RunCalibrate works with.
struct TypeName {
    const char* name;
    int choice;
};
constexpr TypeName kTypes[] = {{"serial", kCalSerialNumber},
                               {"internal", kCalInternal},
                               {"external", kCalExternal},
                               {"rh", kCalHumidity},
                               {"defaults", kCalDefaults}};

// Reads at most 255 characters, and a longer line leaves its rest in the stream. End of input or a
// read error gives nullopt; trailing CR and LF are removed, so "75\r\n" becomes "75".
std::optional<std::string> ReadLine(std::FILE* in) {
    char line[256];
    if (!std::fgets(line, sizeof line, in))
        return std::nullopt;
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// The whole text must be a number above 0 and at most 100: "75" and "100" pass, while "0", "75%"
// and an empty text do not. NaN fails too, since both comparisons are false.
std::optional<double> ParseHumidity(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(value > 0 && value <= 100))
        return std::nullopt;
    return value;
}

// The dialogs of the calibration, on the console.
class ConsoleCalibrationOperator : public CalibrationOperator {
  public:
    // container is one of the humidity step constants; applied, when set, is the --applied value
    // that ParseHumidity already accepted.
    ConsoleCalibrationOperator(CliContext& ctx, int container, std::optional<double> applied)
        : ctx_(ctx), container_(container), applied_(applied) {}

    bool confirmReference(const std::string& message) override {
        return ctx_.prompt.askYesNo(message, texts::kCalibrationProgressTitle,
                                    PromptIcon::Information);
    }
    // The step was chosen with --container, so no question is asked.
    std::optional<int> chooseHumidityStep() override { return container_; }
    std::optional<double> appliedHumidity() override {
        // A given --applied value wins. Otherwise the question goes to stderr, and with the
        // console's answer option set, the nominal is echoed and taken without reading stdin.
        if (applied_)
            return applied_;
        // Without an answer the container's own humidity is taken.
        const double nominal = container_ == kHumidity75 ? 75.0 : 33.0;
        std::fprintf(stderr, kAppliedQuestion, texts::kAppliedRhPrompt, nominal);
        if (ctx_.options.answer) {
            std::fprintf(stderr, "%.1f\n", nominal);
            return nominal;
        }
        std::fflush(stderr);
        const auto line = ReadLine(stdin);
        // End of input or an empty line takes the nominal; any other text must parse, else nullopt
        // goes back to the controller.
        if (!line || line->empty())
            return nominal;
        return ParseHumidity(*line);
    }
    // The console shows no progress, so these five calls do nothing.
    void progressShow() override {}
    void progressReadings(const std::string&, const std::string&, const std::string&) override {}
    void progressCaption(const std::string&) override {}
    void progressBar(int) override {}
    void progressClose() override {}

  private:
    CliContext& ctx_;
    int container_;
    std::optional<double> applied_;
};

int RunCalibrate(CliContext& ctx) {
    // A locked state refuses the command before any argument is looked at.
    if (RefusedWhileLocked(ctx, "calibrate"))
        return kExitFailed;
    const ArgumentRules rules{{},
                              {kTypeOption, kPasswordOption, kSerialOption, kDateOption,
                               kTimeOption, kContainerOption, kAppliedOption},
                              0};
    const ArgumentsResult parsed = ParseArguments(ctx.options.arguments, rules);
    if (!parsed.arguments) {
        Complain(kCalibrateUsage);
        return kExitUsage;
    }
    const ParsedArguments& args = *parsed.arguments;
    const std::string* typeName = args.value(kTypeOption);
    // Stays -1 when --type is missing or matches no word in kTypes.
    int choice = -1;
    for (const auto& t : kTypes)
        if (typeName && *typeName == t.name)
            choice = t.choice;
    if (choice < 0) {
        Complain(kCalibrateUsage);
        return kExitUsage;
    }
    std::optional<SetupDateTime> clock;
    if (choice == kCalSerialNumber) {
        const std::string* serial = args.value(kSerialOption);
        const std::string* date = args.value(kDateOption);
        const std::string* time = args.value(kTimeOption);
        // clock is set only when serial, date and time were all given and the last two parse, so
        // the short-circuit below never reads a missing serial.
        if (serial && date && time)
            clock = ParseCalibrationClock(*date, *time);
        if (!clock || !SerialNumberAcceptable(*serial)) {
            Complain(kSerialUsage);
            return kExitUsage;
        }
    }
    // --container and --applied are read only for the rh type; other types keep the 33 default and
    // no applied value.
    int container = kHumidity33;
    std::optional<double> applied;
    if (choice == kCalHumidity) {
        const std::string* given = args.value(kContainerOption);
        if (!given || (*given != "33" && *given != "75")) {
            Complain(kContainerUsage);
            return kExitUsage;
        }
        container = *given == "75" ? kHumidity75 : kHumidity33;
        if (const std::string* value = args.value(kAppliedOption)) {
            applied = ParseHumidity(*value);
            if (!applied) {
                Complain(kAppliedUsage);
                return kExitUsage;
            }
        }
    }

    // Every argument is checked before connecting, so a usage error never opens the link.
    CliSession session(ctx.app, ctx.prompt);
    if (!Connect(ctx, session))
        return kExitUsage;
    CalibrationController& calibration = session.controllers().calibration();
    // Each report piece is converted to UTF-8 and its carriage returns are dropped, so CR LF line
    // ends print as LF.
    calibration.setReportSink([&ctx](const std::string& text) {
        // The report's CR LF line ends become the console's.
        std::string line;
        for (char c : Cp1252ToUtf8(text))
            if (c != '\r')
                line += c;
        std::fputs(line.c_str(), ctx.out);
    });
    // The password comes from --password, else from a line on stdin after the prompt on stderr;
    // end of input sends an empty password.
    const auto askPassword = [&args]() -> std::optional<std::string> {
        if (const std::string* given = args.value(kPasswordOption))
            return *given;
        std::fprintf(stderr, "%s", texts::kInsertPassword);
        std::fflush(stderr);
        return ReadLine(stdin).value_or("");
    };
    // Any entry result but Opened disconnects and fails, before the offered choices are consulted.
    if (calibration.enter(askPassword) != CalibrationController::Entry::Opened) {
        session.disconnect();
        return kExitFailed;
    }

    const std::string model = calibration.model();
    const CalibrationChoices offered = calibration.choices();
    const bool allowed = choice == kCalSerialNumber ? offered.serialNumber
                         : choice == kCalInternal   ? offered.internal
                         : choice == kCalExternal   ? offered.external
                         : choice == kCalHumidity   ? offered.humidity
                                                    : offered.defaults;
    if (!allowed) {
        // typeName is non-null here, since choice was set only by matching it.
        Complain(FormatText(kNotOffered, typeName->c_str(), model.c_str(),
                            calibration.sequence() ? kInSequence : ""));
        session.disconnect();
        return kExitFailed;
    }

    const InstrumentLink& link = session.link();
    // The counts are taken now, so only refusals and timeouts during this calibration count
    // against it.
    const int refusedBefore = link.refusedCount();
    const int timeoutsBefore = link.timeoutCount();
    ConsoleCalibrationOperator console(ctx, container, applied);
    bool started = true;
    // The serial number and the defaults are sent directly and leave started true. The measured
    // types go through start with the console operator, and a false result from start skips the
    // wait.
    if (choice == kCalSerialNumber)
        calibration.setSerialNumber(*args.value(kSerialOption), *clock);
    else if (choice == kCalDefaults)
        calibration.loadDefaults();
    else
        started = calibration.start(CalibrationTypeOf(choice, model), console);
    // A command the logger refused leaves the step waiting for a reply that never comes:
    // the link falls idle with the calibration still running, which tells as a failure.
    const bool idle = started && session.runUntilIdle();
    session.disconnect();
    std::fflush(ctx.out);
    // A started calibration whose session did not reach idle exits with the usage code; one that
    // never started skips the wait.
    if (!idle && started)
        return kExitUsage;

    using Outcome = CalibrationController::Outcome;
    // True when no command was refused and none timed out since the counts were taken.
    const bool answered =
        link.refusedCount() == refusedBefore && link.timeoutCount() == timeoutsBefore;
    switch (calibration.outcome()) {
    // Written counts only when every command was answered; otherwise the switch falls through to
    // the no-answer complaint.
    case Outcome::Written:
        if (!answered)
            break;
        std::fputs(kWritten, ctx.out);
        return kExitSuccess;
    // A logged RH step succeeds on its own, and the message says the other container comes next.
    case Outcome::StepLogged:
        std::fputs(kStepLogged, ctx.out);
        return kExitSuccess;
    case Outcome::Idle:
        // The serial number and the defaults are sent as they are: their commands tell.
        if (!started)
            return kExitFailed;
        if (!answered)
            break;
        return kExitSuccess;
    case Outcome::Aborted:
        Complain(FormatText(kStopped, kCancelled));
        return kExitFailed;
    case Outcome::Stopped: // its message has been shown
        return kExitFailed;
    // Any other outcome, and Written or Idle with a refused or timed-out command, ends with the
    // no-answer complaint.
    default:
        break;
    }
    Complain(FormatText(kStopped, kNoAnswer));
    return kExitFailed;
}

} // namespace

// Built once on first call, with calibrate as its one command.
const std::vector<CliCommand>& CalibrationCommands() {
    static const std::vector<CliCommand> commands = {
        {"calibrate",
         "--type serial|internal|external|rh|defaults [--password P] [--serial S --date "
         "YYYY/MM/DD --time HH:MM:SS] [--container 33|75 [--applied RH]]",
         "service calibration of the connected logger (service staff only)", RunCalibrate},
    };
    return commands;
}

} // namespace qv7::cli
