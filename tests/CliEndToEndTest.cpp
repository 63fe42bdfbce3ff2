// quorvana7-cli against the logger simulator on a pseudo-terminal, as a user runs them.

#include "CliWorkspaceFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace qv7 {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class CliWithSimulator : public test::CliWorkspaceFixture {
  protected:
    CliWithSimulator() : CliWorkspaceFixture("qv7-cli-e2e-") {}

    // The commands the simulator received, from its log of exchanges ("G0 -> ...").
    std::vector<std::string> commandsReceived() {
        sim_.stop(SIGTERM, 5s);
        std::vector<std::string> commands;
        std::size_t at = 0;
        const std::string& log = sim_.errors();
        while (at < log.size()) {
            const auto end = log.find('\n', at);
            const std::string line = log.substr(at, end - at);
            const auto arrow = line.find(" -> ");
            if (arrow != std::string::npos)
                commands.push_back(line.substr(0, arrow));
            at = end == std::string::npos ? log.size() : end + 1;
        }
        return commands;
    }
};

TEST_F(CliWithSimulator, InfoPrintsTheIdentity) {
    realPace_ = true;
    startSimulator({"--model", "KX430", "--serial", "87654321", "--user-code", "Van 3"});
    const auto r = cli({"--no", "info"});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.output, "Model: KX430\n"
                        "Serial number: 87654321\n"
                        "User code: Van 3\n"
                        "Firmware version: V2.10\n"
                        "Firmware date: 2005/03/14\n"
                        "Recording: no\n");
    EXPECT_NE(r.errors.find("doesn't exist any Instr-File"), std::string::npos)
        << "an unregistered instrument is offered registration";
}

TEST_F(CliWithSimulator, IdentificationSequenceOfEveryModel) {
    struct Case {
        const char* model;
        bool recording;
        const char* configWritten; // empty: no "WC"
    };
    // The configuration byte goes back with the model variant bits, and only to a logger
    // that is not recording.
    const Case cases[] = {
        {"KX420-2", false, "WC06"}, {"KX430", false, "WC02"}, {"KX410-1", false, "WC16"},
        {"KX410-2", false, "WC2E"}, {"KX440", false, "WC02"}, {"KX410-2", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + (c.recording ? " recording" : ""));
        std::vector<std::string> options = {"--model", c.model, "--verbose"};
        if (c.recording)
            options.push_back("--recording");
        startSimulator(options);
        const auto r = cli({"--no", "info"});
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        EXPECT_NE(r.output.find(std::string("Model: ") + c.model + "\n"), std::string::npos);
        std::vector<std::string> expected = {"P0", "G2", "G0", "G3", "G4", "RP", "RC", "G1", "RH"};
        if (*c.configWritten)
            expected.push_back(c.configWritten);
        EXPECT_EQ(commandsReceived(), expected);
    }
}

TEST_F(CliWithSimulator, AutoDetectFindsTheLoggerOnAnyPort) {
    startSimulator({"--model", "KX440"}, 5);
    const auto r = test::Run(QV7_CLI_BINARY, {"--test-pace", "--workspace", workspace_.string(),
                                              "--auto-detect", "--no", "info"});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.output.find("Model: KX440\n"), std::string::npos);
}

TEST_F(CliWithSimulator, NoLoggerOnThePortIsAConnectionError) {
    const auto r = cli({"info"}); // nothing behind /dev/ttyUSB0 here
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.output.empty());
}

TEST_F(CliWithSimulator, ProbeAndPorts) {
    realPace_ = true;
    startSimulator({});
    auto r = cli({"probe"});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.output.find("Quorvana7 Present on COM1"), std::string::npos);
    r = cli({"ports"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output.substr(0, 6), "COM1  ");
    EXPECT_NE(r.output.find("present"), std::string::npos);

    // A logger that does not answer: a connection error.
    sim_.stop(SIGTERM, 5s);
    realPace_ = false;
    startSimulator({"--silent-on", "P0"});
    r = cli({"probe"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("ERROR: Instrument not responding."), std::string::npos) << r.errors;
    EXPECT_EQ(r.output, "");
}

// A port that does not open says which device it tried and why, after the program's own
// message, for the probe and for a command that connects.
TEST_F(CliWithSimulator, APortThatDoesNotOpenSaysWhy) {
    startSimulator({});
    const std::string device = [this] {
        std::ifstream in(workspace_ / "comports.ini");
        std::string line;
        std::getline(in, line);
        line = line.substr(line.find('=') + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    }();
    // Another program holding the logger's port as ours does.
    const int holder = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    const std::string missing = (workspace_ / "no-such-device").string();
    const struct {
        std::string device;
        std::string plainWords;
        std::string reason;
    } cases[] = {
        {device, "busy: another program uses it", "Device or resource busy"},
        {missing, "no such device: is the logger's cable plugged in?", "No such file or directory"},
    };
    for (const auto& c : cases) {
        writeFile("comports.ini", "COM1=" + c.device + "\n");
        for (const char* command : {"probe", "info"}) {
            SCOPED_TRACE(std::string(command) + " on " + c.device);
            const auto r = cli({command});
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_NE(r.errors.find("Error : fail opening COM port.\n" + c.device + ": " +
                                    c.plainWords + "\nCOM1 is " + c.device + ": " + c.reason +
                                    "\n"),
                      std::string::npos)
                << r.errors;
            EXPECT_EQ(r.output, "");
        }
    }
    ::close(holder);
}

TEST_F(CliWithSimulator, StartAndStopRecording) {
    startSimulator({});
    // The start at the logger's own pace, with its pause before the next command.
    realPace_ = true;
    auto r = cli({"start-recording"});
    realPace_ = false;
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.output, "Recording: yes\n");
    r = cli({"--no", "info"});
    EXPECT_NE(r.output.find("Recording: yes"), std::string::npos);

    r = cli({"start-recording"});
    EXPECT_EQ(r.exitCode, 1) << "a recording logger refuses a second start";
    EXPECT_NE(r.errors.find("WARNING: Instrument is recording.Stop current operation and retry"),
              std::string::npos);

    r = cli({"stop-recording"});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.output, "Recording: no\n");
}

