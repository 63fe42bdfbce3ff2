/*
 * Tests for the limit filter, from setup to the text the dialog shows. Samples builds one-minute
 * rows and Temperature confirms a setup for the temperature group alone. RunLimitFilter turns rows
 * and a setup into a LimitFilterRun: a filtered table in rows, with a separator row before each
 * interval, plus counts and durations in result. FilterResultRows formats that run as text lines.
 * FindIntervalRow maps a Max or Min line back to a table row. FilterSelectionText names the
 * filtered channels, and FilterValue reads sample and threshold text as numbers.
 */
#include "analysis/LimitFilter.h"
#include "analysis/FilterResultText.h"
#include "analysis/FilterSetupRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv7 {
namespace {

// Samples a minute apart on 2024/06/01 from 10:00; temperatures in °C, humidity in %.
std::vector<CDataItem> Samples(const std::vector<std::string>& temperatures,
                               const std::vector<std::string>& humidity = {}) {
    // Row i gets the time 10:0i:00 below ten and 10:i:00 from ten on. Text starting with '_' stays
    // bare, as a coded sample; any other temperature gets the unit suffix. Missing humidity
    // entries default to 50.0 %.
    std::vector<CDataItem> rows;
    for (std::size_t i = 0; i < temperatures.size(); ++i) {
        CDataItem row;
        row.date = "2024/06/01";
        row.time = "10:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":00";
        row.channel1 = temperatures[i].rfind('_', 0) == 0 ? temperatures[i]
                                                          : temperatures[i] + " \xB0"
                                                                              "C";
        row.channel2 = i < humidity.size() ? humidity[i] + " %" : "50.0 %";
        rows.push_back(row);
    }
    return rows;
}

// Setting up through ConfirmFilterSetup, as the dialog does, means a refused setup fails the test
// where it is built. The humidity group is left empty.
LimitFilterSetup Temperature(bool high, bool low, bool window, std::string highText,
                             std::string lowText) {
    LimitFilterSetup setup;
    EXPECT_TRUE(ConfirmFilterSetup(setup, {true, high, low, window, highText, lowText}, {}, 0, 0));
    return setup;
}

// name is the test name and the only text PrintTo prints. expected is compared after the heading
// row is removed.
struct FilterCase {
    const char* name;
    std::vector<std::string> temperatures;
    LimitFilterSetup setup;
    std::string interval;
    std::vector<std::string> expected; // result rows after the heading
};

// GoogleTest calls this for the parameter in failure messages, so a failure prints only the case
// name.
void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << c.name;
}

class FilterEdgeCases : public ::testing::TestWithParam<FilterCase> {};

// Every result list must start with kFilterResultHeading. The heading is checked and dropped, so
// each case lists only its own rows.
TEST_P(FilterEdgeCases, ResultListAsTheDialogShowsIt) {
    const FilterCase& c = GetParam();
    const LimitFilterRun run = RunLimitFilter(Samples(c.temperatures), c.interval, 0, c.setup);
    std::vector<std::string> rows = FilterResultRows(run);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), kFilterResultHeading);
    rows.erase(rows.begin());
    EXPECT_EQ(rows, c.expected);
}

const std::string kLong = kFilterResultSeparator;

