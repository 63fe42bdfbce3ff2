// The simulated calibration bench: counts near each reference in the order the program
// asks for them, a step put out of tolerance on request, and the calibration writes kept.

#include "common/Hex.h"
#include "sim/LoggerSimulator.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qv7::sim {
namespace {

LoggerSimulator Logger(std::string_view model, int offStep = 0) {
    LoggerState state = FactoryState(*FindLoggerModel(model));
    state.calibration.offStep = offStep;
    return LoggerSimulator(std::move(state), {}, [] { return std::chrono::sys_seconds{}; });
}

// The count at position (0 internal, 4 humidity, 8 external) of one "S1" reply.
int Count(LoggerSimulator& logger, std::size_t position) {
    const std::string reply = logger.reply("S1");
    EXPECT_EQ(reply.size(), 19u) << reply;
    return ParseHexWordUnsigned(reply.substr(1 + position, 4)).value_or(-1);
}

// The counts of one reference step, each of which must lie near nominal.
void ExpectStep(LoggerSimulator& logger, std::size_t position, int nominal, int within) {
    for (int i = 0; i < kCountsPerReference; ++i) {
        const int count = Count(logger, position);
        EXPECT_LE(std::abs(count - nominal), within) << "reading " << i << ": " << count;
    }
}

TEST(CalibrationBench, CountsFollowTheReferencesStepByStep) {
    struct Case {
        const char* model;
        std::size_t position;
        int references[3];
    };
    const Case cases[] = {
        {"KX430", 0, {30523, 24480, 4175}},
        {"KX430", 8, {31680, 25613, 2616}},
        {"KX420-2", 0, {31680, 25613, 2616}}, // its one probe is counted first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " at " + std::to_string(c.position));
        LoggerSimulator logger = Logger(c.model);
        EXPECT_EQ(logger.reply("WA00"), "&\r\n");
        for (int nominal : c.references)
            ExpectStep(logger, c.position, nominal, kCountNoise);
        // A new calibration starts again at the first reference.
        logger.reply("WA00");
        ExpectStep(logger, c.position, c.references[0], kCountNoise);
    }
}

TEST(CalibrationBench, HumidityContainersTakeTurnsAfterAWholeStep) {
    LoggerSimulator logger = Logger("KX420-2");
    logger.reply("WA00");
    ExpectStep(logger, 4, 41924, kCountNoise); // 75 % first
    logger.reply("WA00");
    ExpectStep(logger, 4, 52863, kCountNoise);
    // A calibration stopped early leaves the probe where it is.
    logger.reply("WA00");
    Count(logger, 4);
    logger.reply("WA00");
    ExpectStep(logger, 4, 41924, kCountNoise);
}

TEST(CalibrationBench, AnOffStepLiesOutsideTheTolerance) {
    LoggerSimulator logger = Logger("KX430", 2);
    logger.reply("WA00");
    ExpectStep(logger, 0, 30523, kCountNoise);
    ExpectStep(logger, 0, 24480 * 110 / 100, kCountNoise);
}

TEST(CalibrationBench, WritesAreKeptAndMalformedOnesRefused) {
    LoggerSimulator logger = Logger("KX410-2");
    EXPECT_EQ(logger.reply("WJ5FA08000000080000000"), "&\r\n");
    EXPECT_EQ(logger.reply("WS640D8000000080000000"), "&\r\n");
    EXPECT_EQ(logger.reply("WKB15E19FBC5639F77"), "&\r\n");
    EXPECT_EQ(logger.state().calibration.internalCoefficients, "5FA08000000080000000");
    EXPECT_EQ(logger.state().calibration.externalCoefficients, "640D8000000080000000");
    EXPECT_EQ(logger.state().calibration.humidityCoefficients, "B15E19FBC5639F77");
    for (const char* bad : {"WJ5FA0800000008000000", "WJ5FA0800000008000000Z", "WKB15E19FB", "T1",
                            "T1NINECHARS", "T1TAB\tX"})
        EXPECT_EQ(logger.reply(bad), "?\r\n") << bad;
    EXPECT_EQ(logger.state().calibration.internalCoefficients, "5FA08000000080000000");
    EXPECT_EQ(logger.reply("T1SN000042"), "&\r\n");
    EXPECT_EQ(logger.reply("G1"), "&SN000042\r\n");
}

// Once a calibration has begun (the one-second interval is set), the channel reading
// gives the bench's inputs; a live reading ("KH") goes back to the recorded curves.
TEST(CalibrationBench, ChannelReadingsAreLaidOutByModel) {
    const std::pair<const char*, const char*> cases[] = {
        {"KX420-2", "&C+0235%+0500 00000\r\n"},
        {"KX430", "&C+0235C+0198 00000\r\n"},
        {"KX440", "&C+0235C+0198       0000000\r\n"},
        {"KX410-1", "&C+0235%+0500C+0198 0000000\r\n"},
    };
    for (const auto& [model, reply] : cases) {
        LoggerSimulator logger = Logger(model);
        EXPECT_EQ(logger.reply("WA00"), "&\r\n") << model;
        EXPECT_EQ(logger.reply("S0"), reply) << model;
        EXPECT_EQ(logger.reply("KH"), "&\r\n") << model;
        EXPECT_NE(logger.reply("S0"), reply) << model;
    }
}

} // namespace
} // namespace qv7::sim
