// The graph as data: slots, change codes, extents and the drawing decimation.

#include "analysis/GraphModel.h"
#include "analysis/GraphDecimation.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

namespace qv7 {
namespace {

TEST(GraphModelTest, ThirtyThirdSeriesFindsNoSlotAndRemovedSlotIsReused) {
    // A model of 32 slots hands out slots 0 to 31 in order, so the 33rd AddSeries returns -1 and
    // the count stays at 32.
    GraphModel model(32);
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ(model.AddSeries("s", GraphRgb{}), i);
    EXPECT_EQ(model.AddSeries("one too many", GraphRgb{}), -1);
    EXPECT_EQ(model.GetSeriesCount(), 32);

    // RemoveSeries returns the slot it freed, and -1 for a slot that is already empty or past the
    // end. The next AddSeries then takes the freed slot 7 rather than a new one.
    EXPECT_EQ(model.RemoveSeries(7), 7);
    EXPECT_EQ(model.RemoveSeries(7), -1);
    EXPECT_EQ(model.RemoveSeries(40), -1);
    EXPECT_EQ(model.AddSeries("again", GraphRgb{}), 7);
    // AddPoint on slot -1 is refused with -1.
    EXPECT_EQ(model.AddPoint(-1, 0, 0), -1);
}

TEST(GraphModelTest, EveryChangeIsAnnouncedWithItsCode) {
    GraphModel model(4);
    std::vector<std::tuple<int, int, int>> seen;
    model.AddListener([&](int code, int slot, int index) { seen.emplace_back(code, slot, index); });

    const int a = model.AddSeries("a", GraphRgb{1, 2, 3});
    const int b = model.AddSeries("b", GraphRgb{});
    model.AddPoint(a, 0, 1);
    model.AddPoint(a, 1, 2);
    model.ChangePoint(a, 1, 1, 5);
    model.RemovePoint(a, 0);
    model.ClearSeries(-1);
    model.SetDisplayFlags(kGraphPointMarks);
    model.SetAxisRanges(0, 1, 0, 1);
    model.RemoveSeries(b);

    // Each tuple is (code, slot, index). Adding a and b gives code 4 with no point index. The two
    // added points give code 1 with their indices, the change gives 3 at index 1 and the removal
    // gives 2 at index 0. ClearSeries(-1) gives one 6 for each series. The display flags and the
    // axis ranges both give 8 with neither slot nor index, and removing b gives 5 for slot 1.
    const std::vector<std::tuple<int, int, int>> expected{
        {4, 0, -1}, {4, 1, -1}, {1, 0, 0},   {1, 0, 1},   {3, 0, 1}, {2, 0, 0},
        {6, 0, -1}, {6, 1, -1}, {8, -1, -1}, {8, -1, -1}, {5, 1, -1}};
    EXPECT_EQ(seen, expected);
}

TEST(GraphModelTest, SeriesAddedInOneCallEqualsPointByPointAndIsAnnouncedOnce) {
    const std::vector<std::vector<GraphPoint>> cases{
        {{0, 3}},
        {{0, -2}, {1, 7.5}, {2, -9}, {3, 0}},
        {{5, 1}, {2, 1}, {9, 1}},
    };
    for (const auto& points : cases) {
        GraphModel one(2);
        const int s1 = one.AddSeries("one", GraphRgb{});
        one.AddPoint(s1, 100, 50); // appended to, not replaced
        for (const auto& p : points)
            one.AddPoint(s1, p.x, p.y);

        GraphModel all(2);
        std::vector<std::tuple<int, int, int>> seen;
        const int s2 = all.AddSeries("all", GraphRgb{});
        all.AddPoint(s2, 100, 50);
        // The listener is attached only after the first point, so seen holds nothing but what
        // AddPoints announces.
        all.AddListener(
            [&](int code, int slot, int index) { seen.emplace_back(code, slot, index); });
        const int last = all.AddPoints(s2, points);

        // The returned index is that of the last point, counted with the point added first: the
        // four-point case gives 5 points and index 4.
        const int count = static_cast<int>(points.size()) + 1;
        EXPECT_EQ(last, count - 1);
        EXPECT_EQ(all.GetSeries(s2)->GetPoints(), one.GetSeries(s1)->GetPoints());
        EXPECT_EQ(all.GetSeries(s2)->GetExtents(), one.GetSeries(s1)->GetExtents());
        EXPECT_EQ(seen, (std::vector<std::tuple<int, int, int>>{{kGraphPointAdded, s2, last}}));
    }
    GraphModel model(2);
    const int slot = model.AddSeries("empty", GraphRgb{});
    // An empty list and slot 1, which holds no series, both return -1 and add nothing.
    EXPECT_EQ(model.AddPoints(slot, {}), -1);
    EXPECT_EQ(model.AddPoints(1, {{0, 0}}), -1);
    EXPECT_EQ(model.GetSeries(slot)->GetPointCount(), 0);
}

TEST(GraphModelTest, ExtentsCountVisibleSeriesOfMoreThanFifteenPointsElseAllVisible) {
    GraphModel model;
    // With no series at all there are no extents.
    EXPECT_FALSE(model.GetDataExtents());
    const int line = model.AddSeries("line", GraphRgb{});
    const int few = model.AddSeries("few", GraphRgb{});
    const int hidden = model.AddSeries("hidden", GraphRgb{}, 0, 0, false);
    for (int i = 0; i < 15; ++i) {
        model.AddPoint(line, i, 20 + i);
        model.AddPoint(few, i, -500);
        model.AddPoint(hidden, i, 900);
    }
    // hidden now has 16 points but stays out of the extents because it is not visible.
    model.AddPoint(hidden, 15, 900);
    // No long series: a short report still gets its page, from every visible series.
    EXPECT_EQ(model.GetDataExtents(), (GraphExtents{0, 14, -500, 34}));
    // With 16 points, line is the only long visible series, so few's -500 drops out and the
    // extents become x 0..15, y 20..35.
    model.AddPoint(line, 15, 35);
    ASSERT_TRUE(model.GetDataExtents());
    EXPECT_EQ(*model.GetDataExtents(), (GraphExtents{0, 15, 20, 35}));

    // Extents follow edits that shrink them.
    model.ChangePoint(line, 15, 15, 21);
    // Lowering the 16th point to 21 brings maxY back to 34, from point 14 (20 + 14), so the
    // extents are recomputed and not only widened.
    EXPECT_EQ(model.GetDataExtents()->maxY, 34);
}

// Brute force: every column's lowest and highest y, and the first and last point.
std::map<int, std::pair<double, double>> ColumnSpans(const std::vector<GraphPoint>& points,
                                                     double xMin, double xMax, int width) {
    std::map<int, std::pair<double, double>> spans;
    for (const auto& p : points) {
        const int col = GraphPixelColumn(p.x, xMin, xMax, width);
        // try_emplace opens a column at the point's own y; later points in that column only widen
        // its min and max.
        auto [it, fresh] = spans.try_emplace(col, p.y, p.y);
        if (!fresh) {
            it->second.first = std::min(it->second.first, p.y);
            it->second.second = std::max(it->second.second, p.y);
        }
    }
    return spans;
}

TEST(GraphDecimationTest, KeepsEveryColumnsSpanAndTheLineEnds) {
    std::vector<GraphPoint> points;
    for (int i = 0; i < 1000; ++i)
        points.push_back({static_cast<double>(i), static_cast<double>((i * 7919) % 101) - 50});
    // The window 100..300 leaves most points outside it; they are still mapped by
    // GraphPixelColumn, and their spans must match too.
    for (const auto& [xMin, xMax] : {std::pair{0.0, 999.0}, std::pair{100.0, 300.0}}) {
        const auto kept = DecimateForDrawing(points, xMin, xMax, 17);
        EXPECT_LT(kept.size(), points.size());
        EXPECT_EQ(ColumnSpans(kept, xMin, xMax, 17), ColumnSpans(points, xMin, xMax, 17));
        EXPECT_EQ(kept.front(), points.front());
        EXPECT_EQ(kept.back(), points.back());
        // The points stay in their order, so the line is drawn the same way round.
        for (std::size_t i = 1; i < kept.size(); ++i)
            EXPECT_LT(kept[i - 1].x, kept[i].x);
    }
    // With 1000 columns over 0..999, the points come back unchanged.
    EXPECT_EQ(DecimateForDrawing(points, 0, 999, 1000), points);
}

} // namespace
} // namespace qv7
