// Building a report's graph from its rows: lines per channel, coded samples, limits,
// the first fit and the zoom.

#include "analysis/GraphBuilder.h"
#include "analysis/GraphLegend.h"
#include "analysis/GraphTimeFormat.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace qv7 {
namespace {

// n rows of two channels rising from 18.5 to 26.0 °C and 40 % humidity.
std::vector<CDataItem> Rows(int n) {
    // Channel 1 climbs in equal steps from 18.5 at row 0 to 26.0 at the last row, so with 20 rows
    // each step is 7.5/19, about 0.39. The minute is the row index modulo 60.
    std::vector<CDataItem> rows(n);
    for (int i = 0; i < n; ++i) {
        char t[32];
        std::snprintf(t, sizeof t,
                      "%.1f \xB0"
                      "C",
                      18.5 + 7.5 * i / (n - 1));
        rows[i].date = "2026/03/01";
        char time[16];
        std::snprintf(time, sizeof time, "10:%02d:00", i % 60);
        rows[i].time = time;
        rows[i].channel1 = t;
        rows[i].channel2 = "40.0 %";
    }
    return rows;
}

// The input keeps a pointer to the rows, so the vector must outlive every build made from this
// input.
GraphBuildInput Input(const std::vector<CDataItem>& rows) {
    GraphBuildInput input;
    input.rows = &rows;
    input.channelNames = {"Temperature", "Relative Humidity"};
    input.samplingInterval = "05 min";
    return input;
}

// Besides one series per channel, the build adds a white and a black series and reports their
// slots separately from the channels' slots.
TEST(GraphBuilderTest, AllChannelsInTheirColoursFittedToThePage) {
    const auto rows = Rows(20);
    GraphModel model;
    const auto built = BuildReportGraph(model, Input(rows));

    ASSERT_EQ(built.channelSlots, (std::vector<int>{0, 1}));
    EXPECT_EQ(model.GetSeries(0)->GetTitle(), "Temperature");
    EXPECT_EQ(model.GetSeries(0)->GetColour(), (GraphRgb{255, 0, 0}));
    EXPECT_EQ(model.GetSeries(1)->GetColour(), (GraphRgb{0, 255, 0}));
    EXPECT_EQ(model.GetSeries(built.whiteSlot)->GetColour(), kGraphWhite);
    EXPECT_EQ(model.GetSeries(built.blackSlot)->GetColour(), kGraphBlack);
    EXPECT_EQ(model.GetSeries(0)->GetPointCount(), 20);
    EXPECT_EQ(model.YAxis().title, "\xB0"
                                   "C / %RH");
    EXPECT_EQ(model.GetDisplayFlags() & kGraphPointMarks, 0u);
    EXPECT_EQ(built.stepText, "Step: 05 min");

    // 18.5..40.0: full ranges widened by a tenth of the span, then the page fit.
    EXPECT_DOUBLE_EQ(built.fullRanges.minY, 18.5 - 2.15);
    EXPECT_DOUBLE_EQ(built.fullRanges.maxY, 40.0 + 2.15);
    const auto r = model.GetAxisRanges();
    // The page shows 17.5..44.0 rather than the full 16.35..42.15. Here 17.5 is what
    // PageLowerBound gives for the data's lowest value, 18.5.
    EXPECT_EQ(r, (GraphExtents{0, 19, 17.5, 44.0}));
}

// With one channel selected, the other channel's slot holds -1 and gets no series, and the page
// fits 18.5..26.0 to 17.5..28.0.
TEST(GraphBuilderTest, PageFitOfOneChannelFrom18_5To26) {
    const auto rows = Rows(20);
    auto input = Input(rows);
    input.selectedChannel = 0;
    GraphModel model;
    const auto built = BuildReportGraph(model, input);
    EXPECT_EQ(built.channelSlots, (std::vector<int>{0, -1}));
    EXPECT_EQ(model.GetSeriesCount(), 2) << "the channel and one white series";
    const auto r = model.GetAxisRanges();
    EXPECT_DOUBLE_EQ(r.minY, 17.5);
    EXPECT_DOUBLE_EQ(r.maxY, 28.0);

    struct Case {
        double bound, lower, upper;
    } cases[] = {{18.5, 17.5, 19.5}, {5.0, 5.0, 5.0}, {0, -0.1, 0.1}, {-60, -66, -54}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(PageLowerBound(c.bound), c.lower) << c.bound;
        EXPECT_DOUBLE_EQ(PageUpperBound(c.bound), c.upper) << c.bound;
    }
}

// Coded samples become spikes at fixed values: "_ofl" on humidity is plotted at 110 and "_err" on
// temperature at -60. A channel whose every row is "---- --" still gets a slot, but its series has
// no points.
TEST(GraphBuilderTest, CodedSamplesAreSpikesAndAFullyCodedChannelIsNotDrawn) {
    auto rows = Rows(20);
    rows[4].channel2 = "_ofl";
    rows[5].channel1 = "_err";
    for (auto& row : rows)
        row.channel3 = "---- --";
    auto input = Input(rows);
    input.channelNames.push_back("Ext. Temperature");
    GraphModel model;
    const auto built = BuildReportGraph(model, input);

    const auto& humidity = model.GetSeries(built.channelSlots[1])->GetPoints();
    EXPECT_EQ(humidity[4], (GraphPoint{4, 110}));
    EXPECT_EQ(humidity[3], (GraphPoint{3, 40}));
    EXPECT_EQ(model.GetSeries(built.channelSlots[0])->GetPoints()[5], (GraphPoint{5, -60}));
    ASSERT_NE(built.channelSlots[2], -1) << "the channel keeps its legend entry";
    EXPECT_EQ(model.GetSeries(built.channelSlots[2])->GetPointCount(), 0);
}

// A cold room at 2 to 4 degrees with sensor errors: the errors stay in the series at the
// graph's -60, marked as coded, and the value range is the room's, not -66.
TEST(GraphBuilderTest, CodedSamplesAreMarkedAndLeftOutOfTheValidDataFit) {
    auto rows = Rows(20);
    for (int i = 0; i < 20; ++i) {
        char t[32];
        std::snprintf(t, sizeof t,
                      "%.1f \xB0"
                      "C",
                      2.0 + 0.1 * i);
        rows[i].channel1 = t;
    }
    // Row 6 in the middle and row 19 at the end are coded. The valid values therefore run from 2.0
    // at row 0 to 3.8 at row 18, and row 19's 3.9 is never plotted.
    rows[6].channel1 = "_err";
    rows[19].channel1 = "_und";
    auto input = Input(rows);
    input.selectedChannel = 0;

    GraphModel model;
    const auto built = BuildReportGraph(model, input);
    const auto* room = model.GetSeries(built.channelSlots[0]);
    EXPECT_EQ(room->GetPoints()[6], (GraphPoint{6, -60}));
    EXPECT_TRUE(room->IsCoded(6) && room->IsCoded(19));
    EXPECT_FALSE(room->IsCoded(5) || room->IsCoded(7));
    EXPECT_TRUE(model.HasCodedPoints());
    // 2.0..3.8 without the codes; the time axis still runs to the coded last row.
    EXPECT_EQ(model.GetAxisRanges(), (GraphExtents{0, 19, 2.0, 3.8}));
    EXPECT_EQ(model.YAxis().title, "\xB0"
                                   "C");

    // With the setting off the page fit keeps every point, the codes included.
    input.fitToValidData = false;
    GraphModel all;
    BuildReportGraph(all, input);
    // PageLowerBound(-60) is -66, as checked above, so the coded -60 point pulls the lower edge
    // down there.
    EXPECT_EQ(all.GetAxisRanges(), (GraphExtents{0, 19, -66, 3.8}));

    // A coded point removed or changed away keeps the marks in step with the points.
    GraphModel edited;
    const auto again = BuildReportGraph(edited, Input(rows));
    const int slot = again.channelSlots[0];
    // Removing row 6 shifts every later point down by one, so the coded mark of old row 19 follows
    // it to index 18. The valid minimum stays 2.0 at row 0.
    ASSERT_TRUE(edited.RemovePoint(slot, 6));
    EXPECT_TRUE(edited.GetSeries(slot)->IsCoded(18)) << "the last row moved up by one";
    EXPECT_FALSE(edited.GetSeries(slot)->IsCoded(6));
    EXPECT_DOUBLE_EQ(edited.GetSeries(slot)->GetValidExtents()->minY, 2.0);
}

// The title names each unit of the plotted channels once, taken from the rows. A coded first row
// on channel 2 still gives "%RH", two °C channels give a single "°C", and no channel gives
// "Channel".
TEST(GraphBuilderTest, ValueAxisNamesTheUnitsOfThePlottedChannels) {
    auto rows = Rows(3);
    for (auto& row : rows)
        row.channel3 = "5.0 \xB0"
                       "C";
    rows[0].channel2 = "_err";
    struct Case {
        std::vector<int> channels;
        std::string title;
    } cases[] = {{{0},
                  "\xB0"
                  "C"},
                 {{1}, "%RH"},
                 {{0, 1},
                  "\xB0"
                  "C / %RH"},
                 {{0, 2},
                  "\xB0"
                  "C"},
                 {{}, "Channel"}};
    for (const auto& c : cases)
        EXPECT_EQ(ValueAxisTitle(rows, c.channels), c.title);
}

// The limits hold 30.0 and then 10.0. The high limit is a flat series with one point per row, 20
// points at 30 across rows 0..19, and the limits widen the page to 9..33. Filtering changes both
// titles but only the high limit's colour.
TEST(GraphBuilderTest, LimitSeriesForTheSelectedChannel) {
    const auto rows = Rows(20);
    auto input = Input(rows);
    input.selectedChannel = 0;
    input.limits = {{30.0, 10.0}};
    for (const bool filtered : {false, true}) {
        input.filtered = filtered;
        GraphModel model;
        const auto built = BuildReportGraph(model, input);
        const auto* high = model.GetSeries(built.highLimitSlot);
        const auto* low = model.GetSeries(built.lowLimitSlot);
        ASSERT_TRUE(high && low);
        EXPECT_EQ(high->GetTitle(), filtered ? "High Limit" : "Upper Limit");
        EXPECT_EQ(low->GetTitle(), filtered ? "Low Limit" : "Lower Limit");
        EXPECT_EQ(high->GetColour(), filtered ? kGraphFilteredHighColour : kGraphLimitColour);
        EXPECT_EQ(low->GetColour(), kGraphLimitColour);
        EXPECT_EQ(high->GetPointCount(), 20);
        EXPECT_EQ(high->GetExtents(), (GraphExtents{0, 19, 30, 30}));
        EXPECT_DOUBLE_EQ(model.GetAxisRanges().minY, 9.0);
        EXPECT_DOUBLE_EQ(model.GetAxisRanges().maxY, 33.0);
    }
}

// With no rows nothing is fitted, so the model keeps its start ranges: 0..300 across and 0..10 up.
TEST(GraphBuilderTest, EmptyReportKeepsTheStartRanges) {
    const std::vector<CDataItem> rows;
    GraphModel model;
    BuildReportGraph(model, Input(rows));
    EXPECT_EQ(model.GetAxisRanges(), (GraphExtents{0, 300, 0, 10}));
}

// After two zoom-ins, one ZoomOut goes straight back to level 0, with no first visible row (-1)
// and the page ranges shown after the build.
TEST(GraphBuilderTest, ZoomOutAfterTwoZoomsReturnsToTheFullRanges) {
    const auto rows = Rows(20);
    GraphModel model;
    const auto built = BuildReportGraph(model, Input(rows));
    const auto page = model.GetAxisRanges();
    GraphZoom zoom;
    zoom.Reset(built.fullRanges);

    // -2.4 clamps to row 0, the y bounds 20..30 are used as given, and the start and stop texts
    // are the date and time of rows 0 and 12.
    const auto first = zoom.ZoomIn(model, -2.4, 12.5, 20, 30, rows);
    EXPECT_EQ(first.first, 0) << "a negative row is the first row";
    EXPECT_EQ(first.last, 12) << "rounded as %0.0f: a tie to the even row";
    EXPECT_EQ(first.startText, "2026/03/01 10:00:00");
    EXPECT_EQ(first.stopText, "2026/03/01 10:12:00");
    EXPECT_EQ(model.GetAxisRanges(), (GraphExtents{0, 12, 20, 30}));
    // 3.6 rounds to row 4, which then becomes the first visible row.
    const auto second = zoom.ZoomIn(model, 3.6, 99, 21, 25, rows);
    EXPECT_EQ(second.first, 4);
    EXPECT_EQ(second.last, 19) << "past the end is the last row";
    EXPECT_EQ(zoom.Level(), 2);
    EXPECT_EQ(zoom.FirstVisibleRow(), 4);

    zoom.ZoomOut(model);
    EXPECT_EQ(zoom.Level(), 0);
    EXPECT_EQ(zoom.FirstVisibleRow(), -1);
    EXPECT_EQ(model.GetAxisRanges(), page);
    EXPECT_DOUBLE_EQ(PixelToData(50, 10, 0.5, 3, 3), 3);
    EXPECT_DOUBLE_EQ(PixelToData(50, 10, 0.5, 3, 9), 23);
}

TEST(GraphLabelsTest, TimeRulerAndLegendTexts) {
    const auto rows = Rows(20);
    // A fractional column such as 2.2 still gives a label, while columns -1 and 20, outside rows
    // 0..19, give empty text.
    EXPECT_EQ(GraphTimeLabel(rows, 2, GraphTimeFormat::DateTime), "2026/03/01 10:02:00");
    EXPECT_EQ(GraphTimeLabel(rows, 2.2, GraphTimeFormat::DateOnly), "2026/03/01");
    EXPECT_EQ(GraphTimeLabel(rows, 3, GraphTimeFormat::TimeOnly), "10:03:00");
    EXPECT_EQ(GraphTimeLabel(rows, -1, GraphTimeFormat::TimeOnly), "");
    EXPECT_EQ(GraphTimeLabel(rows, 20, GraphTimeFormat::TimeOnly), "");

    GraphLegendInput legend;
    legend.channelNames = {"Int. Temperature", "Ext. Temperature"};
    legend.compliance = {true, false, "Cold room 2", "OP7", "123456"};
    // The lines run in this order: a heading without a swatch, one line per channel in its channel
    // colour, the two limits, the location, and the compliance line.
    const auto lines = GraphLegendLines(legend);
    std::vector<std::string> texts;
    for (const auto& line : lines)
        texts.push_back(line.text);
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "Legend", "CH1: Int. Temperature", "CH2: Ext. Temperature", "Upper Limit",
                  "Lower Limit", "LOCATION: Cold room 2",
                  "*** Quorvana7@ DataFile NOT COMPLIANT to EN12830 UserID: OP7 SN: 123456 ***"}));
    EXPECT_EQ(lines[2].swatch, (GraphRgb{0, 255, 0}));
    EXPECT_FALSE(lines[0].swatch);

    legend.filtered = true;
    legend.compliance.compliant = true;
    const auto filtered = GraphLegendLines(legend);
    EXPECT_EQ(filtered[3].text, "High Limit");
    EXPECT_EQ(filtered[4].text, "Low Limit");
    EXPECT_EQ(filtered.back().text,
              "*** Quorvana7@ DataFile compliant to EN12830 UserID: OP7 SN: 123456 ***");
    legend.compliance.carriesFlags = false;
    // Without compliance flags, both the location line and the compliance line go, leaving 5 of
    // the 7 lines.
    EXPECT_EQ(GraphLegendLines(legend).size(), 5u);

    // Coded samples in the graph add their entry after the limits, with a hatched swatch.
    legend.codedSamples = true;
    const auto coded = GraphLegendLines(legend);
    ASSERT_EQ(coded.size(), 6u);
    EXPECT_EQ(coded[5].text, "Sensor error / out of range");
    EXPECT_TRUE(coded[5].hatched && coded[5].swatch);
}

} // namespace
} // namespace qv7