// The custom settings file of a cold store: 10 min interval, thresholds -25.0 to -15.5,
// channel 1 alarm on, total lock, display of channel 1 only, only channel 1 stored.
constexpr char kColdStoreSettings[] = "USER_CODE=    Cold store 4\r\n"
                                      "START_TYPE=0\r\n"
                                      "STAMPLE_TIME=7\r\n"
                                      "FLAGS=8\r\n"
                                      "CONFIG=2\r\n"
                                      "HT_ALARM=-155\r\n"
                                      "LT_ALARM=-250\r\n"
                                      "HRH_ALARM=900\r\n"
                                      "LRH_ALARM=100\r\n"
                                      "LOCK_TYPE=1\r\n"
                                      "DISPLAY_TYPE=0\r\n";

TEST_F(CliWithSimulator, SetupApplySendsTheSettingsAndShowReadsThemBack) {
    startSimulator({"--model", "KX420-1", "--reports", "0"});
    writeFile("CustomSettings/ColdStore.cnf", kColdStoreSettings);
    auto r = cli({"setup", "apply", "ColdStore"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    r = cli({"setup", "show"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    for (const char* line : {"USER_CODE=    Cold store 4\n", "STAMPLE_TIME=7\n", "FLAGS=8\n",
                             "CONFIG=2\n", "HT_ALARM=-155\n", "LT_ALARM=-250\n", "HRH_ALARM=900\n",
                             "LRH_ALARM=100\n", "LOCK_TYPE=1\n", "DISPLAY_TYPE=0\n",
                             "MODEL=KX420-1\n", "BATTERY=3.60 V\n", "USED_MEMORY_PAGES=0\n"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line << r.output;

    r = cli({"setup", "apply", "NoSuchSettings"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("ERROR: Unable to open custom settings file"), std::string::npos);
}

TEST_F(CliWithSimulator, SetupApplyNamesEveryCommandTheLoggerRefusesAndFails) {
    startSimulator({"--model", "KX420-1", "--reports", "0", "--reject", "WE", "--reject", "KA"});
    writeFile("CustomSettings/ColdStore.cnf", kColdStoreSettings);
    const auto r = cli({"setup", "apply", "ColdStore"});
    EXPECT_EQ(r.exitCode, 1) << r.errors;
    EXPECT_EQ(r.output.find("sent to the instrument"), std::string::npos) << r.output;
    for (const char* line :
         {"WARNING : Command not recognized", "quorvana7-cli: the instrument refused WEFF65\n",
          "quorvana7-cli: the instrument refused KA\n",
          "quorvana7-cli: settings ColdStore not applied whole: the instrument refused 2 of the "
          "commands sent\n"})
        EXPECT_NE(r.errors.find(line), std::string::npos) << line << r.errors;
}

TEST_F(CliWithSimulator, SetupApplyRefusesValuesOutOfRangeBeforeSendingAnything) {
    startSimulator({"--model", "KX420-1", "--reports", "0", "--verbose"});
    // 65536 and 65535 would travel as 0 and -1. HT2_ALARM is no threshold of a KX420 and
    // is never sent, whatever it holds.
    writeFile("CustomSettings/Broken.cnf", "USER_CODE=    Cold store 4\r\n"
                                           "STAMPLE_TIME=11\r\n"
                                           "HT_ALARM=65536\r\n"
                                           "LT_ALARM=65535\r\n"
                                           "HT2_ALARM=70000\r\n"
                                           "LOCK_TYPE=1\r\n"
                                           "DISPLAY_TYPE=3\r\n");
    const auto r = cli({"setup", "apply", "Broken"});
    EXPECT_EQ(r.exitCode, 1) << r.errors;
    EXPECT_TRUE(r.output.empty()) << r.output;
    EXPECT_EQ(r.errors.find("HT2_ALARM"), std::string::npos) << r.errors;
    for (const char* line : {"Broken.cnf: STAMPLE_TIME=11 is out of range (0 to 10)\n",
                             "Broken.cnf: HT_ALARM=65536 is out of range (-9999 to 9999)\n",
                             "Broken.cnf: LT_ALARM=65535 is out of range (-9999 to 9999)\n",
                             "Broken.cnf: DISPLAY_TYPE=3 is out of range (0 to 2)\n",
                             "settings Broken not applied: nothing was sent to the instrument\n"})
        EXPECT_NE(r.errors.find(line), std::string::npos) << line << r.errors;
    for (const std::string& command : commandsReceived())
        for (const char* write : {"T2", "WA", "WE", "WD", "KA", "WB", "K5", "WH"})
            EXPECT_NE(command.rfind(write, 0), 0u) << command << " was sent";
}

TEST_F(CliWithSimulator, LoggerFaultsAreReportedAndTheProgramGoesOn) {
    // A model read that never comes: the time-out is reported, the rest of the
    // identification still runs.
    startSimulator({"--silent-on", "G0", "--bad-hex", "RP"});
    auto r = cli({"--no", "info"});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.errors.find("Command 16 : Timeout Expired"), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("Curr command 36.Unknow message received &ZZ."), std::string::npos)
        << r.errors;
    EXPECT_NE(r.output.find("Serial number: 12345678"), std::string::npos);
}

TEST_F(CliWithSimulator, LoggerThatVanishesMidChainIsAConnectionError) {
    startSimulator({"--close-after", "5"});
    const auto r = cli({"info"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("ERROR: Instrument not responding."), std::string::npos) << r.errors;
}

TEST_F(CliWithSimulator, DownloadOfARegisteredLoggerVerifiesUntilASampleIsChanged) {
    startSimulator(
        {"--model", "KX410-2", "--serial", "55667788", "--reports", "2", "--samples", "150"});
    writeFile("Instr_ContMem.txt",
              "KX410-2;55667788;   QUORVANA7 SIM#Van 7;55667788_HistoryFile.dlg\r\r\n");
    auto r = cli({"--no", "download", "-o", (workspace_ / "copy.dlg").string()});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.output.substr(0, 9), "Report 1\n");
    EXPECT_NE(r.output.find("Num Sample: 150\nReport 2\n"), std::string::npos) << r.output;

    const std::string dump = (workspace_ / "dump_file.dlg1").string();
    // Where the samples went and how many came, under "Dump finished" as in the window.
    EXPECT_NE(
        r.errors.find("Dump finished\n  Samples downloaded: 300\n  Data file: " + dump + "\n"),
        std::string::npos)
        << r.errors;
    r = cli({"verify", dump});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.output, "DATA COMPLIANT TO EN12830\n");
    EXPECT_EQ(cli({"verify", (workspace_ / "copy.dlg").string()}).exitCode, 0);

    r = cli({"show", dump, "--report", "2"});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.output.find("Samples: 150\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Int. T: max "), std::string::npos) << r.output;
    EXPECT_EQ(cli({"reports", dump}).output.substr(0, 9), "Report 1\n");

    // A file command in a bare folder reads no settings and lays out no workspace there.
    const fs::path bare = workspace_ / "bare";
    fs::create_directories(bare);
    r = test::Run(QV7_CLI_BINARY, {"--workspace", bare.string(), "show", dump});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.errors.find("port setup"), std::string::npos) << r.errors;
    EXPECT_TRUE(fs::is_empty(bare));

    // One digit of one sample changed: the seal no longer matches.
    std::string bytes;
    {
        std::ifstream in(dump, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto sample = bytes.find(";", bytes.find("Report1"));
    ASSERT_NE(sample, std::string::npos);
    bytes[sample - 1] = bytes[sample - 1] == '0' ? '1' : '0'; // a seconds digit
    std::ofstream(dump, std::ios::binary) << bytes;
    r = cli({"verify", dump});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.output, "DATA NOT COMPLIANT TO EN12830\n");
    EXPECT_EQ(cli({"verify", (workspace_ / "missing.dlg").string()}).exitCode, 2);
    // Listing and showing check the file as File > Open does, and warn as it warns.
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"reports", dump}, {"show", dump}}) {
        r = cli(command);
        EXPECT_EQ(r.exitCode, 0) << command[0] << "\n" << r.errors;
        EXPECT_NE(r.errors.find("WARNING:\nDATA NOT COMPLIANT TO EN12830."), std::string::npos)
            << command[0] << "\n"
            << r.errors;
    }
}

TEST_F(CliWithSimulator, LoggerThatVanishesMidDownloadLeavesThePagesSoFar) {
    // Ten commands connect; the logger goes after the status read, "KD" and two "KN".
    startSimulator({"--close-after", "14"});
    const auto r = cli({"--no", "download", "-o", (workspace_ / "copy.dlg").string()});
    EXPECT_EQ(r.exitCode, 2) << r.errors;
    EXPECT_NE(r.errors.find("ERROR: Instrument not responding."), std::string::npos) << r.errors;
    // Three pages of 60 samples came, every one of them, and are shown; they are kept
    // aside, unsealed, and the run says where.
    EXPECT_EQ(r.output, "Report 1\n" + r.output.substr(9, 22) + "Num Sample: 180\n") << r.errors;
    const fs::path partial = workspace_ / "dump_file.dlg1.partial";
    EXPECT_NE(r.errors.find(partial.string()), std::string::npos) << r.errors;
    EXPECT_EQ(cli({"verify", partial.string()}).exitCode, 1);
    EXPECT_FALSE(fs::exists(workspace_ / "dump_file.dlg1"));
    EXPECT_FALSE(fs::exists(workspace_ / "copy.dlg")) << "a partial download is no result";
}

// The logger goes away at a step of each operation: a connection error (exit 2), said
// once, with what came kept; the next run connects to a logger that is back.
TEST_F(CliWithSimulator, UnpluggedLoggerIsAConnectionErrorSaidOnce) {
    struct Case {
        std::vector<std::string> command;
        bool ringMemory;
        int closeAfter;   // commands answered, the presence check included
        const char* kept; // a line of standard output that shows the pages that came
    };
    // Ten commands connect; the setup read takes 23 more, the setup write follows it, a
    // normal download takes "RH", "KD" and a "KN" per page, a ring dump eight reads
    // before its "KD" and a "KN" per page.
    const Case cases[] = {
        {{"info"}, false, 4, nullptr},
        {{"setup", "show"}, false, 15, nullptr},
        {{"setup", "apply", "ColdStore"}, false, 36, nullptr},
        {{"download"}, false, 14, "Num Sample: 180"},
        {{"download"}, true, 21, "Download 1 "},
    };
    writeFile("CustomSettings/ColdStore.cnf", kColdStoreSettings);
    const std::string notResponding = "ERROR: Instrument not responding.\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command[0] + (c.command.size() > 1 ? " " + c.command[1] : std::string()) +
                     (c.ringMemory ? " (ring memory)" : ""));
        std::vector<std::string> logger = {"--serial", "31415926"};
        if (c.ringMemory)
            logger.push_back("--ring-memory");
        if (c.ringMemory) {
            startSimulator(logger);
            ASSERT_EQ(cli({"--yes", "register", "Lab 1"}).exitCode, 0);
            sim_.stop(SIGTERM, 5s);
        }
        auto options = logger;
        options.insert(options.end(), {"--close-after", std::to_string(c.closeAfter)});
        startSimulator(options);
        std::vector<std::string> arguments = {"--no"};
        arguments.insert(arguments.end(), c.command.begin(), c.command.end());
        auto r = cli(arguments);
        EXPECT_EQ(r.exitCode, 2) << r.errors;
        std::size_t said = 0;
        for (auto at = r.errors.find(notResponding); at != std::string::npos;
             at = r.errors.find(notResponding, at + 1))
            ++said;
        EXPECT_EQ(said, 1u) << r.errors;
        for (const char* stacked : {"Timeout Expired", "ERROR: timeout expired",
                                    "Comunication error: setup abort", "Dump Interrupted"})
            EXPECT_EQ(r.errors.find(stacked), std::string::npos) << r.errors;
        if (c.kept) {
            EXPECT_NE(r.output.find(c.kept), std::string::npos) << r.output << r.errors;
        }
        if (sim_.running())
            sim_.stop(SIGTERM, 5s);

        startSimulator(logger);
        r = cli({"--no", "info"});
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        sim_.stop(SIGTERM, 5s);
    }
}

