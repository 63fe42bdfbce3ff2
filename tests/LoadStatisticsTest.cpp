/*
 * Tests the reading statistics. It covers how a channel text becomes a whole number of tenths, how
 * an average of tenths is printed to hundredths, the sampling interval text, and the per-channel
 * maximum, minimum and average. Whole KX430 files are then opened with OpenDataFile, and their
 * summary must match exact integer arithmetic and carry the readings' unit.
 */
#include "analysis/LoadStatistics.h"

#include "analysis/DataDocument.h"
#include "common/ScriptedPrompt.h"
#include "tests/DataItemFixtures.h"
#include "tests/DocumentFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qv7 {
namespace {

using test::kC;
const std::string kF = "\xB0"
                       "F";

// Only the leading number counts, kept in tenths. Extra decimals round to the nearest tenth
// ("12.34" gives 123, "-12.35" gives -124), a missing decimal means whole units, and text without
// digits or out of range gives nothing.
TEST(LoadStatisticsTest, ReadsTheLeadingNumberInTenths) {
    const struct {
        const char* text;
        std::optional<std::int64_t> tenths;
    } cases[] = {
        {"23.5 \xB0"
         "C",
         235},
        {"-0.5 %", -5},
        {"0.0 %", 0},
        {"-3276.8 \xB0"
         "C",
         -32768},
        {"12 %", 120},
        {"12.34 %", 123},
        {"-12.35 %", -124},
        {" 7.1", 71},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"- %", std::nullopt},
        {"1234567890.0", std::nullopt}, // no reading is that large
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueInTenths(c.text), c.tenths) << c.text;
}

// Worked case: 607 tenths over 3 samples is 20.2333..., printed as 20.23. The quotient is taken
// exactly from the integers before it is rounded to hundredths.
TEST(LoadStatisticsTest, AverageIsTheExactQuotientRounded) {
    const struct {
        std::int64_t sumTenths;
        std::int64_t count;
        const char* text;
    } cases[] = {
        {607, 3, "20.23"},     // 20.1, 20.3, 20.3
        {-35, 2, "-1.75"},     //
        {1, 4, "0.02"},        // 0.025: a tie goes to the even hundredth, as printf does
        {3, 4, "0.08"},        // 0.075
        {-3, 4, "-0.08"},      //
        {-1, 30, "0.00"},      // no "-0.00"
        {2, 3, "0.07"},        //
        {32767, 1, "3276.70"}, //
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatAverage(c.sumTenths, c.count), c.text) << c.sumTenths << "/" << c.count;
}

// Only the largest non-zero unit is printed, two digits wide: 90 s shows as 01 min, and 86400 s
// stays 24 hour rather than becoming a day.
TEST(LoadStatisticsTest, SamplingIntervalTextTakesTheLargestNonZeroField) {
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {{0, ""},        {-5, ""},        {1, "01 sec"},     {5, "05 sec"},
                 {90, "01 min"}, {600, "10 min"}, {3600, "01 hour"}, {86400, "24 hour"}};
    for (const auto& c : cases)
        EXPECT_EQ(SamplingIntervalText(c.seconds), c.text) << c.seconds;
}

// Four texts are valid (20.1, 20.3, 20.30 and 19.3), summing to 800 tenths, so the average is
// exactly 20.00. Codes, dashes, garbage and empty text are skipped without error.
TEST(LoadStatisticsTest, ChannelSkipsCodedAndNumberlessTexts) {
    ChannelStatistics ch;
    const std::string texts[] = {"20.1 " + kC, "_err " + kC, "20.3 " + kC, "20.30 " + kC,
                                 "_ofl " + kC, "---- --",    "_und " + kC, "garbage",
                                 "",           "19.3 " + kC};
    for (const std::string& text : texts)
        ch.accumulate(text);
    EXPECT_EQ(ch.validCount(), 4);
    const ChannelSummary s = ch.finish(kC);
    EXPECT_EQ(s.maximum, "20.3 " + kC); // an equal value keeps the earlier text
    EXPECT_EQ(s.minimum, "19.3 " + kC);
    EXPECT_EQ(s.average, "20.00 " + kC);

    // A channel with no valid reading reports kNotRecorded for all three values.
    ChannelStatistics none;
    none.accumulate("_ofl %");
    const ChannelSummary n = none.finish("%");
    EXPECT_EQ(n.maximum, names::kNotRecorded);
    EXPECT_EQ(n.minimum, names::kNotRecorded);
    EXPECT_EQ(n.average, names::kNotRecorded);
}

class LoadStatisticsFileTest : public test::ScratchFolder {};

// One report of a KX430 with the given channel texts on every line, count lines.
std::string KX430Report(const std::string& internal, const std::string& external, int count) {
    std::string file =
        std::string(test::kHeaderKX430) + test::kDataPreamble + "Report1\r\r\n" + test::kSeparator;
    // One sample per second from 2024/01/01 00:00:00, so sample 3661 is stamped 01:01:01.
    for (int i = 0; i < count; ++i) {
        char stamp[64];
        std::snprintf(stamp, sizeof stamp, "2024/%02d/%02d %02d:%02d:%02d", 1 + i / 2678400,
                      1 + i / 86400 % 31, i / 3600 % 24, i / 60 % 60, i % 60);
        file += std::string(stamp) + ";" + internal + ";" + external + "\r\r\n";
    }
    return file + test::kReportEnd;
}

TEST_F(LoadStatisticsFileTest, LongReportAveragesExactly) {
    constexpr int kSamples = 40000;
    // The sum as single-precision text, as a running sum of that kind would keep it: by
    // the end it has lost hundreds of tenths, and the average would read 33.29.
    std::string sum = "0.0";
    for (int i = 0; i < kSamples; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", std::strtof(sum.c_str(), nullptr) + 33.3f);
        sum = text;
    }
    char drifted[32];
    std::snprintf(drifted, sizeof drifted, "%.2f", std::strtof(sum.c_str(), nullptr) / kSamples);
    // Guards the premise: if single precision did not drift here, the exact result below would
    // prove nothing.
    ASSERT_STRNE(drifted, "33.30");

    ScriptedPrompt prompt;
    DataDocument doc;
    ASSERT_EQ(OpenDataFile(doc,
                           write("long.dlg", KX430Report("33.3 " + kC, "-0.1 " + kC, kSamples)),
                           prompt),
              DocumentStatus::Ok);
    ASSERT_EQ(doc.rows.size(), static_cast<std::size_t>(kSamples));
    // 333 tenths times 40000, divided by 40000, gives exactly 33.30.
    EXPECT_EQ(doc.summary.channels[0].average, "33.30 " + kC);
    EXPECT_EQ(doc.summary.channels[1].average, "-0.10 " + kC);
}

// Fahrenheit readings give a Fahrenheit average and unit, while the all-error channel falls back
// to its layout's unit.
TEST_F(LoadStatisticsFileTest, AverageSpeaksTheUnitOfTheReadings) {
    ScriptedPrompt prompt;
    DataDocument doc;
    ASSERT_EQ(OpenDataFile(doc, write("f.dlg", KX430Report("70.1 " + kF, "_err " + kF, 3)), prompt),
              DocumentStatus::Ok);
    const auto& channels = doc.summary.channels;
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].maximum, "70.1 " + kF);
    EXPECT_EQ(channels[0].average, "70.10 " + kF);
    EXPECT_EQ(channels[0].unit, kF);
    // A channel with no reading has only its layout's unit to show.
    EXPECT_EQ(channels[1].average, names::kNotRecorded);
    EXPECT_EQ(channels[1].unit, kC);
}

} // namespace
} // namespace qv7
