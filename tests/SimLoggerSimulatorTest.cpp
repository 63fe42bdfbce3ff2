#include "sim/CommandLineAssembler.h"
#include "sim/LoggerSimulator.h"

#include <gtest/gtest.h>

namespace qv7::sim {
namespace {

// A logger whose every identity field is shorter than its reply field, so that each
// reply shows its padding.
LoggerState SampleLogger() {
    LoggerState state;
    state.modelText = "KX420-2";
    state.serialNumber = "A1B2";
    state.userCode = "LAB 3";
    state.firmwareVersion = "V2.10";
    state.firmwareDate = "2005/03/14";
    state.config = 0x06;
    state.alarmStatus = kAlarmBatteryLow;
    return state;
}

struct ReplyCase {
    const char* line;
    const char* reply;
};

TEST(LoggerSimulator, AnswersEachCommandLineWithItsExactBytes) {
    const ReplyCase cases[] = {
        // The connection probe accepts these three bytes and nothing else.
        {"P0", "&\r\n"},
        {"P0", "&\r\n"},
        // Identity texts in their fixed widths: the program cuts and trims them.
        {"G0", "&KX420-2   \r\n"},
        {"G1", "&A1B2    \r\n"},
        {"G2", "&           LAB 3\r\n"},
        {"G3", "&V2.10   \r\n"},
        {"G4", "&2005/03/14\r\n"},
        {"RP", "&10\r\n"},
        {"RC", "&06\r\n"},
        {"RH", "&00\r\n"},
        // Unknown commands and garbled lines are refused, never half-answered.
        {"", "?\r\n"},
        {"G", "?\r\n"},
        {"XY", "?\r\n"},
        {"g0", "?\r\n"},
        {"G0X", "?\r\n"},
        {"RH00", "?\r\n"},
        {"WC", "?\r\n"},
        {"WC1", "?\r\n"},
        {"WC123", "?\r\n"},
        {"WCZZ", "?\r\n"},
    };
    LoggerSimulator simulator(SampleLogger());
    for (const ReplyCase& c : cases)
        EXPECT_EQ(simulator.reply(c.line), c.reply) << "command \"" << c.line << "\"";
    EXPECT_EQ(simulator.state().config, 0x06) << "a refused WC must not change CONFIG";
}

TEST(LoggerSimulator, StatusByteShowsRecordingAndContinuousMemory) {
    const std::pair<std::uint8_t, const char*> cases[] = {
        {0, "&00\r\n"},
        {kFlagRecording, "&02\r\n"},
        {kFlagContinuousMemory, "&04\r\n"},
        {kFlagRecording | kFlagContinuousMemory, "&06\r\n"},
    };
    for (const auto& [flags, reply] : cases) {
        LoggerState state = SampleLogger();
        state.flags = flags;
        LoggerSimulator simulator(state);
        EXPECT_EQ(simulator.reply("RH"), reply) << int(flags);
    }
}

TEST(LoggerSimulator, WrittenConfigIsReadBack) {
    LoggerSimulator simulator(SampleLogger());
    // The program writes the KX410-2 variant bit on every connection.
    EXPECT_EQ(simulator.reply("WC2E"), "&\r\n");
    EXPECT_EQ(simulator.reply("RC"), "&2E\r\n");
    EXPECT_EQ(simulator.reply("WCff"), "&\r\n");
    EXPECT_EQ(simulator.reply("RC"), "&FF\r\n");
    EXPECT_EQ(simulator.reply("WC00"), "&\r\n");
    EXPECT_EQ(simulator.reply("RC"), "&00\r\n");
}

TEST(LoggerSimulator, FactoryStateMatchesTheModel) {
    const LoggerModel* model = FindLoggerModel("kx410-2");
    ASSERT_NE(model, nullptr);
    LoggerSimulator simulator(FactoryState(*model));
    EXPECT_EQ(simulator.reply("G0"), "&KX410-2   \r\n");
    EXPECT_EQ(simulator.reply("RC"), "&2E\r\n");
    EXPECT_EQ(simulator.reply("RH"), "&00\r\n");
    EXPECT_EQ(simulator.reply("RP"), "&00\r\n");
    EXPECT_EQ(simulator.reply("G1").size(), 1 + kSerialNumberWidth + 2);
    EXPECT_EQ(simulator.reply("G2").size(), 1 + kUserCodeWidth + 2);
    EXPECT_EQ(FindLoggerModel("KX410"), nullptr) << "the KX410 exists only as -1 and -2";
    EXPECT_EQ(FindLoggerModel("KX420-2 "), nullptr);
}

struct AssemblyCase {
    std::vector<std::string> pieces;
    std::vector<std::string> lines;
};

TEST(CommandLineAssembler, CutsTheByteStreamIntoCommandLines) {
    const std::string tooLong(kMaxCommandLineLength + 1, 'W');
    const AssemblyCase cases[] = {
        {{"P0\r\n"}, {"P0"}},
        {{"P", "0\r", "\n"}, {"P0"}},
        {{"G0\r\nG1\r\nRH"}, {"G0", "G1"}},
        {{"G0\nG1\r\n"}, {"G0", "G1"}},
        {{"\r\n\r\nRC\r\n"}, {"RC"}},
        // An overlong line is dropped up to its end; the next line is served again.
        {{tooLong, "\r\nRH\r\n"}, {"RH"}},
        {{std::string(kMaxCommandLineLength, 'W') + "\r\n"},
         {std::string(kMaxCommandLineLength, 'W')}},
    };
    for (const AssemblyCase& c : cases) {
        CommandLineAssembler assembler;
        std::vector<std::string> lines;
        for (const std::string& piece : c.pieces)
            for (std::string& line : assembler.feed(piece))
                lines.push_back(std::move(line));
        EXPECT_EQ(lines, c.lines) << "first piece \"" << c.pieces.front() << "\"";
    }
}

TEST(CommandLineAssembler, ClearForgetsAPartialLine) {
    CommandLineAssembler assembler;
    EXPECT_TRUE(assembler.feed("G").empty());
    assembler.clear();
    EXPECT_EQ(assembler.feed("P0\r\n"), std::vector<std::string>{"P0"});
}

} // namespace
} // namespace qv7::sim
