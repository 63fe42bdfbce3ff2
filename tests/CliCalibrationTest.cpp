// The service calibration from the command line against the simulated logger and its
// calibration bench.

#include "CliWorkspaceFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace qv7 {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// localtime_r fills a struct the caller owns rather than shared static storage.
std::tm Today() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

// The day's service password, worked out as the service desk does.
std::string DeskPassword(const std::tm& day) {
    // Year, month and day are folded into one product, and the remainder by a million keeps at
    // most six digits.
    const long long mixed =
        ((day.tm_year + 1900) * 372LL + (day.tm_mon + 1) * 31 + day.tm_mday) * 7919 % 1000000;
    const std::string digits = std::to_string(mixed);
    // Left-pads to exactly six characters, so a remainder of 4217 yields "004217".
    return std::string(6 - digits.size(), '0') + digits;
}

// Builds a three-letter password from offsets past 'A'. The refusal test expects it to fail for a
// KX430.
std::string SequenceCode() {
    std::string code;
    for (int offset : {17, 7, 18})
        code += static_cast<char>('A' + offset);
    return code;
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

// What follows the first occurrence of key up to the end of its line.
std::string After(const std::string& text, const std::string& key) {
    // An absent key yields an empty string.
    const auto at = text.find(key);
    if (at == std::string::npos)
        return {};
    const auto start = at + key.size();
    // When no line break follows, find_first_of returns npos, and substr clamps the over-long
    // count to the end of the text.
    return text.substr(start, text.find_first_of("\r\n", start) - start);
}

class CliCalibration : public test::CliWorkspaceFixture {
  protected:
    CliCalibration() : CliWorkspaceFixture("qv7-cli-cal-") {}

    // Runs calibrate with the day's password; again if the day turned meanwhile.
    test::RunResult calibrate(std::vector<std::string> arguments) {
        // The password depends on the day. If midnight passes between computing it and the run
        // ending, the run could be refused, so it is repeated until the day read before and after
        // agree. Only tm_mday is compared.
        for (;;) {
            const std::tm day = Today();
            std::vector<std::string> all = {"--yes", "calibrate", "--password", DeskPassword(day)};
            all.insert(all.end(), arguments.begin(), arguments.end());
            test::RunResult r = cli(all);
            if (Today().tm_mday == day.tm_mday)
                return r;
        }
    }
    fs::path reportOf(const std::string& model, const std::string& serial) {
        char date[16];
        const std::tm day = Today();
        // The eight-digit year-month-day stamp fits the 16-byte buffer. The report name joins
        // model, serial and that stamp under LogCalibration.
        std::strftime(date, sizeof date, "%Y%m%d", &day);
        return workspace_ / "LogCalibration" /
               (model + "_" + serial + "_CalReport_" + date + ".txt");
    }
    // The simulator's log of exchanges, once it has stopped.
    std::string exchanges() {
        // Stopping the simulator first lets it finish its exchange log, so errors() then holds all
        // of it. The simulator is no longer running afterwards.
        sim_.stop(SIGTERM, 5s);
        return sim_.errors();
    }
};

TEST_F(CliCalibration, InternalTemperatureOfAKX430IsWrittenAndReported) {
    startSimulator({"--model", "KX430", "--serial", "30000001", "--verbose"});
    const auto r = calibrate({"--type", "internal"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    // The steps appear on standard output. The operator prompt for the +80 °C resistance and the
    // success line appear on standard error.
    EXPECT_NE(r.output.find("Step 3/3"), std::string::npos) << r.output;
    EXPECT_NE(r.errors.find("Inserire resistenza +80 \xC2\xB0"
                            "C (1460.54 Ohm) e poi premere il tasto OK"),
              std::string::npos)
        << r.errors;
    EXPECT_NE(r.errors.find("Internal T calibration successful"), std::string::npos);

    const std::string report = Slurp(reportOf("KX430", "30000001"));
    // The parameter string sent to the logger is taken from the report line after "allo strumento:
    // ".
    const std::string parameter = After(report, "allo strumento: ");
    ASSERT_EQ(parameter.size(), 20u) << report;
    EXPECT_NE(report.find("Coefficente CNT-30: "), std::string::npos);
    EXPECT_NE(report.find("Coefficente CNT0: "), std::string::npos);
    EXPECT_NE(report.find("Kg_LI = "), std::string::npos);
    EXPECT_NE(report.find("Step 1/3 \r\r\n"), std::string::npos) << "written in text mode";
    // The report's entries are what the command printed.
    std::string printed;
    // Dropping every carriage return turns the report's "\r\r\n" endings into the "\n" of standard
    // output, so the whole report must appear there as one block.
    for (char c : report)
        if (c != '\r')
            printed += c;
    EXPECT_NE(r.output.find(printed), std::string::npos);
    // The same parameter must appear in the simulator's log as a WJ command answered with "&".
    EXPECT_NE(exchanges().find("WJ" + parameter + " -> &"), std::string::npos);
}

TEST_F(CliCalibration, AStepOutOfToleranceStopsAndWritesNothing) {
    // The simulator is made to fail step 3, so the run must stop before computing any
    // coefficients.
    startSimulator({"--model", "KX430", "--calibration-off-step", "3", "--verbose"});
    const auto r = calibrate({"--type", "external"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("Calib counter value out of range"), std::string::npos) << r.errors;
    EXPECT_EQ(r.output.find("Calcolo Coefficenti"), std::string::npos);
    // A failed step sends nothing, so the log must hold neither a WS nor a WJ write.
    const std::string log = exchanges();
    EXPECT_EQ(log.find("WS"), std::string::npos) << log;
    EXPECT_EQ(log.find("WJ"), std::string::npos);
}

TEST_F(CliCalibration, EntryIsRefusedToAWrongPasswordAndARecordingLogger) {
    startSimulator({"--model", "KX430"});
    // Here cli is called directly, not through calibrate, which would add the right password. The
    // password "x" must be refused.
    auto r = cli({"--yes", "calibrate", "--type", "internal", "--password", "x"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("Wrong password"), std::string::npos) << r.errors;
    r = cli(
        {"--yes", "calibrate", "--type", "rh", "--container", "33", "--password", SequenceCode()});
    EXPECT_EQ(r.exitCode, 1) << "the sequence is for the humidity models";
    // Neither refusal may leave a calibration report for the simulator's serial.
    EXPECT_FALSE(fs::exists(reportOf("KX430", "12345678")));
    sim_.stop(SIGTERM, 5s);

    // While the logger is recording, even the right day password is refused.
    startSimulator({"--model", "KX430", "--recording"});
    r = calibrate({"--type", "internal"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("You have to stop recording before start Instrument Calibration"),
              std::string::npos)
        << r.errors;
}

// A KX420-2 through the workshop: serial number, its probe, both humidity containers and
// the default configuration; the logger then reports what was written.
TEST_F(CliCalibration, AKX420_2GoesThroughTheWorkshop) {
    startSimulator({"--model", "KX420-2", "--verbose"});
    // The serial step also sets the date and time. Later reports carry this new serial, as
    // reportOf below expects.
    auto r = calibrate(
        {"--type", "serial", "--serial", "QV000777", "--date", "2026/12/13", "--time", "09:30:00"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    // An RH step before any temperature calibration is refused.
    r = calibrate({"--type", "rh", "--container", "75"});
    EXPECT_EQ(r.exitCode, 1) << "temperature first";
    EXPECT_NE(r.errors.find("Eseguire calibrazione di temperatura prima di quella di RH"),
              std::string::npos);
    r = calibrate({"--type", "external"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    // The 75% container takes the humidity applied, and its success points the operator to the 33%
    // step.
    r = calibrate({"--type", "rh", "--container", "75", "--applied", "75.5"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.errors.find("Next step is calibration RH 33%"), std::string::npos) << r.errors;
    r = calibrate({"--type", "rh", "--container", "33"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.errors.find("RH calibration successful"), std::string::npos);
    r = calibrate({"--type", "defaults"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    // setup show reads back what the workshop wrote, the new serial and the default configuration
    // values among them.
    r = cli({"--no", "setup", "show"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    for (const char* line : {"SERIAL_NUMBER=QV000777\n", "STAMPLE_TIME=1\n", "START_TYPE=0\n",
                             "CONFIG=6\n", "DISPLAY_TYPE=2\n", "LOCK_TYPE=0\n", "FLAGS=0\n"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line << r.output;

    const std::string report = Slurp(reportOf("KX420-2", "QV000777"));
    for (const char* entry : {"Set serial number", "External T Calibration", "Step RH 75%",
                              "Step RH 33%", "KG = ", "Set default configuration"})
        EXPECT_NE(report.find(entry), std::string::npos) << entry;
    const std::string log = exchanges();
    // The KG and K0 parameters named in the report must have reached the logger as a WK command
    // acknowledged with "&".
    EXPECT_NE(log.find("WK" + After(report, "Invio parametri (KG K0) allo strumento: ") + " -> &"),
              std::string::npos);
}

} // namespace
} // namespace qv7
