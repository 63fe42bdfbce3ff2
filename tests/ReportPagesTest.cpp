/*
 * Checks the page that follows the data table in a report. ReportPageOf returns the summary page
 * built by SummaryPage unless a filter setup and run are passed; then it returns the page
 * FilterSummaryPage builds from FilterResultRows. Expected summary rows start from the two-channel
 * document and the ChannelRows template, then gain comment rows, a mean kinetic temperature row or
 * the location row per case. Filter pages are compared row by row against a settings block and a
 * results block whose layout depends on the filter type.
 */
#include "analysis/ReportPages.h"
#include "analysis/DataDocument.h"
#include "analysis/FilterResultText.h"
#include "analysis/FilterSetupRules.h"

#include <gtest/gtest.h>

#include <tuple>

namespace qv7 {
namespace {

// The summary holds one temperature channel and one humidity channel, each as maximum, minimum,
// average, unit and sensor description. The document has no data rows.
DataDocument TwoChannelReport() {
    DataDocument doc;
    doc.instrument = CMLInstrument::FromModelText("KX420-2");
    doc.summary.parameter = "Alarm OFF";
    doc.summary.channels = {{"24.1 \xB0"
                             "C",
                             "19.8 \xB0"
                             "C",
                             "21.95 \xB0"
                             "C",
                             "\xB0"
                             "C",
                             "desc probe1"},
                            {"61.0 %", "40.5 %", "50.00 %", "%", "hall sensor"}};
    return doc;
}

// Expected summary rows up to the "COMMENTS : " heading, with the two channel names supplied by
// the caller. Each channel block ends with two empty rows.
std::vector<std::string> ChannelRows(const char* first, const char* second) {
    return {"",
            std::string("CHANNEL: ") + first,
            "",
            "Max : 24.1 \xB0"
            "C     Min : 19.8 \xB0"
            "C    Avg : 21.95 \xB0"
            "C",
            "Sensor : desc probe1",
            "",
            "",
            std::string("CHANNEL: ") + second,
            "",
            "Max : 61.0 %     Min : 40.5 %    Avg : 50.00 %",
            "Sensor : hall sensor",
            "",
            "",
            "",
            "",
            "INSTRUMENT PARAMETER :",
            "Alarm OFF",
            "",
            "",
            "COMMENTS : "};
}

TEST(SummaryPage, ChannelsParameterCommentsAndLocation) {
    struct Case {
        const char* name;
        std::vector<std::string> descriptions;
        std::string comment;
        std::vector<std::string> commentRows;
        const char* first;
        const char* second;
    };
    // The comment is split at "\r\n" and each line is trimmed, and the empty piece after the last
    // break gives no row. Channel descriptions, when present, replace "T" and "RH" in the
    // headings.
    for (const Case& c :
         {Case{"no comment", {}, "", {}, "T", "RH"},
          Case{"three lines",
               {},
               "   truck 7 \r\nopened at dock 2\r\n  back in cold room\r\n",
               {"truck 7", "opened at dock 2", "back in cold room"},
               "T",
               "RH"},
          Case{"described channels", {"Air", "Moisture"}, "one", {"one"}, "Air", "Moisture"}}) {
        DataDocument doc = TwoChannelReport();
        doc.channelDescriptions = c.descriptions;
        const ReportPage page = SummaryPage(doc, c.comment, "Lab 3");
        EXPECT_EQ(page.heading, "REPORT SUMMARY");
        std::vector<std::string> expected = ChannelRows(c.first, c.second);
        expected.insert(expected.end(), c.commentRows.begin(), c.commentRows.end());
        // Two empty rows and the location close the page in every case, including the one with no
        // comment.
        expected.insert(expected.end(), {"", "", "LOCATION: Lab 3"});
        EXPECT_EQ(page.rows, expected) << c.name;
    }
}

// The summary page gives each temperature channel's mean kinetic temperature under its
// sensor row; a humidity channel has none. The figures were worked out apart from the
// program: 20.0 and 30.0 C give 26.26 C at 83.144 kJ/mol and 25.91 C at 60 kJ/mol.
TEST(SummaryPage, TemperatureChannelsGiveTheirMeanKineticTemperature) {
    DataDocument doc = TwoChannelReport();
    // Two readings five minutes apart plus a row of "_err" values. The expected figures come from
    // 20.0 and 30.0 alone, so the error row must be left out.
    for (const auto& [time, temperature, humidity] : {std::tuple{"10:00:00",
                                                                 "20.0 \xB0"
                                                                 "C",
                                                                 "40.0 %"},
                                                      std::tuple{"10:05:00",
                                                                 "30.0 \xB0"
                                                                 "C",
                                                                 "60.0 %"},
                                                      std::tuple{"10:10:00", "_err", "_err"}}) {
        CDataItem row;
        row.date = "2024/06/01";
        row.time = time;
        row.channel1 = temperature;
        row.channel2 = humidity;
        doc.rows.push_back(row);
    }
    for (const auto& [energy, expected] :
         {std::pair{kDefaultActivationEnergy, "26.26"}, std::pair{60.0, "25.91"}}) {
        // No setup and no run are given, so ReportPageOf returns the summary page; the fifth field
        // is the activation energy.
        const ReportPage page = ReportPageOf(doc, {"", "Lab 3", nullptr, nullptr, energy});
        ASSERT_EQ(page.heading, "REPORT SUMMARY");
        std::vector<std::string> rows = ChannelRows("T", "RH");
        // Index 5 falls just after the first channel's "Sensor : desc probe1" row, and the
        // humidity channel gets no such row.
        rows.insert(rows.begin() + 5, std::string("Mean kinetic temperature : ") + expected +
                                          " \xB0"
                                          "C");
        rows.insert(rows.end(), {"", "", "LOCATION: Lab 3"});
        EXPECT_EQ(page.rows, rows) << energy;
    }
}

// While a filter is applied the page after the table is the filter's.
TEST(ReportPageOf, AnAppliedFilterGivesTheFilterPage) {
    DataDocument doc = TwoChannelReport();
    LimitFilterSetup setup;
    setup.temperatureEnabled = true;
    setup.filters[0].high = true;
    setup.filters[0].highThreshold = "30.0";
    // The document has no data rows, so only which page is chosen is checked here.
    const LimitFilterRun run = RunLimitFilter(doc.rows, "05 min", 0, setup);
    const ReportPage page = ReportPageOf(doc, {"a comment", "Lab 3", &setup, &run});
    EXPECT_EQ(page.heading, "Filter Result Summary");
    // The page must equal the one built directly from the setup and the run's result rows.
    EXPECT_EQ(page.rows, FilterSummaryPage(setup, 0, FilterResultRows(run)).rows);
}

TEST(FilterSummaryPage, SettingsThenResultsWithoutHyphens) {
    LimitFilterSetup setup;
    // The setup becomes a temperature filter with a 30.0 high threshold and a 2.0 low threshold,
    // as the settings block below shows.
    ASSERT_TRUE(ConfirmFilterSetup(setup, {true, true, true, false, "30.0", "2.0"}, {}, 0, 0));
    LimitFilterRun run;
    // The result is filled in by hand, so the rows come from these known counts rather than from
    // running the filter.
    run.kind = FilterKind::SingleChannel;
    run.filter = setup.filters[0];
    run.result.samplesOverHigh = 3;
    run.result.intervalsOverHigh = 2;
    run.result.longestOverHigh = "10  min";
    run.result.longestOverHighStart = "2024/06/01 10:02:00";
    const auto results = FilterResultRows(run);
    const ReportPage page = FilterSummaryPage(setup, 0, results);
    EXPECT_EQ(page.heading, "Filter Result Summary");
    // The settings lines carry a leading "-", while the result line does not.
    const std::vector<std::string> head = {"",
                                           "***************************",
                                           "*  FILTER SETTINGS  *",
                                           "***************************",
                                           "FILTER TYPE:\tTEMPERATURE FILTER",
                                           "",
                                           "Filter Selected",
                                           "",
                                           "-HIGH FILTER",
                                           "-Temperature High Threshold = 30.0",
                                           "",
                                           "-LOW FILTER",
                                           "-Temperature Low Threshold = 2.0",
                                           "",
                                           "",
                                           "**************************",
                                           "*  FILTER RESULTS  *",
                                           "**************************",
                                           "",
                                           "Num Samples out of limits  ",
                                           "",
                                           "Number of sample OVER High Limit : 3  samples "
                                           "grouped in  2 intervals"};
    ASSERT_GT(page.rows.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(page.rows.begin(), page.rows.begin() + head.size()), head);
    // The longest interval over the high limit appears somewhere after the head, as a length and a
    // start time.
    EXPECT_NE(std::find(page.rows.begin(), page.rows.end(),
                        "Max Time Interval OVER High Limit : 10  min  at date 2024/06/01 10:02:00"),
              page.rows.end());
    // The exact row count catches extra or missing rows after the head.
    EXPECT_EQ(page.rows.size(), head.size() + 1 + 1 + 12);
}

TEST(FilterSummaryPage, BothGroupsGiveTheWindowThresholdsOfBoth) {
    LimitFilterSetup setup;
    ASSERT_TRUE(ConfirmFilterSetup(setup, {true, false, false, true, "8.0", "2.0"},
                                   {true, false, false, true, "70.0", "30.0"}, 0, 0));
    const ReportPage page = FilterSummaryPage(setup, 0, {});
    // Rows 4 to 10 are the settings block, after the blank row and the three-line banner.
    const std::vector<std::string> settings(page.rows.begin() + 4, page.rows.begin() + 11);
    // A window filter over both quantities lists four thresholds straight after the type. It has
    // none of the "Filter Selected" and "-HIGH FILTER" lines of the single-channel page.
    EXPECT_EQ(settings, (std::vector<std::string>{"FILTER TYPE:\tT & RH WINDOW FILTER", "",
                                                  "-Temperature High Threshold = 8.0",
                                                  "-Temperature Low Threshold = 2.0",
                                                  "-Relative Humidity High Threshold = 70.0",
                                                  "-Relative Humidity Low Threshold = 30.0", ""}));
}

} // namespace
} // namespace qv7
