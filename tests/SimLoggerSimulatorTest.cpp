#include "sim/CommandLineAssembler.h"
#include "sim/LoggerSimulator.h"

#include <gtest/gtest.h>

#include <chrono>

namespace qv7::sim {
namespace {

using namespace std::chrono_literals;

// 2024/06/15 10:20:30 on the PC.
constexpr std::chrono::sys_seconds kPcTime =
    std::chrono::sys_days{std::chrono::year{2024} / 6 / 15} + 10h + 20min + 30s;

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

// A factory logger of that model whose PC clock stands at *pcTime.
LoggerSimulator FactoryLogger(std::string_view model, const std::chrono::sys_seconds* pcTime,
                              FaultPlan faults = {}) {
    const LoggerModel* found = FindLoggerModel(model);
    EXPECT_NE(found, nullptr) << model;
    return LoggerSimulator(FactoryState(found ? *found : LoggerModels().front()), std::move(faults),
                           [pcTime] { return *pcTime; });
}

// Sends each line in turn and checks its reply; the replies are given without CR LF.
void Converse(LoggerSimulator& simulator, std::initializer_list<ReplyCase> exchanges) {
    for (const ReplyCase& c : exchanges) {
        const std::string expected = c.reply[0] ? std::string(c.reply) + "\r\n" : "";
        EXPECT_EQ(simulator.reply(c.line), expected) << "command \"" << c.line << "\"";
    }
}

TEST(LoggerSimulator, FactoryConfigurationReadsInItsWireFormats) {
    const std::chrono::sys_seconds pcTime = kPcTime;
    LoggerSimulator simulator = FactoryLogger("KX420-2", &pcTime);
    Converse(simulator, {
                            // Clock on PC time, one byte a field, the year from 2000.
                            {"FA", "&18060F0A141E"},
                            // Start and stop to the minute, and the digit the logger
                            // does not keep: 2001/01/01 00:00.
                            {"FB", "&01010100000"},
                            {"FC", "&01010100000"},
                            // Manual start in decimal, one sample a minute.
                            {"RI", "&00"},
                            {"RA", "&05"},
                            {"RH", "&00"},
                            {"RQ", "&00"},
                            {"RC", "&06"},
                            // -20.0 to +8.0 degrees, 30.0 to 80.0 %RH, U and V unused.
                            {"RD", "&FF38"},
                            {"RE", "&0050"},
                            {"RF", "&012C"},
                            {"RG", "&0320"},
                            {"RU", "&0000"},
                            {"RV", "&0000"},
                            {"RW", "&00"},
                            // Both channels in turn.
                            {"RX", "&03"},
                            {"RP", "&00"},
                            // 3.6 V.
                            {"RT", "&33F3"},
                            {"RM", "&0000"},
                            {"RN", "&0000"},
                            {"RR", "&0000"},
                            {"G2", "&   QUORVANA7 SIM"},
                            {"FA0", "?"},
                            {"RE0", "?"},
                            {"K7X", "?"},
                        });
}

TEST(LoggerSimulator, EachModelKeepsItsSecondChannelInItsOwnRegisters) {
    const std::chrono::sys_seconds pcTime = kPcTime;
    struct ModelCase {
        const char* model;
        std::initializer_list<ReplyCase> reads;
    };
    const ModelCase cases[] = {
        // Humidity in G and F, the external probe in V and U, no display setting.
        {"KX410-1",
         {{"RG", "&0320"},
          {"RF", "&012C"},
          {"RV", "&0050"},
          {"RU", "&FF38"},
          {"RX", "&00"},
          {"RC", "&16"}}},
        {"KX430", {{"RG", "&0050"}, {"RF", "&FF38"}, {"RV", "&0000"}, {"RX", "&03"}}},
        // The KX440 keeps its second channel in V and U; G and F are unused.
        {"KX440-1", {{"RV", "&0050"}, {"RU", "&FF38"}, {"RG", "&0000"}, {"RF", "&0000"}}},
    };
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.model);
        LoggerSimulator simulator = FactoryLogger(c.model, &pcTime);
        Converse(simulator, c.reads);
    }
}

