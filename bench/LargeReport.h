#pragma once
// The report the drawing and view benchmarks share: 240,000 one-minute samples on two
// channels, a temperature and a humidity with an overflow now and then.

#include "analysis/SampleRows.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace qv7::bench {

constexpr int kSamples = 240000;

inline SampleRows LargeReport() {
    SampleRows rows;
    CDataItem row;
    char text[32];
    for (int i = 0; i < kSamples; ++i) {
        const int s = i * 60;
        std::snprintf(text, sizeof text, "2026/%02d/%02d", 1 + i / 40000, 1 + (i / 1440) % 28);
        row.date = text;
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", (s / 3600) % 24, (s / 60) % 60, s % 60);
        row.time = text;
        std::snprintf(text, sizeof text,
                      "%.1f \xB0"
                      "C",
                      4.0 + 3.0 * std::sin(i / 500.0) + (i % 7) * 0.1);
        row.channel1 = text;
        std::snprintf(text, sizeof text, "%.1f %%", 55.0 + 20.0 * std::cos(i / 900.0));
        row.channel2 = i % 50000 == 0 ? "_ofl" : text;
        rows.push_back(row);
    }
    return rows;
}

} // namespace qv7::bench
