// Live reading from the command line: the readings printed as they come, recorded to a
// file on request, and the unattended monitor that runs a command of the user's choice
// whenever an alarm starts or the logger is lost.

#include "analysis/AppState.h"
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "common/Codepage.h"
#include "common/ConsolePrompt.h"
#include "common/Format.h"
#include "config/LiveReading.h"
#include "config/LiveTexts.h"
#include "config/ReadoutText.h"
#include "storage/DataFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Parses the live command's options and runs one of two loops over a connected session; environ is
// the process environment, copied into each alarm command's. A plain reading prints each reply
// through ReadingPrinter until a count, a stall or an interrupt, then stops the reading, drains
// the session and, with --record, saves what was stored. The monitor reconnects in a loop with a
// growing wait and prints through AlarmMonitor, which hands alarm lines to AlarmCommand; a lost
// logger is told once per loss. Both loops watch gInterrupted, which InterruptGuard sets from
// SIGINT and SIGTERM for as long as it lives.
extern char** environ;

namespace qv7::cli {

namespace {

inline constexpr char kLiveUsage[] =
    "live takes [--count N] [--record FILE], or --monitor [--on-alarm CMD]";
inline constexpr char kCountInvalid[] = "live: --count takes a whole number of replies above 0";
inline constexpr char kRecordNeedsExtension[] = "live: --record FILE must end in .dlg or .txt";
inline constexpr char kStalled[] = "the logger stopped answering the live reading";
inline constexpr char kRecordNotSaved[] = "the readings were not saved to %s";
inline constexpr char kRecordSaved[] = "Readings saved to %s\n";
inline constexpr char kAlarmCommandFailed[] = "the alarm command could not be started: %s";
// Told to the alarm command, and in the monitor's output, when the logger stops answering.
inline constexpr char kLoggerLostLine[] = "%s - LOGGER NOT RESPONDING";
// These three variables are removed from the inherited environment and set afresh for each alarm
// command, so an outer value never reaches it.
inline constexpr char kAlarmVariable[] = "QV7_ALARM";
inline constexpr char kSerialVariable[] = "QV7_SERIAL";
inline constexpr char kLocationVariable[] = "QV7_LOCATION";

// A lost logger is tried again after this, doubling up to the ceiling: a cable pulled for
// the night costs a connection attempt a minute, not a busy loop.
constexpr std::chrono::milliseconds kRetryFirst{2000};
// Doubling from the first wait gives 2, 4, 8, 16 and 32 seconds, then 64 is held to 60. Only a
// failed connection doubles the wait, and a connection that succeeds resets it to the first.
constexpr std::chrono::milliseconds kRetryCeiling{60000};
// With the test pace option the same doubling runs from 100 ms up to a 1000 ms ceiling.
constexpr std::chrono::milliseconds kTestRetryFirst{100};
constexpr std::chrono::milliseconds kTestRetryCeiling{1000};
// The slice SleepUnlessInterrupted sleeps between checks of the interrupt flag, so a stop is seen
// within about 50 ms.
constexpr std::chrono::milliseconds kInterruptCheck{50};

// Set only by OnInterrupt and cleared when an InterruptGuard is made; volatile sig_atomic_t lets
// the handler write it while the loops read it.
volatile std::sig_atomic_t gInterrupted = 0;

extern "C" void OnInterrupt(int) {
    gInterrupted = 1;
}

// Ctrl-C and a service manager's stop both end the reading cleanly, with "KI".
class InterruptGuard {
  public:
    // Clears any earlier interrupt, then installs the one handler for both signals, keeping the
    // previous actions so they can be restored.
    InterruptGuard() {
        gInterrupted = 0;
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &oldInt_);
        sigaction(SIGTERM, &action, &oldTerm_);
    }
    // Puts the saved actions back, so after the guard a Ctrl-C acts as it did before it.
    ~InterruptGuard() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

