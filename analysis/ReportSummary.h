#pragma once
// What the channel list, the graph, the exports and the printed summary page show of the
// loaded report: its span, its sampling interval and each channel's statistics.

#include <string>
#include <vector>

namespace qv7 {

struct ChannelSummary {
    std::string maximum; // channel text of the largest value, unit included; "---- --" when none
    std::string minimum; // likewise the smallest
    std::string average; // "%.2f", a blank and the unit; "---- --" when no value
    std::string unit;
    std::string sensor; // probe description
};

struct ReportSummary {
    std::string start; // time stamp of the first sample
    std::string stop;  // time stamp of the last sample
    // "%s %s": two digits and "hour", "min" or "sec"; empty with fewer than two samples.
    std::string samplingInterval;
    int sampleCount = 0;
    std::vector<ChannelSummary> channels;
    std::string parameter; // shown on every row of the channel list

    void Clear() { *this = ReportSummary{}; }
};

} // namespace qv7
