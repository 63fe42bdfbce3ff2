// The program's own setup chains played against the simulator: every reply the
// simulator gives must be one the program's decoder takes, and whatever the program
// writes must come back on the next read.

#include "comm/CMLInstrument.h"
#include "comm/SetupCodec.h"
#include "sim/LoggerSimulator.h"

#include <gtest/gtest.h>

#include <chrono>

namespace qv7::sim {
namespace {

using namespace std::chrono_literals;

// 2024/06/15 10:20:30 on the PC.
constexpr std::chrono::sys_seconds kPcTime =
    std::chrono::sys_days{std::chrono::year{2024} / 6 / 15} + 10h + 20min + 30s;

// The factory state of the model, with a clock that always returns kPcTime, so the instrument time
// read back is known in advance.
LoggerSimulator Logger(const LoggerModel& model) {
    return LoggerSimulator(FactoryState(model), {}, [] { return kPcTime; });
}

// The kind comes from the program's own model-text parser, so each test takes the decoder branch
// the program would take for this model.
int KindOf(const LoggerModel& model) {
    return CMLInstrument::FromModelText(model.name).GetKind();
}

// reply takes a bare line, so the CR LF the command text ends with is cut off first; text without
// that ending is passed on unchanged.
std::string Exchange(LoggerSimulator& simulator, const CMLCommand& command) {
    std::string line = command.GetText();
    if (line.ends_with("\r\n"))
        line.resize(line.size() - 2);
    return simulator.reply(line);
}

// Runs the program's read chain; every reply must be accepted and decodable.
void ReadBlock(LoggerSimulator& simulator, int kind, SetupBlock& current, SetupBlock& next) {
    // The chain runs in the program's order, and StoreSetupReply fills current and next from each
    // reply in turn.
    for (const CMLCommand& command : SetupReadChain()) {
        const std::string reply = Exchange(simulator, command);
        // Anything not starting with "&", such as the "?" given for an unknown command, fails here
        // before the decoder sees it.
        EXPECT_TRUE(reply.starts_with("&")) << command.GetText() << " -> " << reply;
        EXPECT_NE(StoreSetupReply(command, reply, kind, current, next), SetupReplyResult::Malformed)
            << command.GetText() << " -> " << reply;
    }
}

// Every model in LoggerModels is read fresh, and every field must hold its factory value.
TEST(SetupConversation, TheProgramReadsEveryModelsFactorySetup) {
    for (const LoggerModel& model : LoggerModels()) {
        SCOPED_TRACE(model.name);
        LoggerSimulator simulator = Logger(model);
        const int kind = KindOf(model);
        SetupBlock current;
        SetupBlock next;
        ReadBlock(simulator, kind, current, next);

        EXPECT_EQ(current.model, model.name);
        EXPECT_EQ(current.userCode, "   QUORVANA7 SIM");
        // The instrument clock is the lambda given in Logger, so it reads back as kPcTime field
        // for field.
        EXPECT_EQ(current.instrDateTime, (SetupDateTime{2024, 6, 15, 10, 20, 30, true}));
        EXPECT_EQ(current.startRecDateTime, (SetupDateTime{2001, 1, 1, 0, 0, 0, true}));
        EXPECT_EQ(current.stopRecDateTime, current.startRecDateTime);
        EXPECT_EQ(current.startType, 0);
        EXPECT_EQ(current.sampleTime, 5);
        EXPECT_EQ(current.flags, 0);
        EXPECT_EQ(current.config, model.factoryConfig);
        EXPECT_EQ(current.htAlarm, 80);
        EXPECT_EQ(current.ltAlarm, -200);
        // A two-temperature layout keeps the temperature defaults of 80 and -200 in its humidity
        // alarm fields.
        const bool humidity = model.layout != ChannelLayout::TwoTemperatures;
        EXPECT_EQ(current.hrhAlarm, humidity ? 800 : 80);
        EXPECT_EQ(current.lrhAlarm, humidity ? 300 : -200);
        // Only the KX410 kind has second-channel temperature alarms; the other kinds are checked
        // for their display type instead.
        if (kind == kKindKX410) {
            EXPECT_EQ(current.ht2Alarm, 80);
            EXPECT_EQ(current.lt2Alarm, -200);
        } else {
            EXPECT_EQ(current.displayType, 2) << "both channels in turn";
        }
        EXPECT_EQ(current.lockType, 0);
        EXPECT_NEAR(BatteryVolts(current.battery), 3.6, 0.01);
        EXPECT_EQ(current.usedPages, 0);
        EXPECT_EQ(current.alarmStatus, 0);
    }
}

// Every field the write chain can set is changed, written to the simulator, then read back through
// fresh blocks.
TEST(SetupConversation, WhatTheProgramWritesComesBackOnTheNextRead) {
    for (const char* name : {"KX420-2", "KX430-1", "KX410-2", "KX440"}) {
        SCOPED_TRACE(name);
        const LoggerModel& model = *FindLoggerModel(name);
        const int kind = KindOf(model);
        LoggerSimulator simulator = Logger(model);
        SetupBlock current;
        SetupBlock next;
        ReadBlock(simulator, kind, current, next);

        next.userCode = "     COLD ROOM 4";
        next.instrDateTime = {2016, 3, 5, 14, 30, 0, true};
        next.startRecDateTime = {2016, 3, 6, 8, 0, 0, true};
        next.stopRecDateTime = {2016, 3, 20, 18, 45, 0, true};
        next.startType = 1;
        next.sampleTime = 8;
        next.htAlarm = -125;
        next.ltAlarm = -300;
        next.hrhAlarm = 750;
        next.lrhAlarm = -5;
        next.ht2Alarm = 40;
        next.lt2Alarm = -180;
        next.lockType = 2;
        next.displayType = 1;
        // OR keeps the model's factory config bits and adds only the Fahrenheit bit.
        next.config |= config_bits::kFahrenheit;
        next.flags = flags_bits::kAlarmChannel1 | flags_bits::kAlarmChannel2;
        // The reads afterwards are compared with this copy, not with next.
        const SetupBlock written = next;

        // The chain reports through skipped how many commands it left out; none may be left out
        // here.
        int skipped = 0;
        for (const CMLCommand& command : SetupWriteChain(current, next, kind, false, &skipped))
            EXPECT_EQ(Exchange(simulator, command), "&\r\n") << command.GetText();
        EXPECT_EQ(skipped, 0);

        // New blocks, so that every value compared can only have come from the simulator's
        // replies.
        SetupBlock again;
        SetupBlock againNext;
        ReadBlock(simulator, kind, again, againNext);
        EXPECT_EQ(again.userCode, written.userCode);
        EXPECT_EQ(again.instrDateTime, written.instrDateTime);
        EXPECT_EQ(again.startRecDateTime, written.startRecDateTime);
        EXPECT_EQ(again.stopRecDateTime, written.stopRecDateTime);
        EXPECT_EQ(again.startType, written.startType);
        EXPECT_EQ(again.sampleTime, written.sampleTime);
        EXPECT_EQ(again.htAlarm, written.htAlarm);
        EXPECT_EQ(again.ltAlarm, written.ltAlarm);
        EXPECT_EQ(again.hrhAlarm, written.hrhAlarm);
        EXPECT_EQ(again.lrhAlarm, written.lrhAlarm);
        if (kind == kKindKX410) {
            EXPECT_EQ(again.ht2Alarm, written.ht2Alarm);
            EXPECT_EQ(again.lt2Alarm, written.lt2Alarm);
        }
        EXPECT_EQ(again.lockType, written.lockType);
        // Only the KX420 and KX430 kinds are compared on display type.
        if (kind == kKindKX420 || kind == kKindKX430) {
            EXPECT_EQ(again.displayType, written.displayType);
        }
        EXPECT_EQ(again.config, written.config);
        EXPECT_EQ(again.flags, written.flags);
    }
}

} // namespace
} // namespace qv7::sim
