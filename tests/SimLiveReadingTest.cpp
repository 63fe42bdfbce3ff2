// The simulator's live readings ("S0"), read back with the program's own reply layout:
// every model answers in its layout, the alarms follow the thresholds of the alarms that
// are on, and a script brings value codes and a low battery on demand.

#include "comm/CMLInstrument.h"
#include "config/LiveReply.h"
#include "sim/LoggerSimulator.h"
#include "sim/LoggerState.h"

#include <gtest/gtest.h>

namespace qv7::sim {
namespace {

// A fixed PC clock, 20000 days and 12 hours after the system clock's epoch, so every logger built
// here reads the same time.
const auto kPcTime = std::chrono::sys_seconds(std::chrono::hours(24 * 20000 + 12));

// The model must exist and the script must parse: both results are dereferenced unchecked.
LoggerSimulator Logger(std::string_view model, const std::string& script) {
    LoggerState state = FactoryState(*FindLoggerModel(model));
    // Alarms are switched on here, so the thresholds decide which alarms a reading shows.
    state.flags |= kFlagAlarmsOn;
    state.live.script = *ParseLiveScript(script);
    return LoggerSimulator(std::move(state), {}, [] { return kPcTime; });
}

TEST(SimLiveReading, EveryModelAnswersInItsLayoutWithAlarmsByThreshold) {
    struct Case {
        const char* model;
        int kind;
        int config;
        const char* raiseHigh; // lifts channel 1's high threshold to 10.0
    };
    const Case cases[] = {
        {"KX420-2", kKindKX420, 0x06, "WE0064"},
        {"KX430", kKindKX430, 0x06, "WE0064"},
        {"KX440", kKindKX440, 0x0A, "WE0064"},
        {"KX410-2", kKindKX410, 0x0E, "WE0064"},
    };
    for (const auto& c : cases) {
        // Each "S0" takes the next script item: 95, 95 again, err, then -50 with a low battery;
        // after that the recorded curves answer.
        LoggerSimulator logger = Logger(c.model, "95,95,err,-50+battery");
        EXPECT_EQ(logger.reply("KH"), "&\r\n");
        auto reply = ParseLiveReply(logger.reply("S0"), c.kind, c.config);
        ASSERT_TRUE(reply) << c.model;
        EXPECT_EQ(reply->channels[0].value, "+0095") << c.model;
        EXPECT_EQ(reply->channels[0].unit, 'C');
        // +0095 is 9.5, above the factory high threshold of 8.0 (0x0050 = 80 tenths).
        EXPECT_TRUE(reply->active[kAlarmChannel1High]) << c.model << ": above +8.0";
        EXPECT_FALSE(reply->active[kAlarmBattery]);

        // The raised alarm is reset with "K2" first, so only the new threshold decides the next
        // reading.
        EXPECT_EQ(logger.reply("K2"), "&\r\n");
        EXPECT_EQ(logger.reply(c.raiseHigh), "&\r\n");
        reply = ParseLiveReply(logger.reply("S0"), c.kind, c.config);
        // The second 95 lies below 10.0 (0x0064 = 100 tenths), so no high alarm.
        EXPECT_FALSE(reply->active[kAlarmChannel1High]) << c.model << ": the threshold was raised";

        reply = ParseLiveReply(logger.reply("S0"), c.kind, c.config);
        EXPECT_EQ(reply->channels[0].value, " _err") << c.model;

        reply = ParseLiveReply(logger.reply("S0"), c.kind, c.config);
        EXPECT_EQ(reply->channels[0].value, "-0050") << c.model;
        EXPECT_TRUE(reply->active[kAlarmBattery]) << c.model;
        // -50 is -5.0, which stays above the factory low threshold of -20.0 (0xFF38 = -200).
        EXPECT_FALSE(reply->active[kAlarmChannel1Low]) << c.model << ": above -20.0";

        // After the script the curves: every channel a number, no battery alarm.
        reply = ParseLiveReply(logger.reply("S0"), c.kind, c.config);
        // An underscore marks a value code such as " _err", so a reading without one is a number.
        for (const auto& channel : reply->channels)
            EXPECT_EQ(channel.value.find('_'), std::string::npos) << c.model << channel.value;
        EXPECT_FALSE(reply->active[kAlarmBattery]);
        EXPECT_EQ(logger.reply("KI"), "&\r\n");
    }
}

TEST(SimLiveReading, AlarmsSwitchedOffStayQuietAndSensorErrorOnDemand) {
    LoggerState state = FactoryState(*FindLoggerModel("KX420-2"));
    // Channel 2 shows up at index 1, so this setting counts channels from one.
    state.live.sensorErrorChannel = 2;
    LoggerSimulator logger(std::move(state), {}, [] { return kPcTime; });
    const auto reply = ParseLiveReply(logger.reply("S0"), kKindKX420, 0x06);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->channels[1].value, " _err");
    EXPECT_EQ(reply->channels[1].unit, '%');
    for (bool active : reply->active)
        EXPECT_FALSE(active) << "the room is above +8.0, but the alarms are off";
}

TEST(SimLiveReading, ScriptItemsAreChecked) {
    EXPECT_TRUE(ParseLiveScript("95,-,err,ofl,und,battery,-50+battery"));
    // Refused: an empty script, an empty item, a word that is no item, an unknown "+" suffix, and
    // a five-digit number.
    for (const char* bad : {"", "95,,1", "abc", "95+low", "12345"})
        EXPECT_FALSE(ParseLiveScript(bad)) << bad;
}

} // namespace
} // namespace qv7::sim