TEST_F(CliWithSimulator, NoFaultOfTheLoggerPassesForAWholeDownload) {
    struct Case {
        std::vector<std::string> fault;
        const char* message; // on standard error
        int samples;         // shown from the partial file; 0: nothing to show
    };
    const Case cases[] = {
        // Identification: nothing is downloaded without the whole identity.
        {{"--silent-on", "G0"}, "ERROR: The instrument's model, serial number or user code", 0},
        {{"--reject", "G1"}, "ERROR: The instrument's model, serial number or user code", 0},
        {{"--garbage", "G2"}, "ERROR: The instrument's model, serial number or user code", 0},
        {{"--lost-sync", "G2"}, "ERROR: The instrument's model, serial number or user code", 0},
        {{"--bad-hex", "G0"}, "ERROR: The instrument's model, serial number or user code", 0},
        // The status read: the chain ends with its message at once.
        {{"--silent-on", "RH"}, "Command 32 : Timeout Expired", 0},
        {{"--reject", "RH"}, "WARNING : Command not recognized", 0},
        {{"--bad-hex", "RH"}, "Curr command 32.Unknow message received &ZZ", 0},
        // The memory commands: what came is kept aside, never sealed.
        {{"--silent-on", "KD"}, "Command 5 : Timeout Expired", 0},
        {{"--garbage", "KD"}, "Curr command 5.Unknow message received %$@.", 0},
        {{"--silent-on", "KN"}, "Command 6 : Timeout Expired", 60},
        {{"--reject", "KN"}, "WARNING : Command not recognized", 60},
        {{"--lost-sync", "KN"}, "WARNING: Lost syncronysm", 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault[0] + " " + c.fault[1]);
        std::vector<std::string> options = {"--serial", "55667788"};
        options.insert(options.end(), c.fault.begin(), c.fault.end());
        startSimulator(options);
        writeFile("Instr_ContMem.txt",
                  "KX420-2;55667788;   QUORVANA7 SIM#Van 7;55667788_HistoryFile.dlg\r\r\n");
        writeFile("dump_file.dlg1", "previous download");
        const fs::path copy = workspace_ / "copy.dlg";
        const auto r = cli({"--no", "download", "-o", copy.string()});
        EXPECT_EQ(r.exitCode, 1) << r.errors;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
        EXPECT_EQ(r.errors.find("DATA COMPLIANT"), std::string::npos) << r.errors;
        if (c.samples)
            EXPECT_NE(r.output.find("Num Sample: " + std::to_string(c.samples) + "\n"),
                      std::string::npos)
                << r.output;
        else
            EXPECT_EQ(r.output, "");
        std::ifstream previous(workspace_ / "dump_file.dlg1", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(previous), {}), "previous download");
        EXPECT_FALSE(fs::exists(copy));
        sim_.stop(SIGTERM, 5s);
    }
}