// Trace of OverHighTwoIntervals: against 30.0, the value 30.0 is not over, so 30.1 and 30.2 form
// one interval and 31.0 another. That gives 3 samples in 2 intervals. Each interval lasts its
// sample count times the interval, 2 × 5 = 10 min and 1 × 5 = 5 min, for 15 min in total. Each
// interval's first sample time is shown as its date. In the window case the 8.0 on the high bound
// counts as inside, along with the coded sample read as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterEdgeCases,
    ::testing::Values(
        // Two intervals of unequal length; the last one still open at the last sample.
        FilterCase{"OverHighTwoIntervals",
                   {"29.9", "30.0", "30.1", "30.2", "29.0", "31.0"},
                   Temperature(true, false, false, "30.0", ""),
                   "05 min",
                   {"Number of sample OVER High Limit : 3  samples grouped in  2 intervals", kLong,
                    "", "HIGH LIMIT", "-------------------",
                    "Max Time Interval OVER High Limit : 10  min  at date 2024/06/01 10:02:00",
                    "Min Time Interval OVER High Limit : 5  min  at date 2024/06/01 10:05:00",
                    "Total Time  OVER High Limit : 15  min  "}},
        // A value equal to the low limit is not under it; one interval is longest and
        // shortest at once.
        FilterCase{"UnderLowOneInterval",
                   {"5.0", "4.9", "4.8", "5.0"},
                   Temperature(false, true, false, "", "5.0"),
                   "10 sec",
                   {"Number of sample UNDER Low Limit : 2 samples grouped in  1 intervals", kLong,
                    "", "LOW LIMIT", "--------------------",
                    "Max Time Interval UNDER Low Limit : 20  sec  at date 2024/06/01 10:01:00",
                    "Min Time Interval UNDER Low Limit : 20  sec  at date 2024/06/01 10:01:00",
                    "Total Time  UNDER Low Limit : 20  sec  "}},
        // A coded sample reads as 0, here inside the window; equal intervals name the
        // first as longest and as shortest.
        FilterCase{"WindowCodedSampleAndEqualIntervals",
                   {"9.0", "_err", "9.0", "8.0", "9.0"},
                   Temperature(false, false, true, "8.0", "-1.0"),
                   "01 hour",
                   {"Number of sample INSIDE Window Limit : 2 samples grouped in  2 intervals",
                    kLong, "", "WINDOW LIMIT", "---------------------------",
                    "Max Time Interval INSIDE Window Limit : 1  hour  at date 2024/06/01 "
                    "10:01:00",
                    "Min Time Interval INSIDE Window Limit : 1  hour  at date 2024/06/01 "
                    "10:01:00",
                    "Total Time  INSIDE Window Limit : 2  hour  "}},
        // High and Low together: every count row first, then the blocks; no sampling
        // interval gives durations of 0 and the unit as it is.
        FilterCase{"HighAndLowWithoutInterval",
                   {"-3.0", "12.0"},
                   Temperature(true, true, false, "10.0", "-2.5"),
                   "",
                   {"Number of sample OVER High Limit : 1  samples grouped in  1 intervals",
                    "Number of sample UNDER Low Limit : 1 samples grouped in  1 intervals", kLong,
                    "", "HIGH LIMIT", "-------------------",
                    "Max Time Interval OVER High Limit : 0   at date 2024/06/01 10:01:00",
                    "Min Time Interval OVER High Limit : 0   at date 2024/06/01 10:01:00",
                    "Total Time  OVER High Limit : 0   ", "", "LOW LIMIT", "--------------------",
                    "Max Time Interval UNDER Low Limit : 0   at date 2024/06/01 10:00:00",
                    "Min Time Interval UNDER Low Limit : 0   at date 2024/06/01 10:00:00",
                    "Total Time  UNDER Low Limit : 0   "}}),
    [](const auto& info) { return std::string(info.param.name); });

// 31 | 29 | 32 33 over 30 drops 29 and gives two intervals. The table is separator, 31, separator,
// 32, 33, which is five rows. A separator row puts kFilterSeparatorText in all five text fields.
TEST(LimitFilter, FilteredTableHoldsASeparatorBeforeEachInterval) {
    const auto samples = Samples({"31.0", "29.0", "32.0", "33.0"});
    const LimitFilterRun run =
        RunLimitFilter(samples, "05 min", 0, Temperature(true, false, false, "30", ""));
    ASSERT_EQ(run.rows.size(), 5u);
    for (std::size_t i : {0u, 2u}) {
        const CDataItem& s = run.rows[i];
        for (const std::string* text : {&s.date, &s.time, &s.channel1, &s.channel2, &s.channel3})
            EXPECT_EQ(*text, kFilterSeparatorText);
    }
    EXPECT_EQ(run.rows[1].channel1, samples[0].channel1);
    EXPECT_EQ(run.rows[3].time, samples[2].time);
    EXPECT_EQ(run.rows[4].time, samples[3].time);
}

// A sample counts only if both channels are inside. In this data the bounds themselves count, so
// 60 and 40 are inside. Rows 0, 3 and 4 qualify: 3 samples in the intervals {10:00} and {10:03,
// 10:04}, and the longest is 2 × 5 = 10 min.
TEST(LimitFilter, TemperatureAndHumidityWindowNeedsBothChannelsInside) {
    LimitFilterSetup setup;
    // The dialog forces both groups to windows; the high and low choices go.
    ASSERT_TRUE(ConfirmFilterSetup(setup, {true, true, false, false, "25.0", "20.0"},
                                   {true, false, true, false, "60.0", "40.0"}, 0, 0));
    const auto samples =
        Samples({"21.0", "21.0", "26.0", "22.0", "22.0"}, {"50.0", "61.0", "50.0", "60.0", "40.0"});
    const LimitFilterRun run = RunLimitFilter(samples, "05 min", 0, setup);
    EXPECT_EQ(run.kind, FilterKind::TemperatureAndHumidity);
    EXPECT_EQ(run.result.samplesInsideWindow, 3);
    EXPECT_EQ(run.result.intervalsInsideWindow, 2);
    EXPECT_EQ(run.result.longestInsideWindow, "10  min");
    EXPECT_EQ(run.result.longestInsideWindowStart, "2024/06/01 10:03:00");
    // In this run the separator row leaves channel3 empty. The result list is heading, count,
    // separator, blank, title, dashes, Max, Min and Total, nine rows in all.
    ASSERT_EQ(run.rows.size(), 5u);
    EXPECT_EQ(run.rows[0].channel2, kFilterSeparatorText);
    EXPECT_EQ(run.rows[0].channel3, "");
    const auto rows = FilterResultRows(run);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[1], "Number of sample INSIDE Window Limit : 3 samples grouped in  2 intervals");
    EXPECT_EQ(rows[4], "WINDOW LIMIT");
}

