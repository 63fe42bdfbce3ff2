#pragma once
// The limit filter: how long, and in how many separate stretches, a channel of the shown
// report stayed above a high limit, below a low limit or inside a window, and the rows
// that did, grouped into intervals behind separator rows. One pass over the samples, so
// a history of hundreds of thousands of samples filters at once.

#include "analysis/SampleRows.h"
#include "storage/SampleRecords.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qv7 {

// The filter of one channel, thresholds as the user typed them.
struct CDataFilter {
    bool window = false;
    bool high = false;
    bool low = false;
    std::string highThreshold; // empty unless high or window is selected
    std::string lowThreshold;  // empty unless low or window is selected
};

// One interval: its samples and the date, a blank and the time of its first.
struct CDataOutLimit {
    int count = 0;
    std::string start;
};

struct CFilterResult {
    int samplesOverHigh = 0;
    int intervalsOverHigh = 0;
    int samplesUnderLow = 0;
    int intervalsUnderLow = 0;
    int samplesInsideWindow = 0;
    int intervalsInsideWindow = 0;
    // Durations are "%d %s" of the interval's time and the report's sampling unit.
    std::string longestOverHigh, longestOverHighStart;
    std::string longestUnderLow, longestUnderLowStart;
    std::string longestInsideWindow, longestInsideWindowStart;
    std::string shortestOverHigh, shortestOverHighStart;
    std::string shortestUnderLow, shortestUnderLowStart;
    std::string shortestInsideWindow, shortestInsideWindowStart;
    std::string totalOverHigh, totalUnderLow, totalInsideWindow;
};

// Filter channels: 0 temperature (or the first probe), 1 humidity (or the second probe),
// 2 the external temperature of the three-channel layout.
inline constexpr int kFilterChannels = 3;
inline constexpr int kThreeChannelLayout = 3;

// What "Filter setup..." leaves: the two groups and the channel filters they fill.
struct LimitFilterSetup {
    std::array<CDataFilter, kFilterChannels> filters;
    bool temperatureEnabled = false;
    bool humidityEnabled = false;
    // Three-channel layout: 0 internal, 1 external; -1 until first chosen, taken as 0.
    int temperatureChannel = -1;
    bool configured = false; // the setup was confirmed once

    bool externalTemperature(int layoutType) const {
        return layoutType == kThreeChannelLayout && temperatureChannel == 1;
    }
    // The channel the temperature group filters: 0, or 2 for the external probe.
    int temperatureFilterChannel(int layoutType) const {
        return externalTemperature(layoutType) ? 2 : 0;
    }
    bool anyEnabled() const { return temperatureEnabled || humidityEnabled; }
    bool bothEnabled() const { return temperatureEnabled && humidityEnabled; }
};

// The date, time and channel texts of a separator row.
inline constexpr char kFilterSeparatorText[] = "----------";

enum class FilterKind { None, SingleChannel, TemperatureAndHumidity };

struct LimitFilterRun {
    FilterKind kind = FilterKind::None;
    int channel = -1;   // the channel of a single-channel filter
    CDataFilter filter; // what the single-channel filter selected
    CFilterResult result;
    // Per interval one separator row and the interval's samples; a sample that meets two
    // selected conditions is there once for each.
    std::vector<CDataItem> rows;
};

// The number a threshold or a channel text stands for: its leading decimal number; a text
// with no number (a coded sample) reads as 0.
double FilterValue(std::string_view text);

// The channel's text of a row (0-based channel); empty past the third.
const std::string& FilterChannelText(const CDataItem& row, int channel);

// "Filter Apply": the single-channel filter of the one enabled group, or the window
// filter on temperature and humidity together when both are enabled.
LimitFilterRun RunLimitFilter(const SampleRows& rows, const std::string& samplingInterval,
                              int layoutType, const LimitFilterSetup& setup);

} // namespace qv7