TEST_F(CliWithSimulator, ADumpThatCannotBeWrittenEndsTheDownloadWithoutACopy) {
    startSimulator({});
    writeFile("dump_file.dlg1", "previous download");
    writeFile("dump_file.dlg1.partial/kept", "a folder in the way: no file can go there");
    const auto r = cli({"--yes", "download", "-o", (workspace_ / "copy.dlg").string()});
    EXPECT_EQ(r.exitCode, 1) << r.errors;
    EXPECT_NE(r.errors.find("ERROR: Unable to open dump file"), std::string::npos) << r.errors;
    EXPECT_EQ(r.output, "") << "no earlier file is shown as the result";
    EXPECT_FALSE(fs::exists(workspace_ / "copy.dlg"));
    std::ifstream previous(workspace_ / "dump_file.dlg1", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(previous), {}), "previous download");
}

TEST_F(CliWithSimulator, AKilledDownloadLeavesThePreviousDumpWhole) {
    // At the logger's own 9600 baud a download of 500 pages takes minutes.
    ASSERT_TRUE(
        sim_.start(QV7_SIM_BINARY, {"--serial", "55667788", "--reports", "1", "--samples", "30000",
                                    "--com", "1", "--workspace", workspace_.string()}));
    ASSERT_FALSE(sim_.readLine(10s).empty()) << sim_.errors();
    writeFile("Instr_ContMem.txt",
              "KX420-2;55667788;   QUORVANA7 SIM#Van 7;55667788_HistoryFile.dlg\r\r\n");
    writeFile("dump_file.dlg1", "previous download");
    test::ChildProcess download;
    ASSERT_TRUE(download.start(QV7_CLI_BINARY, {"--test-pace", "--workspace", workspace_.string(),
                                                "--port", "1", "--no", "download"}));
    // Killed once a few pages are on the disk.
    const fs::path partial = workspace_ / "dump_file.dlg1.partial";
    const auto pagesWritten = [&] { return fs::exists(partial) && fs::file_size(partial) > 10000; };
    for (int i = 0; i < 600 && !pagesWritten() && !download.exited(); ++i)
        std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(pagesWritten()) << "waited for a few pages in " << partial
                                << "; the download ended early: " << download.exited()
                                << "; its errors: " << download.errors();
    download.stop(SIGKILL, 5s);
    std::ifstream previous(workspace_ / "dump_file.dlg1", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(previous), {}), "previous download");
}

