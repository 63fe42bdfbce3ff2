/*
 * Checks how ParseSimulatorOptions turns a command line into a ParsedOptions: the options
 * themselves and an error text that stays empty when the arguments are accepted. The tests cover
 * the defaults, the logger's identity and state, faults tied to command codes, the generated
 * memory and the clock, and a table of refusals, each matched by part of its message. Options are
 * taken in any order and in both the "--name value" and "--name=value" forms.
 */
#include "sim/SimulatorOptions.h"

#include <gtest/gtest.h>

#include <chrono>

namespace qv7::sim {
namespace {

// Builds the argument list from string literals, which outlive each call, so the string views stay
// valid.
ParsedOptions Parse(std::vector<std::string_view> arguments) {
    return ParseSimulatorOptions(arguments);
}

TEST(SimulatorOptions, DefaultsPlayAnIdleKX4202AtNineThousandSixHundredBaud) {
    const ParsedOptions parsed = Parse({});
    // An empty error is how the parser reports success, so the tests assert it before reading the
    // options.
    ASSERT_EQ(parsed.error, "");
    const SimulatorOptions& o = parsed.options;
    EXPECT_EQ(o.logger.modelText, "KX420-2");
    EXPECT_EQ(o.logger.config, 0x06);
    EXPECT_EQ(o.logger.flags, 0);
    EXPECT_EQ(o.logger.alarmStatus, 0);
    EXPECT_EQ(o.logger.batteryReading, kBatteryHealthyReading);
    // Bytes per second are a tenth of the baud rate: 960 for the default 9600 and 1920 for 19200.
    EXPECT_EQ(o.bytesPerSecond, 960);
    EXPECT_TRUE(o.faults.empty());
    EXPECT_EQ(o.closeAfterCommands, 0);
    EXPECT_FALSE(o.comPort);
    EXPECT_FALSE(o.once || o.verbose || o.help);
}

TEST(SimulatorOptions, SetTheLoggerWhateverTheOrder) {
    // The model is given in lower case and comes back as KX430-1, with that model's configuration
    // byte 0x02. The user code with a space arrives as one argument in the = form.
    const ParsedOptions parsed = Parse({"--serial",    "87654321",      "--user-code=Cold room 2",
                                        "--recording", "--ring-memory", "--battery-low",
                                        "--firmware",  "V3.00",         "--firmware-date",
                                        "2010/01/31",  "--model",       "kx430-1",
                                        "--baud",      "19200",         "--com",
                                        "3",           "--workspace",   "ws",
                                        "--once",      "--verbose"});
    ASSERT_EQ(parsed.error, "");
    const SimulatorOptions& o = parsed.options;
    EXPECT_EQ(o.logger.modelText, "KX430-1");
    EXPECT_EQ(o.logger.config, 0x02);
    EXPECT_EQ(o.logger.serialNumber, "87654321");
    EXPECT_EQ(o.logger.userCode, "Cold room 2");
    EXPECT_EQ(o.logger.firmwareVersion, "V3.00");
    EXPECT_EQ(o.logger.firmwareDate, "2010/01/31");
    // --recording and --ring-memory each add one flag bit.
    EXPECT_EQ(o.logger.flags, kFlagRecording | kFlagContinuousMemory);
    // --battery-low sets both the alarm bit and the low battery reading.
    EXPECT_EQ(o.logger.alarmStatus, kAlarmBatteryLow);
    EXPECT_EQ(o.logger.batteryReading, kBatteryLowReading);
    EXPECT_EQ(o.bytesPerSecond, 1920);
    EXPECT_EQ(o.comPort, 3);
    EXPECT_EQ(o.workspaceFolder, "ws");
    EXPECT_TRUE(o.once && o.verbose);

    // With --no-pacing the byte rate is 0. A --com without --workspace leaves the folder at ".".
    EXPECT_EQ(Parse({"--no-pacing"}).options.bytesPerSecond, 0);
    EXPECT_EQ(Parse({"--com", "1"}).options.workspaceFolder, ".");
    EXPECT_TRUE(Parse({"-h"}).options.help);
}

TEST(SimulatorOptions, FaultsByCommandAsTheProgramSendsIt) {
    // Command codes are stored in upper case, so "fa" becomes FA, and each fault option may be
    // repeated for other commands.
    const ParsedOptions parsed =
        Parse({"--silent-on", "G0", "--silent-on=RH", "--reject", "fa", "--lost-sync", "RE",
               "--garbage", "K7", "--bad-hex", "RT", "--close-after", "12"});
    ASSERT_EQ(parsed.error, "");
    const FaultPlan expected{{"G0", Fault::Silent},  {"RH", Fault::Silent},
                             {"FA", Fault::Reject},  {"RE", Fault::LostSync},
                             {"K7", Fault::Garbage}, {"RT", Fault::BadHex}};
    EXPECT_EQ(parsed.options.faults, expected);
    EXPECT_EQ(parsed.options.closeAfterCommands, 12);
}

TEST(SimulatorOptions, MemoryContentsAndTime) {
    // The defaults are two reports of 300 samples, the same plan the memory tests get from an
    // empty plan.
    ParsedOptions parsed = Parse({});
    EXPECT_EQ(parsed.options.memory.reports, 2);
    EXPECT_EQ(parsed.options.memory.samples, 300);
    EXPECT_EQ(parsed.options.memory.fillerPages, 0);
    EXPECT_FALSE(parsed.options.memory.firstStart);
    EXPECT_EQ(parsed.options.badChecksumPage, 0);
    EXPECT_EQ(parsed.options.timeScale, 1.0);

    // --start takes year/month/day hour:minute, and 2024/02/29 is accepted as a leap day.
    parsed =
        Parse({"--reports", "3", "--samples=100", "--interval-code", "0", "--filler-pages", "2",
               "--start", "2024/02/29 23:59", "--bad-checksum-page", "5", "--time-scale", "60"});
    ASSERT_EQ(parsed.error, "");
    const SimulatorOptions& o = parsed.options;
    EXPECT_EQ(o.memory.reports, 3);
    EXPECT_EQ(o.memory.samples, 100);
    EXPECT_EQ(o.memory.fillerPages, 2);
    // --interval-code sets the logger's sampling code, not a field of the memory plan.
    EXPECT_EQ(o.logger.samplingCode, 0) << "the interval is the logger's own";
    using namespace std::chrono;
    EXPECT_EQ(o.memory.firstStart, sys_days{year{2024} / 2 / 29} + 23h + 59min);
    EXPECT_EQ(o.badChecksumPage, 5);
    EXPECT_EQ(o.timeScale, 60.0);

    const std::pair<const char*, RingSituation> situations[] = {
        {"--ring-overrun", RingSituation::Overrun},
        {"--ring-interrupted", RingSituation::InterruptedDump},
        {"--ring-imminent-overrun", RingSituation::ImminentOverrun},
    };
    // Each ring situation is given beside --ring-memory, and --samples still applies to the ring.
    for (const auto& [option, situation] : situations) {
        parsed = Parse({"--ring-memory", option, "--samples", "50"});
        ASSERT_EQ(parsed.error, "") << option;
        EXPECT_EQ(parsed.options.memory.ringSituation, situation) << option;
        EXPECT_EQ(parsed.options.memory.samples, 50);
    }
    // --ring-memory alone means the Normal situation.
    EXPECT_EQ(Parse({"--ring-memory"}).options.memory.ringSituation, RingSituation::Normal);
}

TEST(SimulatorOptions, RefusesWhatTheLoggerCannotBe) {
    // Each case pairs arguments with a piece of the expected error, so a short text such as
    // "unknown model" checks only that part. Lengths count characters: the 9-character serial,
    // 17-character user code and 11-character date each exceed their limit by one. Three default
    // reports of 40000 two-column samples need 667 pages each at 60 a page, 2001 in all. RH and rh
    // count as the same command.
    const std::pair<std::vector<std::string_view>, const char*> cases[] = {
        {{"--model", "KX450"}, "unknown model \"KX450\"; the models are KX410-1, KX410-2"},
        {{"--model", "KX410"}, "unknown model"},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"KX420-2"}, "unknown option"},
        {{"--serial"}, "--serial needs a value"},
        {{"--recording=yes"}, "--recording takes no value"},
        {{"--serial", "123456789"}, "longer than 8 characters"},
        {{"--user-code", "seventeen chars.."}, "longer than 16 characters"},
        {{"--firmware-date", "2005/03/14 "}, "longer than 10 characters"},
        {{"--user-code", "line\r\nbreak"}, "printable ASCII"},
        {{"--baud", "fast"}, "--baud takes a rate"},
        {{"--baud", "0"}, "--baud takes a rate"},
        {{"--baud", "9600", "--no-pacing"}, "exclude each other"},
        {{"--com", "0"}, "--com takes a port number from 1 to 20"},
        {{"--com", "21"}, "--com takes a port number"},
        {{"--workspace", "ws"}, "only used with --com"},
        {{"--reject", "R"}, "--reject takes a command's two characters"},
        {{"--garbage", "RHX"}, "--garbage takes a command's two characters"},
        {{"--lost-sync", "R\r"}, "two characters"},
        {{"--silent-on"}, "--silent-on needs a value"},
        {{"--reject", "RH", "--bad-hex", "rh"}, "--bad-hex RH: RH already has --reject"},
        {{"--close-after", "0"}, "--close-after takes a number of commands from 1"},
        {{"--close-after", "-3"}, "--close-after takes"},
        {{"--close-after", "many"}, "--close-after takes"},
        {{"--reports", "-1"}, "--reports takes a number of reports from 0 to 2000"},
        {{"--samples", "0"}, "--samples takes a number of samples from 1"},
        {{"--interval-code", "11"}, "--interval-code takes an interval code"},
        {{"--filler-pages", "x"}, "--filler-pages takes"},
        {{"--bad-checksum-page", "0"}, "--bad-checksum-page takes"},
        {{"--start", "2024/02/30 10:00"}, "--start takes a date and time"},
        {{"--start", "2024/02/01 24:00"}, "--start takes"},
        {{"--start", "1999/12/31 10:00"}, "--start takes"},
        {{"--start", "2024-02-01 10:00"}, "--start takes"},
        {{"--time-scale", "0"}, "--time-scale takes a factor"},
        {{"--time-scale", "fast"}, "--time-scale takes"},
        {{"--reports", "3", "--samples", "40000"}, "need 2001 pages; the memory has 2000"},
        {{"--ring-overrun"}, "--ring-overrun needs --ring-memory"},
        {{"--ring-memory", "--ring-overrun", "--ring-interrupted"}, "exclude each other"},
        {{"--ring-memory", "--reports", "2"}, "--reports is for the normal memory"},
        {{"--ring-memory", "--filler-pages", "1"}, "--filler-pages is for the normal memory"},
    };
    for (const auto& [arguments, error] : cases) {
        const ParsedOptions parsed = Parse(arguments);
        // A case also fails when parsing succeeded, since an empty error never contains the
        // expected text; the message then shows the first argument and the error actually given.
        EXPECT_NE(parsed.error.find(error), std::string::npos)
            << "\"" << arguments.front() << "\" gave \"" << parsed.error << "\"";
    }
}

} // namespace
} // namespace qv7::sim