  private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

struct LiveArguments {
    std::optional<long> count;
    std::optional<std::string> record;
    bool monitor = false;
    std::optional<std::string> onAlarm;
};

// Reads the options in order, and a later repeat replaces an earlier value. A value option at the
// end of the line with no value, or any unknown word, is a usage error. --count must be all digits
// and above zero: "5" passes, "5x" fails the end check, and "0" or "-3" fails the lower bound.
std::optional<LiveArguments> ParseLiveArguments(const std::vector<std::string>& args) {
    LiveArguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--monitor") {
            parsed.monitor = true;
        } else if (arg == "--count" && hasValue) {
            const std::string& text = args[++i];
            long count = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
            if (ec != std::errc() || end != text.data() + text.size() || count < 1) {
                Complain(kCountInvalid);
                return std::nullopt;
            }
            parsed.count = count;
        } else if (arg == "--record" && hasValue) {
            parsed.record = args[++i];
        } else if (arg == "--on-alarm" && hasValue) {
            parsed.onAlarm = args[++i];
        } else {
            Complain(kLiveUsage);
            return std::nullopt;
        }
    }
    // The monitor takes neither --count nor --record, and --on-alarm needs the monitor.
    const bool mixed =
        parsed.monitor ? (parsed.count || parsed.record) : parsed.onAlarm.has_value();
    if (mixed) {
        Complain(kLiveUsage);
        return std::nullopt;
    }
    // The record path is checked as other file arguments are, then it must end in one of the two
    // extensions.
    if (parsed.record) {
        if (!CheckFileArgument("live", *parsed.record))
            return std::nullopt;
        if (!EndsWithExtension(*parsed.record, "dlg") &&
            !EndsWithExtension(*parsed.record, "txt")) {
            Complain(kRecordNeedsExtension);
            return std::nullopt;
        }
    }
    return parsed;
}

// A channel that is not a temperature prints "%"; a temperature channel prints the degree sign,
// converted from CP1252 to UTF-8, followed by the channel's unit.
std::string UnitText(const LiveChannel& channel, int kind, int c) {
    if (!IsTemperatureChannel(kind, c))
        return "%";
    return Cp1252ToUtf8(std::string(1, kDegreeSign)) + channel.unit;
}

// The PC time and the readout of each displayed channel, then the lines logged.
class ReadingPrinter : public LiveReadingListener {
  public:
    ReadingPrinter(std::FILE* out, int kind) : out_(out), kind_(kind) {}

    // Builds one line from the PC time and, for each displayed channel, two spaces, the readout at
    // the same index and the unit, so hidden channels leave no gap. The logged lines follow, each
    // on its own line. The flush lets a pipe see each reply at once, and every call counts one
    // reply, which RunReading compares with --count.
    void liveReplyShown(const LiveUpdate& update) override {
        std::string line = update.time;
        for (std::size_t c = 0; c < update.reply.channels.size(); ++c) {
            const LiveChannel& channel = update.reply.channels[c];
            if (!channel.displayed)
                continue;
            line += "  " + update.readouts[c] + " " + UnitText(channel, kind_, static_cast<int>(c));
        }
        std::fprintf(out_, "%s\n", line.c_str());
        for (const std::string& logged : update.logged)
            std::fprintf(out_, "%s\n", Cp1252ToUtf8(logged).c_str());
        std::fflush(out_);
        ++replies_;
    }
    // A stall only sets the flag; the run condition in RunReading or RunMonitor sees it and ends
    // the session loop.
    void liveStalled() override { stalled_ = true; }

    long replies() const { return replies_; }
    bool stalled() const { return stalled_; }

  private:
    std::FILE* out_;
    int kind_;
    long replies_ = 0;
    bool stalled_ = false;
};

// Runs the user's command through the shell with the alarm in its environment, without
// waiting for it: a slow mail must not hold the polling up.
class AlarmCommand {
  public:
    explicit AlarmCommand(std::optional<std::string> command) : command_(std::move(command)) {}
    // Blocks until every child still listed has ended, so none is left unwaited when the monitor
    // returns.
    ~AlarmCommand() {
        for (const pid_t pid : running_)
            waitpid(pid, nullptr, 0);
    }
    AlarmCommand(const AlarmCommand&) = delete;
    AlarmCommand& operator=(const AlarmCommand&) = delete;

    // Finished children are reaped on every call, even when there is no command. The environment
    // is the current one less any inherited QV7_ALARM, QV7_SERIAL and QV7_LOCATION, plus those
    // three set for this alarm. envp points into the strings of variables, which stay in scope
    // until posix_spawn returns. A spawn failure is reported and the monitor goes on.
    void run(const std::string& alarm, const std::string& serial, const std::string& location) {
        reap();
        if (!command_)
            return;
        std::vector<std::string> variables;
        for (char** e = environ; *e; ++e) {
            const std::string_view entry(*e);
            if (!entry.starts_with(std::string(kAlarmVariable) + "=") &&
                !entry.starts_with(std::string(kSerialVariable) + "=") &&
                !entry.starts_with(std::string(kLocationVariable) + "="))
                variables.emplace_back(entry);
        }
        variables.push_back(std::string(kAlarmVariable) + "=" + alarm);
        variables.push_back(std::string(kSerialVariable) + "=" + serial);
        variables.push_back(std::string(kLocationVariable) + "=" + location);
        std::vector<char*> envp;
        for (std::string& v : variables)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        // These are copies because argv needs writable char pointers.
        std::string shell = "/bin/sh", dashC = "-c", command = *command_;
        char* argv[] = {shell.data(), dashC.data(), command.data(), nullptr};
        pid_t pid = 0;
        const int error = posix_spawn(&pid, shell.c_str(), nullptr, nullptr, argv, envp.data());
        if (error != 0)
            Complain(FormatText(kAlarmCommandFailed, std::strerror(error)));
        else
            running_.push_back(pid);
    }