// With layout 3 and probe 1 the threshold lands in filters[2], and the run filters the third
// channel (run.channel 2). Only 35.0 is over 30.0, so the count is 1.
TEST(LimitFilter, ExternalProbeOfTheThreeChannelLayout) {
    auto samples = Samples({"20.0", "20.0"});
    samples[0].channel3 = "35.0 \xB0"
                          "C";
    samples[1].channel3 = "15.0 \xB0"
                          "C";
    LimitFilterSetup setup;
    ASSERT_TRUE(ConfirmFilterSetup(setup, {true, true, false, false, "30.0", ""}, {}, 3, 1));
    EXPECT_EQ(setup.filters[2].highThreshold, "30.0");
    EXPECT_TRUE(setup.filters[0].highThreshold.empty());
    const LimitFilterRun run = RunLimitFilter(samples, "05 min", 3, setup);
    EXPECT_EQ(run.channel, 2);
    EXPECT_EQ(run.result.samplesOverHigh, 1);
    EXPECT_EQ(FilterSelectionText(setup, 3), kSelectedExternal);
}

// A window is refused when low equals high (20.0, 20.0) or lies above it (19.9 high, 20.0 low).
// The earlier temperature-only setup is kept as it was.
TEST(LimitFilter, SetupRefusesAWindowWhoseLowIsNotBelowItsHigh) {
    LimitFilterSetup setup = Temperature(true, false, false, "30.0", "");
    for (const auto& [high, low] : {std::pair{"20.0", "20.0"}, {"19.9", "20.0"}}) {
        EXPECT_FALSE(ConfirmFilterSetup(setup, {}, {true, false, false, true, high, low}, 0, 0));
        EXPECT_TRUE(setup.configured);
        // What was set up before stays.
        EXPECT_FALSE(setup.humidityEnabled);
        EXPECT_EQ(setup.filters[0].highThreshold, "30.0");
    }
}

// Layouts 1 and 4 name probes instead of temperature and humidity. Layout 3 uses the probe index
// to choose internal or external for temperature, and humidity keeps its own name there.
TEST(LimitFilter, SelectionTextNamesTheChannelsAsTheLayoutDoes) {
    struct Case {
        int layout;
        bool temperature, humidity;
        int probe;
        const char* text;
    };
    for (const Case& c :
         {Case{0, true, false, 0, kSelectedTemperature}, Case{0, false, true, 0, kSelectedHumidity},
          Case{0, true, true, 0, kSelectedTemperatureAndHumidity},
          Case{1, true, false, 0, kSelectedInternal}, Case{4, false, true, 0, kSelectedExternal},
          Case{4, true, true, 0, kSelectedBothProbes}, Case{3, true, false, 0, kSelectedInternal},
          Case{3, true, false, 1, kSelectedExternal}, Case{3, false, true, 1, kSelectedHumidity}}) {
        LimitFilterSetup setup;
        setup.temperatureEnabled = c.temperature;
        setup.humidityEnabled = c.humidity;
        setup.temperatureChannel = c.probe;
        EXPECT_EQ(FilterSelectionText(setup, c.layout), c.text) << c.layout << c.probe;
    }
}

// Against 30.0 the intervals are {10:00}, {10:02, 10:03} and {10:05, 10:06}. The two equal longest
// intervals name the first. With separators, the table rows are 0 separator, 1 at 10:00, 2
// separator, 3 at 10:02, and so on. So Max (result row 6) maps to table row 3 and Min (row 7) to
// row 1. In the raw samples, with no separators, 10:02 is index 2.
TEST(LimitFilter, GoToIntervalFindsTheRowTheResultRowNames) {
    const auto samples = Samples({"31.0", "29.0", "32.0", "33.0", "29.0", "34.0", "35.0"});
    const LimitFilterRun run =
        RunLimitFilter(samples, "01 min", 0, Temperature(true, false, false, "30.0", ""));
    const auto rows = FilterResultRows(run);
    // Longest: two samples from 10:02; shortest: the first, at 10:00.
    EXPECT_EQ(FindIntervalRow(run.rows, rows[6]), 3u);
    EXPECT_EQ(run.rows[3].time, "10:02:00");
    EXPECT_EQ(FindIntervalRow(run.rows, rows[7]), 1u);
    EXPECT_EQ(FindIntervalRow(samples, rows[6]), 2u);
    EXPECT_EQ(FindIntervalRow(run.rows, rows[8]), std::nullopt); // the total names no date
}

// FilterValue reads a leading number after any spaces and ignores trailing text such as a unit or
// "x". Text that does not start with a number, such as a coded sample, dashes or an empty string,
// reads as 0.
TEST(LimitFilter, ThresholdsAndSamplesReadAsNumbers) {
    for (const auto& [text, value] : std::vector<std::pair<std::string, double>>{{"30.0", 30.0},
                                                                                 {" -2.5 \xB0"
                                                                                  "C",
                                                                                  -2.5},
                                                                                 {"22.5x", 22.5},
                                                                                 {"100", 100.0},
                                                                                 {"_err", 0.0},
                                                                                 {"---- --", 0.0},
                                                                                 {"", 0.0}})
        EXPECT_DOUBLE_EQ(FilterValue(text), value) << text;
}

} // namespace
} // namespace qv7
