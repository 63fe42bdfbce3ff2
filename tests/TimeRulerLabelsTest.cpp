/*
 * Tests TimeRulerLabels for rows at a fixed interval, measured at 7 pixels per character with a
 * 12-pixel gap. Every label must lie inside the pixel width and the x range. Labels must be in
 * order without overlap, at least two where two fit. Where a case asks, each label must sit on a
 * time of day that is a multiple of its round value.
 */
#include "analysis/TimeRulerLabels.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace qv7 {
namespace {

// count rows every interval seconds from the given day and time of March 2026.
std::vector<CDataItem> RowsFrom(int day, int hour, int minute, int second, int interval,
                                int count) {
    std::vector<CDataItem> rows(static_cast<std::size_t>(count));
    // t is the number of seconds since the start of day 1. For example, day 12 at 12:19:00 gives
    // (11*24+12)*3600+19*60 = 994740, and 994740/86400 = 11, so the date shows day 12.
    long t = ((day - 1) * 24L + hour) * 3600 + minute * 60 + second;
    for (auto& row : rows) {
        char date[32];
        char time[32];
        std::snprintf(date, sizeof date, "2026/03/%02ld", 1 + t / 86400);
        std::snprintf(time, sizeof time, "%02ld:%02ld:%02ld", t / 3600 % 24, t / 60 % 60, t % 60);
        row.date = date;
        row.time = time;
        t += interval;
    }
    return rows;
}

// A fixed width per character lets the test work out what fits: a label of 19 characters takes 133
// pixels.
double SevenPixelsPerCharacter(const std::string& text) {
    return 7.0 * static_cast<double>(text.size());
}

// Fields that are missing stay 0.
int SecondsOfDay(const std::string& time) {
    int h = 0, m = 0, s = 0;
    std::sscanf(time.c_str(), "%d:%d:%d", &h, &m, &s);
    return h * 3600 + m * 60 + s;
}

TEST(TimeRulerLabels, NeverOverlapAndSitOnRoundTimes) {
    struct Case {
        const char* what;
        std::vector<CDataItem> rows;
        double minX, maxX;
        int width;
        GraphTimeFormat format;
        int roundTo; // seconds every label's time is a multiple of; 0: not asked
    };
    const Case cases[] = {
        {"one-minute samples from an odd minute", RowsFrom(12, 12, 19, 0, 60, 51), 0, 50, 700,
         GraphTimeFormat::DateTime, 300},
        {"the same in a narrow window", RowsFrom(12, 12, 19, 0, 60, 51), 0, 50, 200,
         GraphTimeFormat::DateTime, 300},
        {"five-minute samples over a week", RowsFrom(1, 0, 0, 0, 300, 2016), 0, 2015, 1000,
         GraphTimeFormat::DateTime, 86400},
        {"five-minute samples off the hour", RowsFrom(1, 0, 3, 0, 300, 2016), 0, 2015, 1000,
         GraphTimeFormat::DateTime, 0},
        {"seconds, time only", RowsFrom(3, 8, 0, 7, 1, 600), 0, 599, 900, GraphTimeFormat::TimeOnly,
         30},
        {"zoomed into the middle", RowsFrom(1, 0, 0, 0, 60, 1440), 600.4, 700.7, 800,
         GraphTimeFormat::DateTime, 600},
        {"a single row", RowsFrom(1, 0, 0, 0, 60, 1), 0, 1, 800, GraphTimeFormat::DateTime, 0},
        {"samples on odd seconds only", RowsFrom(1, 10, 0, 7, 3600, 24), 0, 23, 600,
         GraphTimeFormat::DateTime, 0},
    };
    // The gap is the least number of pixels between one label's end and the next label's start.
    const double gap = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto labels = TimeRulerLabels(c.rows, c.minX, c.maxX, c.width, c.format,
                                            SevenPixelsPerCharacter, gap);
        // As many labels as fit, at least two where two fit.
        const double widest = SevenPixelsPerCharacter(GraphTimeLabel(c.rows, 0, c.format));
        // Two copies of the first row's label plus the gap must fit for two labels to be required;
        // otherwise exactly one is expected, as for the single row.
        if (c.rows.size() > 1 && c.width >= 2 * widest + gap) {
            EXPECT_GE(labels.size(), 2u);
        } else {
            EXPECT_EQ(labels.size(), 1u);
        }
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const RulerLabel& l = labels[i];
            EXPECT_GE(l.left, 0);
            EXPECT_LE(l.left + l.width, c.width);
            EXPECT_GE(l.x, c.minX);
            EXPECT_LE(l.x, c.maxX);
            if (i > 0) {
                EXPECT_GE(l.left, labels[i - 1].left + labels[i - 1].width + gap) << l.text;
            }
            // l.x is a row position, truncated to pick its row, so 600.4 picks row 600.
            const auto& row = c.rows[static_cast<std::size_t>(l.x)];
            if (c.roundTo) {
                // For example, a roundTo of 300 means each label's time of day is a whole five
                // minutes.
                EXPECT_EQ(SecondsOfDay(row.time) % c.roundTo, 0) << l.text;
            }
        }
    }
}

} // namespace
} // namespace qv7