    // waitpid with WNOHANG returns the pid only once that child has ended, so only ended children
    // leave the list; running ones wait for a later call or the destructor.
    void reap() {
        std::erase_if(running_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == pid; });
    }

  private:
    std::optional<std::string> command_;
    std::vector<pid_t> running_;
};

// The monitor's listener: prints as the reading does, and tells each start of an alarm
// to the command. A value code is logged on every reply that carries it; the command
// hears of it when it appears on a channel.
class AlarmMonitor : public ReadingPrinter {
  public:
    AlarmMonitor(std::FILE* out, int kind, AlarmCommand& command, std::string serial,
                 std::string location)
        : ReadingPrinter(out, kind), command_(command), serial_(std::move(serial)),
          location_(std::move(location)) {}

    // Keys each displayed channel's code by its index plus the code text, so the same code on
    // another channel, or another code on the same channel, counts as new. Every line before the
    // code lines is told. A code line is told only when its key was absent from the previous
    // reply, so a code held over many replies is told once, and again only after it clears and
    // returns. next walks the code lines in step with the displayed channels that carry a code.
    void liveReplyShown(const LiveUpdate& update) override {
        ReadingPrinter::liveReplyShown(update);
        std::set<std::string> codes;
        for (std::size_t c = 0; c < update.reply.channels.size(); ++c) {
            const LiveChannel& channel = update.reply.channels[c];
            if (channel.displayed && IsValueCode(channel.value))
                codes.insert(std::to_string(c) + channel.value);
        }
        // The code lines come last, one per displayed channel with a code, in channel order.
        const std::size_t alarmLines = update.logged.size() - codes.size();
        for (std::size_t i = 0; i < alarmLines; ++i)
            tell(update.logged[i]);
        std::size_t next = alarmLines;
        for (std::size_t c = 0; c < update.reply.channels.size(); ++c) {
            const LiveChannel& channel = update.reply.channels[c];
            if (!channel.displayed || !IsValueCode(channel.value))
                continue;
            if (!lastCodes_.contains(std::to_string(c) + channel.value))
                tell(update.logged[next]);
            ++next;
        }
        // This reply's keys become the baseline for the next one.
        lastCodes_ = std::move(codes);
    }

    void tell(const std::string& line) { command_.run(Cp1252ToUtf8(line), serial_, location_); }

  private:
    AlarmCommand& command_;
    std::string serial_;
    std::string location_;
    std::set<std::string> lastCodes_;
};

// Gives the empty text when no location is set, else the location in UTF-8.
std::string LocationText(const AppState& app) {
    return app.location == kNoLocation ? std::string() : Cp1252ToUtf8(app.location);
}

// Waits up to wait, returning early on an interrupt.
void SleepUnlessInterrupted(std::chrono::milliseconds wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    // Each step sleeps at most kInterruptCheck, so a 2000 ms wait runs as about 40 steps of 50 ms,
    // with the flag checked between them.
    while (!gInterrupted && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::min(kInterruptCheck, wait));
}