TEST(LoggerSimulator, WritesChangeWhatTheNextReadReturns) {
    const std::chrono::sys_seconds pcTime = kPcTime;
    LoggerSimulator simulator = FactoryLogger("KX420-2", &pcTime);
    Converse(simulator, {
                            // -12.5 as the program writes it, and the lowest value.
                            {"WEFF83", "&"},
                            {"RE", "&FF83"},
                            {"WD8000", "&"},
                            {"RD", "&8000"},
                            {"WG02ee", "&"},
                            {"RG", "&02EE"},
                            // 2016/03/05 14:30 and the closing digit, as the program writes.
                            {"DB1003050E1E0", "&"},
                            {"FB", "&1003050E1E0"},
                            {"DC1003140F2D0", "&"},
                            {"FC", "&1003140F2D0"},
                            {"FB", "&1003050E1E0"},
                            {"T2     COLD ROOM 4", "&"},
                            {"G2", "&     COLD ROOM 4"},
                            {"T2AB", "&"},
                            {"G2", "&              AB"},
                            {"WI01", "&"},
                            {"RI", "&01"},
                            {"WA0A", "&"},
                            {"RA", "&0A"},
                            {"KA", "&"},
                            {"RW", "&40"},
                            {"KC", "&"},
                            {"RW", "&80"},
                            {"KB", "&"},
                            {"RW", "&00"},
                            {"WB01", "&"},
                            {"RX", "&01"},
                            {"WB02", "&"},
                            {"RX", "&02"},
                            {"WC07", "&"},
                            {"RC", "&07"},
                            {"K5", "&"},
                            {"WH1C", "&"},
                            {"RH", "&1C"},
                            // Without "K5" first the logger takes FLAGS all the same.
                            {"WH08", "&"},
                            {"RH", "&08"},
                        });
}

// Every read of the configuration, to show that a refused write changed nothing.
std::string AllReads(LoggerSimulator& simulator) {
    std::string replies;
    for (const char* read : {"G2", "FA", "FB", "FC", "RI", "RA", "RH", "RC", "RD", "RE", "RF", "RG",
                             "RU", "RV", "RW", "RX", "RP", "RM"})
        replies += simulator.reply(read);
    return replies;
}

TEST(LoggerSimulator, RefusesWritesItCannotReadAndKeepsItsSettings) {
    const std::chrono::sys_seconds pcTime = kPcTime;
    const char* refused[] = {
        "WA0B", // interval codes end at 10 (1 hour)
        "WA5",
        "WAZZ",
        "WI02", // manual or by date only
        "WI1",
        "WI0A",
        "WEFF8",
        "WEFF830",
        "WEFF8G",
        "DA18060F0A141",  // eleven digits
        "DA180D0F0A141E", // month 13
        "DA18021E0A141E", // 30 February
        "DA18060F18141E", // hour 24
        "DA18060F0A143C", // second 60
        "DB1003050E1E",   // the closing digit missing
        "DB1003050E3C0",  // minute 60
        "DB1003050E1EZ",
        "DB1003050E1E00",
        "T2seventeen chars..",
        "T2tab\there",
        "WB00",
        "WB04",
        "WH1",
        "WCZZ",
        "K6", // without "K5" just before it
        "S9",
        "KZ",
    };
    LoggerSimulator simulator = FactoryLogger("KX420-2", &pcTime);
    simulator.state().memory.normal.reports.push_back(
        {kPcTime, kSamplingCodeOneMinute, 0x06, 2, std::vector<std::uint16_t>(2 * 100, 0x00C8)});
    const std::string before = AllReads(simulator);
    for (const char* line : refused)
        EXPECT_EQ(simulator.reply(line), "?\r\n") << "command \"" << line << "\"";
    EXPECT_EQ(AllReads(simulator), before);

    LoggerSimulator kx410 = FactoryLogger("KX410-2", &pcTime);
    Converse(kx410, {{"WB01", "?"}, {"RX", "&00"}});
}

