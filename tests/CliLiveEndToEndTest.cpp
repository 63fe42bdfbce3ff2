// quorvana7-cli's live reading and alarm monitor against the logger simulator on a
// pseudo-terminal.

#include "CliWorkspaceFixture.h"

#include "storage/Seal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv7 {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class CliLive : public test::CliWorkspaceFixture {
  protected:
    CliLive() : CliWorkspaceFixture("qv7-cli-live-") {}

    // Serial 12345678 is the one the monitor test expects in $QV7_SERIAL when no --serial is
    // given. "Cold room 2" is what it expects in $QV7_LOCATION.
    void registerLocation() {
        writeFile("Instr_ContMem.txt",
                  "KX420-2;12345678;QUORVANA7 SIM#Cold room 2;12345678_HistoryFile.dlg\r\n");
    }
    std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Event lines (alarms, sensor errors, a lost logger) contain " - ". Every other line counts as
    // a reading.
    static bool IsReading(const std::string& line) { return line.find(" - ") == std::string::npos; }
    // Reads the program's output until it has printed that many readings; its lines.
    std::vector<std::string> readUntilReadings(test::ChildProcess& program, int readings) {
        // This stops early on an empty line, which readLine gives after 10 s without output.
        // Callers must therefore count what came back rather than assume the number reached.
        std::vector<std::string> lines;
        int seen = 0;
        while (seen < readings) {
            const std::string line = program.readLine(10s);
            if (line.empty())
                break;
            lines.push_back(line);
            // A reading line starts with a timestamp beginning "20". Lines that are neither
            // readings nor events are kept but not counted.
            if (line.starts_with("20") && IsReading(line))
                ++seen;
        }
        return lines;
    }
};

TEST_F(CliLive, CountsRepliesLogsAnAlarmOnceAndSavesASealedRecord) {
    registerLocation();
    // With six scripted values and --count 6, the run sees exactly the script. The test expects
    // one high-temperature alarm line and one error line from it.
    startSimulator({"--alarms-on", "--live-script", "95,95,20,95,err,20", "--verbose"});
    const fs::path record = workspace_ / "cold room.dlg";
    // --count makes the program end by itself, so a plain cli() run returns.
    const auto run = cli({"live", "--count", "6", "--record", record.string()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto lines = Lines(run.output);
    EXPECT_EQ(std::ranges::count_if(
                  lines, [](const std::string& l) { return l.starts_with("20") && IsReading(l); }),
              6);
    EXPECT_EQ(std::ranges::count_if(
                  lines, [](const std::string& l) { return l.ends_with(" - High Temp.  Alarm"); }),
              1)
        << run.output;
    EXPECT_EQ(std::ranges::count_if(
                  lines, [](const std::string& l) { return l.ends_with(" - Err. reading Temp."); }),
              1)
        << run.output;
    // Terminal output carries the degree sign as UTF-8, C2 B0. The record file checked below holds
    // the single Windows-1252 byte B0.
    EXPECT_NE(run.output.find("09.5 \xC2\xB0"
                              "C"),
              std::string::npos)
        << run.output;

    const std::string bytes = read(record);
    // Six of these newlines belong to the six readings. The rest belong to the record's other
    // lines.
    EXPECT_EQ(std::ranges::count(bytes, '\n'), 5 + 2 + 6 + 1) << bytes;
    EXPECT_NE(bytes.find(";09.5 \xB0"
                         "C;"),
              std::string::npos);
    // The saved record must pass seal verification.
    EXPECT_TRUE(VerifySeal(record.string()).valid());

    // The logger is told when the reading starts and when it ends.
    sim_.stop(SIGTERM, 5s);
    // The --verbose simulator logs each command it receives. KH must come before the first S0 and
    // KI after the last one, so the reading is bracketed by start and stop.
    const std::string& log = sim_.errors();
    const auto kh = log.find("KH ->");
    const auto ki = log.rfind("KI ->");
    ASSERT_NE(kh, std::string::npos) << log;
    ASSERT_NE(ki, std::string::npos) << log;
    EXPECT_LT(kh, log.find("S0 ->"));
    EXPECT_GT(ki, log.rfind("S0 ->"));
}

TEST_F(CliLive, ArgumentsAreCheckedBeforeConnecting) {
    // No simulator is started, so exit code 2 with a message shows these combinations are rejected
    // while the arguments are checked.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"live", "--count", "0"},
             {"live", "--record", "out.csv"},
             {"live", "--monitor", "--count", "3"},
             {"live", "--on-alarm", "true"},
             {"live", "--colour"},
         }) {
        const auto run = cli(args);
        EXPECT_EQ(run.exitCode, 2) << args.back();
        EXPECT_FALSE(run.errors.empty());
    }
}