int RunReading(CliContext& ctx, const LiveArguments& args) {
    CliSession session(ctx.app, ctx.prompt);
    if (!Connect(ctx, session))
        return kExitUsage;
    // The guard is set only after connecting, so a Ctrl-C during the connection keeps its previous
    // effect.
    InterruptGuard guard;
    LiveReading live(session.link(), ctx.app, ctx.app.workspace, ctx.prompt);
    ReadingPrinter printer(ctx.out, ctx.app.kind());
    live.setListener(&printer);
    if (!live.start())
        return kExitFailed;
    // Storing starts with the first reply, after the start has set the reading up afresh.
    if (args.record && !live.enableStoring()) {
        // When storing cannot be enabled, the started reading is still stopped and the session
        // drained before the failure exit.
        live.stop();
        session.runUntilIdle();
        return kExitFailed;
    }
    // The run ends on Ctrl-C or SIGTERM, on a stall, or once the reply count reaches --count; with
    // --count 3, the third reply ends it.
    const auto end = session.run([&] {
        return gInterrupted || printer.stalled() ||
               (args.count && printer.replies() >= *args.count);
    });
    // A lost session returns at once, with nothing stopped, drained or saved.
    if (end == CliSession::RunEnd::Lost)
        return kExitUsage;
    // The reading stops, then the storing, then the session drains and disconnects; only after all
    // this is the record saved.
    live.stop();
    live.stopStoring();
    const bool ended = session.runUntilIdle();
    session.disconnect();
    int exit = kExitSuccess;
    if (printer.stalled()) {
        Complain(kStalled);
        exit = kExitFailed;
    }
    if (args.record) {
        if (live.saveRecord(*args.record) == SaveOutcome::Saved) {
            std::fprintf(ctx.out, kRecordSaved, args.record->c_str());
        } else {
            Complain(FormatText(kRecordNotSaved, args.record->c_str()));
            exit = kExitFailed;
        }
    }
    // Parsed as (ended || exit != kExitSuccess) ? exit : kExitFailed. A failure already set
    // stands, and a clean run whose session did not drain to idle becomes kExitFailed.
    return ended || exit != kExitSuccess ? exit : kExitFailed;
}

int RunMonitor(CliContext& ctx, const LiveArguments& args) {
    InterruptGuard guard;
    AlarmCommand command(args.onAlarm);
    const bool testPace = ctx.options.testPace;
    const auto first = testPace ? kTestRetryFirst : kRetryFirst;
    const auto ceiling = testPace ? kTestRetryCeiling : kRetryCeiling;
    auto retry = first;
    // lostTold keeps each loss to one printed line and one command run, until a connection
    // succeeds again.
    bool lostTold = false;
    std::string serial;
    std::string location;
    // The lost line carries the PC time plus the serial and location of the last logger connected,
    // which are empty before the first connection.
    const auto tellLost = [&] {
        if (lostTold)
            return;
        lostTold = true;
        const std::string line = FormatText(
            kLoggerLostLine,
            FormatPcTime(std::chrono::system_clock::now(), live_texts::kRecordTimeFormat).c_str());
        std::fprintf(ctx.out, "%s\n", line.c_str());
        std::fflush(ctx.out);
        command.run(line, serial, location);
    };
    while (!gInterrupted) {
        CliSession session(ctx.app, ctx.prompt);
        // A failed connection is told, waited out, and doubles the next wait up to the ceiling.
        if (!Connect(ctx, session)) {
            tellLost();
            SleepUnlessInterrupted(retry);
            retry = std::min(retry * 2, ceiling);
            continue;
        }
        serial = Cp1252ToUtf8(ctx.app.currentBlock.serialNumber);
        location = LocationText(ctx.app);
        // A good connection resets the wait and lets a later loss be told again.
        retry = first;
        lostTold = false;
        LiveReading live(session.link(), ctx.app, ctx.app.workspace, ctx.prompt);
        live.setRearmWhenCleared(true);
        AlarmMonitor monitor(ctx.out, ctx.app.kind(), command, serial, location);
        live.setListener(&monitor);
        if (!live.start())
            return kExitFailed;
        // Reaping on each check keeps finished alarm commands from piling up while the session
        // runs.
        const auto end = session.run([&] {
            command.reap();
            return gInterrupted || monitor.stalled();
        });
        // Only an interrupt on a live session stops the reading cleanly and leaves the loop. A
        // stall, a lost session, or an interrupt that finds the session lost all count as a loss:
        // the line is told and the current wait follows without doubling, and the loop then ends
        // if interrupted.
        if (gInterrupted && end != CliSession::RunEnd::Lost) {
            live.stop();
            session.runUntilIdle();
            session.disconnect();
            break;
        }
        session.disconnect();
        tellLost();
        SleepUnlessInterrupted(retry);
    }
    return kExitSuccess;
}

int RunLive(CliContext& ctx) {
    const auto args = ParseLiveArguments(ctx.options.arguments);
    if (!args)
        return kExitUsage;
    return args->monitor ? RunMonitor(ctx, *args) : RunReading(ctx, *args);
}

} // namespace

// Both entries are named live and run RunLive; they are the help lines for its two forms.
const std::vector<CliCommand>& LiveCommands() {
    static const std::vector<CliCommand> commands = {
        {"live", "[--count N] [--record FILE]",
         "read the channels live until N replies or Ctrl-C; record them, sealed, to FILE", RunLive},
        {"live", "--monitor [--on-alarm CMD]",
         "watch for alarms until stopped; run CMD with QV7_ALARM, QV7_SERIAL, QV7_LOCATION",
         RunLive},
    };
    return commands;
}

} // namespace qv7::cli