TEST_F(CliWithSimulator, RecordingLoggerRefusesTheDownloadAndNoFileIsTouched) {
    startSimulator({"--recording"});
    const auto r = cli({"--no", "download"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("WARNING: Instrument is recording.Stop current operation and retry"),
              std::string::npos)
        << r.errors;
    EXPECT_FALSE(fs::exists(workspace_ / "dump_file.dlg1"));
}

TEST_F(CliWithSimulator, AFullMemoryOf2000PagesIsDownloadedWithEverySample) {
    // Two channels fill a page with 60 samples: the whole memory holds 120,000.
    startSimulator({"--serial", "55667788", "--reports", "1", "--samples", "120000"});
    writeFile("Instr_ContMem.txt",
              "KX420-2;55667788;   QUORVANA7 SIM#Van 7;55667788_HistoryFile.dlg\r\r\n");
    const auto r = test::Run(QV7_CLI_BINARY, cliArguments({"--no", "download"}), {}, 110s);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.output.find("Num Sample: 120000\n"), std::string::npos) << r.output;
    const auto samples = test::SampleLines(workspace_ / "dump_file.dlg1");
    ASSERT_EQ(samples.size(), 120000u);
    // Each sample has a time of its own, later than the one before: none was written twice
    // or out of its place. ("YYYY/MM/DD hh:mm:ss" stamps sort as their times do.)
    const auto stamp = [&](std::size_t i) { return std::string_view(samples[i]).substr(0, 19); };
    for (std::size_t i = 1; i < samples.size(); ++i)
        ASSERT_LT(stamp(i - 1), stamp(i)) << "sample " << i;
}