TEST_F(CliLive, InterruptStopsCleanlyWithKI) {
    startSimulator({"--verbose"});
    test::ChildProcess program;
    ASSERT_TRUE(program.start(QV7_CLI_BINARY, cliArguments({"live"})));
    // The count returned is ignored. Even if fewer readings arrive, SIGINT is still sent and must
    // give exit code 0.
    readUntilReadings(program, 3);
    EXPECT_EQ(program.stop(SIGINT, 10s), 0) << program.errors();
    sim_.stop(SIGTERM, 5s);
    EXPECT_GT(sim_.errors().rfind("KI ->"), sim_.errors().rfind("S0 ->")) << sim_.errors();
}

TEST_F(CliLive, MonitorRunsItsCommandOncePerAlarmStart) {
    registerLocation();
    // High, high, over, high again, a sensor error twice, then the room's curve: above
    // +8.0, so high once more, and so it stays.
    startSimulator({"--alarms-on", "--live-script", "95,95,20,95,err,err"});
    const fs::path alarms = workspace_ / "alarms.txt";
    test::ChildProcess program;
    // Each alarm start appends one line made of alarm text, serial and location, separated by '|'.
    // The file path is single-quoted for the shell.
    const std::string command =
        "printf '%s|%s|%s\\n' \"$QV7_ALARM\" \"$QV7_SERIAL\" \"$QV7_LOCATION\" >> '" +
        alarms.string() + "'";
    ASSERT_TRUE(
        program.start(QV7_CLI_BINARY, cliArguments({"live", "--monitor", "--on-alarm", command})));
    // Twelve readings reach past the six scripted values into the curve, where the final high
    // alarm starts.
    readUntilReadings(program, 12);
    EXPECT_EQ(program.stop(SIGTERM, 10s), 0) << program.errors();

    const auto lines = Lines(read(alarms));
    ASSERT_EQ(lines.size(), 4u) << read(alarms);
    for (const std::size_t i : {0u, 1u, 3u})
        EXPECT_TRUE(lines[i].ends_with(" - High Temp.  Alarm|12345678|Cold room 2")) << lines[i];
    EXPECT_TRUE(lines[2].ends_with(" - Err. reading Temp.|12345678|Cold room 2")) << lines[2];
}

TEST_F(CliLive, MonitorReportsALostLoggerOnceAndFindsItAgain) {
    startSimulator({"--close-after", "20"});
    const fs::path alarms = workspace_ / "alarms.txt";
    test::ChildProcess program;
    ASSERT_TRUE(program.start(QV7_CLI_BINARY,
                              cliArguments({"live", "--monitor", "--on-alarm",
                                            "echo \"$QV7_ALARM\" >> '" + alarms.string() + "'"})));
    std::string line;
    // The loop waits for the loss report. A 20 s silence ends the test through ASSERT_FALSE.
    while (line.find("LOGGER NOT RESPONDING") == std::string::npos) {
        line = program.readLine(20s);
        ASSERT_FALSE(line.empty()) << program.errors();
    }
    // The logger comes back on the same COM port: the monitor finds it again and reads on.
    sim_.stop(SIGTERM, 5s);
    // The new simulator uses the same default COM port 1 that the running monitor keeps trying.
    startSimulator({});
    const auto again = readUntilReadings(program, 3);
    // Exactly three lines without " - " means no further event lines arrived once the logger
    // answered again.
    EXPECT_EQ(std::ranges::count_if(again, [](const std::string& l) { return IsReading(l); }), 3)
        << program.errors();
    EXPECT_EQ(program.stop(SIGTERM, 10s), 0) << program.errors();
    const auto lines = Lines(read(alarms));
    // One line means the lost logger was reported once, not on every failed attempt.
    ASSERT_EQ(lines.size(), 1u) << read(alarms);
    EXPECT_TRUE(lines[0].ends_with(" - LOGGER NOT RESPONDING"));
}

} // namespace
} // namespace qv7