TEST(LoggerSimulator, ClockRunsOnFromWhereItWasSet) {
    std::chrono::sys_seconds pcTime = kPcTime;
    LoggerSimulator simulator = FactoryLogger("KX430", &pcTime);
    Converse(simulator, {{"DA1003050E1E00", "&"}, {"FA", "&1003050E1E00"}});
    pcTime += 90s;
    Converse(simulator, {{"FA", "&1003050E1F1E"}});
    // Into a new year: 2015/12/31 23:59:59, two seconds on.
    Converse(simulator, {{"DA0F0C1F173B3B", "&"}});
    pcTime += 2s;
    Converse(simulator, {{"FA", "&100101000001"}});
}

TEST(LoggerSimulator, RecordingAndMemoryClear) {
    const std::chrono::sys_seconds pcTime = kPcTime;
    LoggerSimulator simulator = FactoryLogger("KX420-2", &pcTime);
    // 200 samples of two columns: four pages.
    simulator.state().memory.normal.reports.push_back(
        {kPcTime, kSamplingCodeOneMinute, 0x06, 2, std::vector<std::uint16_t>(2 * 200, 0x00C8)});
    Converse(simulator, {
                            {"RM", "&0004"},
                            // A new report on a page of its own, with its first sample.
                            {"K7", "&"},
                            {"RM", "&0005"},
                            {"RH", "&02"},
                            // Writing FLAGS neither starts nor stops a recording.
                            {"K5", "&"},
                            {"WH00", "&"},
                            {"RH", "&02"},
                            // Never cleared under a running recording.
                            {"K5", "&"},
                            {"K6", "?"},
                            {"RM", "&0005"},
                            {"K8", "&"},
                            {"RH", "&00"},
                            {"K5", "&"},
                            {"WH02", "&"},
                            {"RH", "&00"},
                            // "K5" opens the way for the very next command only.
                            {"K5", "&"},
                            {"RH", "&00"},
                            {"K6", "?"},
                            {"RM", "&0005"},
                            {"K5", "&"},
                            {"K6", "&"},
                            {"RM", "&0000"},
                            {"KD", "#"},
                        });
}

TEST(LoggerSimulator, EachResetClearsItsOwnAlarm) {
    const std::chrono::sys_seconds pcTime = kPcTime;
    LoggerSimulator simulator = FactoryLogger("KX410-1", &pcTime);
    simulator.state().alarmStatus = 0x7F;
    Converse(simulator, {
                            {"RP", "&7F"},
                            {"K2", "&"}, // high, channel 1
                            {"RP", "&7D"},
                            {"K1", "&"}, // low, channel 1
                            {"RP", "&7C"},
                            {"K4", "&"}, // high, humidity
                            {"RP", "&74"},
                            {"K3", "&"}, // low, humidity
                            {"RP", "&70"},
                            {"K0", "&"}, // high, external temperature
                            {"RP", "&30"},
                            {"K9", "&"},   // low, external temperature
                            {"RP", "&10"}, // the battery is no alarm to reset
                            {"K9", "&"},
                            {"RP", "&10"},
                        });
}

TEST(LoggerSimulator, FaultyCommandsMisbehaveAsAsked) {
    const std::chrono::sys_seconds pcTime = kPcTime;
    LoggerSimulator simulator = FactoryLogger("KX420-2", &pcTime,
                                              {{"G0", Fault::Silent},
                                               {"RH", Fault::Reject},
                                               {"FA", Fault::LostSync},
                                               {"RE", Fault::Garbage},
                                               {"RC", Fault::BadHex},
                                               {"G1", Fault::BadHex},
                                               {"RT", Fault::BadHex},
                                               {"WE", Fault::Reject},
                                               {"WC", Fault::BadHex},
                                               {"K7", Fault::Silent}});
    Converse(simulator, {
                            {"G0", ""},
                            {"RH", "?"},
                            {"FA", "!"},
                            {"RE", "%$@"},
                            {"RC", "&ZZ"},
                            {"G1", "&ZZZZZZZZ"},
                            {"RT", "&ZZZZ"},
                            {"RD", "&FF38"},
                            {"WE0010", "?"},
                            {"WC2E", "&"},
                            {"K7", ""},
                        });
    // A faulty command is not carried out, except that bad hex spoils only the reply.
    EXPECT_EQ(simulator.state().thresholds.at('E'), 80);
    EXPECT_EQ(simulator.state().config, 0x2E);
    EXPECT_EQ(simulator.state().flags & kFlagRecording, 0);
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