TEST_F(CliWithSimulator, RingMemoryIsDumpedTwiceWithoutLosingOrDoublingASample) {
    // A ring logger that keeps recording, its clock running an hour a second: at the test
    // pace a download takes well under a second, and the next must still find new samples.
    startSimulator(
        {"--ring-memory", "--recording", "--time-scale", "3600", "--serial", "44556677"});
    auto r = cli({"--no", "download"});
    EXPECT_EQ(r.exitCode, 1) << "an unregistered ring logger is refused";
    EXPECT_NE(r.errors.find("ERROR: Instrument not registered.Please register your instrument and "
                            "retry"),
              std::string::npos)
        << r.errors;

    r = cli({"--no", "register", "Cold room 5"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(cli({"instruments"}).output,
              "KX420-2;44556677;   QUORVANA7 SIM;Cold room 5;44556677_HistoryFile.dlg\n");

    const fs::path history =
        workspace_ / "ContMemoryFiles" / "44556677" / "44556677_HistoryFile.dlg";
    r = cli({"--no", "download"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.output.substr(0, 11), "Download 1 ");
    const auto first = test::SampleLines(history);
    ASSERT_FALSE(first.empty());

    r = cli({"--no", "download"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.output.find("Download 2 "), std::string::npos) << r.output;
    const auto both = test::SampleLines(history);
    ASSERT_GT(both.size(), first.size());
    // The first dump is kept as it was, and no time stamp comes twice.
    EXPECT_TRUE(std::equal(first.begin(), first.end(), both.begin()));
    std::set<std::string> stamps;
    for (const auto& line : both)
        EXPECT_TRUE(stamps.insert(line.substr(0, 19)).second) << line;

    r = cli({"verify", history.string()});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.output, "DATA COMPLIANT TO EN12830\n");
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The logger moves on once it has sent a dump: a download killed before the history was
// replaced (here by the file size limit, as a full disk would stop it) leaves the samples
// in the dump file only, and the next download stores them first.
TEST_F(CliWithSimulator, ADumpLostBeforeTheHistoryWasWrittenIsStoredByTheNextDownload) {
    startSimulator({"--ring-memory", "--recording", "--samples", "600", "--time-scale", "600",
                    "--serial", "44556677"});
    ASSERT_EQ(cli({"--no", "register", "Cold room 5"}).exitCode, 0);
    const fs::path history =
        workspace_ / "ContMemoryFiles" / "44556677" / "44556677_HistoryFile.dlg";
    auto r = cli({"--no", "download"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const std::string stored = ReadAll(history);
    ASSERT_GT(stored.size(), 8192u);

    // Files may not grow to the history's size: the dump file fits, the new history not.
    const std::string limit = std::to_string(stored.size() / 512 - 1);
    r = test::Run("/bin/sh", {"-c", "ulimit -f " + limit + " && exec \"$@\"", "sh", QV7_CLI_BINARY,
                              "--test-pace", "--workspace", workspace_.string(), "--port", "1",
                              "--no", "download"});
    ASSERT_NE(r.exitCode, 0) << r.errors;
    ASSERT_NE(r.errors.find("Dump finished"), std::string::npos) << r.errors;
    ASSERT_EQ(ReadAll(history), stored) << "the history was replaced after all";

    r = cli({"--no", "download"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.errors.find("had not been stored in the History file: its "), std::string::npos)
        << r.errors;
    EXPECT_EQ(r.errors.find("Overrun"), std::string::npos) << r.errors;
    // Every minute of the logger is there once, without a hole.
    const auto samples = test::SampleLines(history);
    ASSERT_GT(samples.size(), 600u);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        std::tm a{}, b{};
        ASSERT_TRUE(strptime(samples[i - 1].substr(0, 19).c_str(), "%Y/%m/%d %H:%M:%S", &a));
        ASSERT_TRUE(strptime(samples[i].substr(0, 19).c_str(), "%Y/%m/%d %H:%M:%S", &b));
        ASSERT_EQ(timegm(&b) - timegm(&a), 60) << samples[i - 1] << "\n" << samples[i];
    }
    r = cli({"verify", history.string()});
    EXPECT_EQ(r.output, "DATA COMPLIANT TO EN12830\n");
}

// A ring dump cut off keeps the pages that came in the history, but is no result to copy:
// a fault of the logger fails the run, a logger that went away is a connection error.
TEST_F(CliWithSimulator, ARingDumpCutOffStoresWhatCameAndGivesNoCopy) {
    struct Case {
        std::vector<std::string> fault;
        int exitCode;
        const char* message; // on standard error
        std::size_t samples; // in the history afterwards
    };
    const Case cases[] = {
        // The ring's pages come with "KN": none came.
        {{"--silent-on", "KN"}, 1, "Command 6 : Timeout Expired", 0},
        // Gone after the chain, the choice and five pages.
        {{"--close-after", "24"}, 2, "ERROR: Instrument not responding.", 300},
    };
    const std::vector<std::string> logger = {"--ring-memory", "--samples", "600", "--serial",
                                             "44556677"};
    const fs::path history =
        workspace_ / "ContMemoryFiles" / "44556677" / "44556677_HistoryFile.dlg";
    const fs::path copy = workspace_ / "copy.dlg";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault[0] + " " + c.fault[1]);
        fs::remove_all(workspace_ / "ContMemoryFiles");
        fs::remove(workspace_ / "Instr_ContMem.txt");
        startSimulator(logger);
        ASSERT_EQ(cli({"--no", "register", "Cold room 5"}).exitCode, 0);
        sim_.stop(SIGTERM, 5s);
        std::vector<std::string> options = logger;
        options.insert(options.end(), c.fault.begin(), c.fault.end());
        startSimulator(options);
        const auto r = cli({"--no", "download", "-o", copy.string()});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.errors;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
        EXPECT_EQ(test::SampleLines(history).size(), c.samples) << r.errors;
        EXPECT_FALSE(fs::exists(copy)) << "a dump cut off is no result";
        sim_.stop(SIGTERM, 5s);
    }
}

// Settings that cannot be read, or differ from the stored data's: an unattended download
// never deletes the history, says why and exits 1; only --yes with --discard-history does.
TEST_F(CliWithSimulator, UnattendedRingDownloadsNeverDeleteTheHistory) {
    const std::vector<std::string> logger = {"--ring-memory", "--recording", "--samples",
                                             "120",           "--serial",    "44556677"};
    startSimulator(logger);
    ASSERT_EQ(cli({"--no", "register", "Cold room 5"}).exitCode, 0);
    const fs::path history =
        workspace_ / "ContMemoryFiles" / "44556677" / "44556677_HistoryFile.dlg";
    auto r = cli({"--no", "download"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const std::string stored = ReadAll(history);
    ASSERT_EQ(test::SampleLines(history).size(), 120u);

    for (const std::vector<std::string>& fault :
         {std::vector<std::string>{"--silent-on", "RA"}, {"--reject", "RC"}, {"--bad-hex", "RA"}}) {
        SCOPED_TRACE(fault[0] + " " + fault[1]);
        sim_.stop(SIGTERM, 5s);
        auto options = logger;
        options.insert(options.end(), fault.begin(), fault.end());
        startSimulator(options);
        for (const char* answer : {"--no", "--yes"}) {
            r = cli({answer, "download"});
            EXPECT_EQ(r.exitCode, 1) << r.errors;
            EXPECT_NE(r.errors.find("ERROR: The instrument settings could not all be read: "
                                    "nothing was dumped and the History file is unchanged."),
                      std::string::npos)
                << r.errors;
            EXPECT_EQ(ReadAll(history), stored);
        }
    }

    // Another sampling interval: the dump comes, the history keeps its data without it.
    sim_.stop(SIGTERM, 5s);
    auto options = logger;
    options.insert(options.end(), {"--interval-code", "6"});
    startSimulator(options);
    const std::string hint = "To delete its data and start it again with this dump, run the "
                             "download again with --yes and --discard-history.";
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--no", "download"},
                                                      {"--yes", "download"},
                                                      {"--no", "download", "--discard-history"}}) {
        r = cli(arguments);
        EXPECT_EQ(r.exitCode, 1) << r.errors;
        EXPECT_NE(r.errors.find(hint), std::string::npos) << r.errors;
        EXPECT_EQ(ReadAll(history), stored);
    }
    r = cli({"--yes", "download", "--discard-history"});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.errors.find("the stored data are deleted, as --discard-history asks"),
              std::string::npos)
        << r.errors;
    const std::string first = stored.substr(
        stored.find("#### "), stored.find('\n', stored.find("#### ")) - stored.find("#### "));
    const std::string now = ReadAll(history);
    EXPECT_EQ(now.find(first), std::string::npos) << "the old data are still there";
    EXPECT_GE(test::SampleLines(history).size(), 120u);
    EXPECT_EQ(cli({"verify", history.string()}).exitCode, 0);
}

// Every file below folder with its bytes.
std::map<std::string, std::string> TreeOf(const fs::path& folder) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            tree[entry.path().lexically_relative(folder).string()] = {
                std::istreambuf_iterator<char>(in), {}};
        }
    return tree;
}

// Names a user types, and links planted in the workspace, never carry a file out of it:
// a location is a label in the registry, never a path, and the instrument's folder must
// be a folder of the workspace.
TEST_F(CliWithSimulator, HostileNamesAndPlantedLinksNeverReachOutsideTheWorkspace) {
    startSimulator({"--ring-memory", "--serial", "44556677"});
    const fs::path outside = test::UniqueTempDir("qv7-outside");
    const fs::path folder = workspace_ / "ContMemoryFiles" / "44556677";
    struct Case {
        std::string location;
        bool plantLink; // ContMemoryFiles/44556677 is a link to a folder outside
    };
    const Case cases[] = {
        {"..", false},
        {"../../escape", false},
        {"/etc/passwd", false},
        {"a;b", false},
        {"line\nbreak", false},
        {"a#b", false},
        {std::string(300, 'x'), false},
        {"Cold room 5", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location.substr(0, 40));
        fs::remove_all(workspace_ / "ContMemoryFiles");
        fs::remove(workspace_ / "Instr_ContMem.txt");
        fs::remove(workspace_ / "Instr_ContMem.txt");
        if (c.plantLink) {
            fs::create_directories(folder.parent_path());
            fs::create_directory_symlink(outside, folder);
        }
        const auto r = cli({"--no", "register", c.location});
        EXPECT_TRUE(fs::is_empty(outside)) << r.errors;
        const std::string rows = cli({"instruments"}).output;
        if (r.exitCode != 0) {
            EXPECT_EQ(rows, "") << "refused, yet registered";
            continue;
        }
        EXPECT_FALSE(c.plantLink) << "registered through the planted link";
        EXPECT_EQ(rows, "KX420-2;44556677;   QUORVANA7 SIM;" + c.location +
                            ";44556677_HistoryFile.dlg\n");
        EXPECT_TRUE(fs::is_regular_file(folder / "44556677_HistoryFile.dlg"));
    }

    // Registered, and then a folder of the instrument is swapped for a link to a copy of
    // itself outside: neither a download nor an archive split writes through it.
    fs::remove_all(workspace_ / "ContMemoryFiles");
    fs::remove(workspace_ / "Instr_ContMem.txt");
    ASSERT_EQ(cli({"--no", "register", "Cold room 5"}).exitCode, 0);
    ASSERT_EQ(cli({"--no", "download"}).exitCode, 0);
    const struct {
        fs::path planted;
        std::vector<std::string> command;
    } later[] = {
        {folder, {"--no", "download"}},
        {folder, {"archive", "split", "44556677", "--store", "day"}},
        {folder / "Archive", {"archive", "split", "44556677", "--store", "day"}},
        // Files of the instrument folder the program appends to.
        {folder / "Memo_DumpFiles.txt", {"--no", "download"}},
        {folder / "44556677_HistoryFile.dlg", {"--no", "download"}},
    };
    for (const auto& c : later) {
        SCOPED_TRACE(c.command[1] + " through " + c.planted.filename().string());
        ASSERT_TRUE(fs::exists(c.planted));
        fs::remove_all(outside);
        const bool planFolder = fs::is_directory(c.planted);
        const fs::path target = planFolder ? outside : outside / c.planted.filename();
        fs::create_directories(outside);
        fs::copy(c.planted, target, fs::copy_options::recursive);
        const auto before = TreeOf(outside);
        const fs::path kept = workspace_ / "kept";
        fs::rename(c.planted, kept);
        if (planFolder)
            fs::create_directory_symlink(target, c.planted);
        else
            fs::create_symlink(target, c.planted);
        const auto r = cli(c.command);
        EXPECT_EQ(TreeOf(outside), before) << r.errors;
        if (planFolder) {
            EXPECT_NE(r.exitCode, 0) << r.errors;
        }
        // A file link may have been replaced by the file itself; either way the kept
        // file goes back in place for the next case.
        fs::remove_all(c.planted);
        fs::rename(kept, c.planted);
    }

    // Dangling links planted at every name the next dump could take, each pointing to a
    // file outside that does not exist yet: the dump is refused rather than created there.
    {
        fs::remove_all(outside);
        fs::create_directories(outside);
        const std::string stored = ReadAll(folder / "44556677_HistoryFile.dlg");
        const std::time_t now = std::time(nullptr);
        for (std::time_t when = now - 5; when < now + 120; ++when) {
            std::tm local{};
            localtime_r(&when, &local);
            char stamp[16];
            std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
            const std::string name = std::string("44556677_Cdump_") + stamp + ".txt";
            fs::remove(folder / name);
            fs::create_symlink(outside / name, folder / name);
        }
        const auto r = cli({"--no", "download"});
        EXPECT_NE(r.exitCode, 0) << r.errors;
        EXPECT_NE(r.errors.find("ERROR: Unable to create Continuous Memory dump file"),
                  std::string::npos)
            << r.errors;
        EXPECT_TRUE(fs::is_empty(outside)) << r.errors;
        EXPECT_EQ(ReadAll(folder / "44556677_HistoryFile.dlg"), stored);
    }

    // A "-o" path is the user's own choice of where the copy goes, as a copy command's
    // target is: a link there is followed (see ACopyToADeviceOrALinkIsWrittenThroughIt).

    // Settings names are names in the settings folder, never paths: settings planted
    // outside it are never loaded, whatever way the name takes there.
    writeFile("CustomSettings/Plain.cnf", kColdStoreSettings);
    std::ofstream(outside / "escape.cnf", std::ios::binary) << kColdStoreSettings;
    for (const std::string& name :
         {fs::relative(outside / "escape", workspace_ / "CustomSettings").string(),
          (outside / "escape").string(), std::string(".."), std::string("line\nbreak"),
          std::string(300, 'x')}) {
        SCOPED_TRACE(name.substr(0, 40));
        const auto r = cli({"--no", "setup", "apply", name});
        EXPECT_NE(r.exitCode, 0) << r.errors;
        EXPECT_EQ(r.output.find("sent"), std::string::npos) << r.output;
    }

    // Names in a handheld store's list are file names of the store, never paths: a list
    // that names a file elsewhere imports nothing.
    const fs::path store = workspace_ / "store";
    fs::create_directories(store);
    std::ofstream(outside / "x.pd2", std::ios::binary) << std::string(264, '\x3c');
    for (const std::string& name : {fs::relative(outside / "x", store).string(),
                                    (outside / "x").string(), std::string("..")}) {
        SCOPED_TRACE(name);
        std::ofstream(store / "PPCFileList.txt", std::ios::binary)
            << name << ";KX420-2;77000001;u;N;d\r\n";
        const auto before = TreeOf(outside);
        const auto r = cli({"--no", "import-handheld", store.string()});
        EXPECT_NE(r.exitCode, 0) << r.errors;
        EXPECT_EQ(TreeOf(outside), before);
        EXPECT_FALSE(fs::exists(workspace_ / "PPC_Import") &&
                     !fs::is_empty(workspace_ / "PPC_Import"));
    }

    // Archive names are names in the instrument's archive folder, never paths.
    for (const std::string name : {"..", "../../escape", "/etc/x", "a;b", "line\nbreak"}) {
        SCOPED_TRACE(name);
        const auto r = cli({"archive", "split", "44556677", "--store", "day", "--name", name});
        EXPECT_NE(r.exitCode, 0) << r.errors;
        EXPECT_EQ(cli({"archive", "list", "44556677"}).output, "") << name;
    }
    fs::remove_all(outside);
}

TEST_F(CliWithSimulator, BadCommandLinesAreUsageErrorsAndLeaveTheFolderAsItIs) {
    const std::vector<std::vector<std::string>> lines = {
        {"frobnicate"},
        {"setup"},
        {"setup", "bogus"},
        {"setup", "apply"},
        {"setup", "show", "extra"},
        {"info", "extra"},
        {"probe", "extra"},
        {"ports", "extra"},
        {"instruments", "extra"},
        {"start-recording", "extra"},
        {"register"},
        {"download", "--choice", "3"},
        {"download", "extra"},
        {"reports"},
        {"show", "--report", "x", "f.dlg"},
        {"graph", "f.dlg"},
        {"--port", "99", "info"},
        {"lock", "extra"},
        {"unlock", "extra"},
        {"passwd", "--password", "x"},
        {"passwd", "--new", "toolongtext"},
        {"import-handheld"},
        {"import-handheld", "/nonexistent/store"},
    };
    // The folder holds only what an installation put there (the password file).
    const auto entries = [this] {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(workspace_))
            names.insert(entry.path().filename().string());
        return names;
    };
    const std::set<std::string> before = entries();
    for (const auto& line : lines) {
        std::string shown;
        for (const auto& word : line)
            shown += word + " ";
        SCOPED_TRACE(shown);
        std::vector<std::string> arguments = {"--workspace", workspace_.string()};
        arguments.insert(arguments.end(), line.begin(), line.end());
        const auto r = test::Run(QV7_CLI_BINARY, arguments);
        EXPECT_EQ(r.exitCode, 2) << r.errors;
        EXPECT_FALSE(r.errors.empty());
        EXPECT_EQ(entries(), before) << "a usage error built the workspace";
    }
    EXPECT_EQ(test::Run(QV7_CLI_BINARY, {"--workspace", "/nonexistent/qv7", "ports"}).exitCode, 2);
    const auto help = test::Run(QV7_CLI_BINARY, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("Usage: quorvana7-cli"), std::string::npos);
}

TEST_F(CliWithSimulator, ACopyToADeviceOrALinkIsWrittenThroughIt) {
    startSimulator({"--reports", "1", "--samples", "20"});
    const fs::path dump = workspace_ / "dump_file.dlg1";
    auto bytesOf = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // A null device of the test's own, so that a failure cannot harm the machine's.
    const fs::path device = workspace_ / "null";
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) {
        const auto r = cli({"--no", "download", "-o", device.string()});
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        EXPECT_TRUE(fs::is_character_file(device)) << "the device node stays";
    }

    // A link the user names: what it points to gets the copy, and the link stays.
    const fs::path kept = workspace_ / "kept" / "latest.dlg";
    fs::create_directories(kept.parent_path());
    std::ofstream(kept, std::ios::binary) << "older copy\r\r\n";
    const fs::path link = workspace_ / "latest.dlg";
    fs::create_symlink(kept, link);
    const auto r = cli({"--no", "download", "-o", link.string()});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(bytesOf(kept), bytesOf(dump));
    EXPECT_NE(bytesOf(dump).find("Report1"), std::string::npos);
}

} // namespace
} // namespace qv7
