#include "sim/SimulatorOptions.h"

#include <gtest/gtest.h>

namespace qv7::sim {
namespace {

ParsedOptions Parse(std::vector<std::string_view> arguments) {
    return ParseSimulatorOptions(arguments);
}

TEST(SimulatorOptions, DefaultsPlayAnIdleKX4202AtNineThousandSixHundredBaud) {
    const ParsedOptions parsed = Parse({});
    ASSERT_EQ(parsed.error, "");
    const SimulatorOptions& o = parsed.options;
    EXPECT_EQ(o.logger.modelText, "KX420-2");
    EXPECT_EQ(o.logger.config, 0x06);
    EXPECT_EQ(o.logger.flags, 0);
    EXPECT_EQ(o.logger.alarmStatus, 0);
    EXPECT_EQ(o.logger.batteryReading, kBatteryHealthyReading);
    EXPECT_EQ(o.bytesPerSecond, 960);
    EXPECT_TRUE(o.faults.empty());
    EXPECT_EQ(o.closeAfterCommands, 0);
    EXPECT_FALSE(o.comPort);
    EXPECT_FALSE(o.once || o.verbose || o.help);
}

TEST(SimulatorOptions, SetTheLoggerWhateverTheOrder) {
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
    EXPECT_EQ(o.logger.flags, kFlagRecording | kFlagContinuousMemory);
    EXPECT_EQ(o.logger.alarmStatus, kAlarmBatteryLow);
    EXPECT_EQ(o.logger.batteryReading, kBatteryLowReading);
    EXPECT_EQ(o.bytesPerSecond, 1920);
    EXPECT_EQ(o.comPort, 3);
    EXPECT_EQ(o.workspaceFolder, "ws");
    EXPECT_TRUE(o.once && o.verbose);

    EXPECT_EQ(Parse({"--no-pacing"}).options.bytesPerSecond, 0);
    EXPECT_EQ(Parse({"--com", "1"}).options.workspaceFolder, ".");
    EXPECT_TRUE(Parse({"-h"}).options.help);
}

TEST(SimulatorOptions, FaultsByCommandAsTheProgramSendsIt) {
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

TEST(SimulatorOptions, RefusesWhatTheLoggerCannotBe) {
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
    };
    for (const auto& [arguments, error] : cases) {
        const ParsedOptions parsed = Parse(arguments);
        EXPECT_NE(parsed.error.find(error), std::string::npos)
            << "\"" << arguments.front() << "\" gave \"" << parsed.error << "\"";
    }
}

} // namespace
} // namespace qv7::sim
