#pragma once
// The per-channel statistics computed while a report loads: maximum, minimum and average
// over the whole report. Coded readings ("_err", "_ofl", "_und") and channels that were
// not recorded never enter a statistic.
//
// Readings are tenths of a unit, so the sum is kept in whole tenths: it stays exact over
// any report a history file can hold, where a running sum in single precision would lose
// the tenths once it passed about a million.

#include "analysis/ReportSummary.h"
#include "common/WorkspaceNames.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv7 {

// Whether a channel text holds one of the logger's error codes.
bool HasErrorCode(std::string_view text);
// Whether a channel text is coded: an error code or a channel not recorded.
bool IsCodedText(std::string_view text);

// The leading decimal number of a channel text ("23.5 °C" gives 235), in tenths; a
// further decimal rounds half away from zero. nullopt when the text starts with no number.
std::optional<std::int64_t> ValueInTenths(std::string_view text);

// What the statistics take of a channel text: whether it is coded and, when it is not,
// its number in tenths (nullopt when it starts with no number).
struct ChannelReading {
    bool coded = false;
    std::optional<std::int64_t> tenths;
};
ChannelReading ReadingOf(std::string_view text);

// The unit of a channel text: what follows its first blank, trimmed.
std::string UnitOfText(std::string_view text);

// The unit a channel of a layout shows when none of its texts says one.
std::string LayoutUnit(int instrumentKind, int channel);

// sumTenths / count as "%.2f" would print the exact quotient (a tie goes to the even
// hundredth). count must be above 0.
std::string FormatAverage(std::int64_t sumTenths, std::int64_t count);

// The sampling interval text of the time between the first two samples: two digits and
// "hour" when the hours are not zero, else the minutes and "min", else the seconds and
// "sec". Empty when the time is not positive.
std::string SamplingIntervalText(std::int64_t seconds);

class ChannelStatistics {
  public:
    // Returns whether the text is coded.
    bool accumulate(std::string_view text);
    // The same with the text's reading already known (a loaded row knows it without
    // parsing the text again).
    bool accumulate(std::string_view text, const ChannelReading& reading);
    // The channel's maximum, minimum, average and unit. fallbackUnit is the layout's unit,
    // used only when no text of the channel was valid.
    ChannelSummary finish(const std::string& fallbackUnit) const;

    std::int64_t validCount() const { return count_; }

  private:
    // A maximum still at minus infinity after loading means the channel had no value.
    std::string maximumText_ = names::kMinusInfinity;
    std::string minimumText_ = names::kPlusInfinity;
    std::int64_t maximum_ = 0;
    std::int64_t minimum_ = 0;
    std::int64_t sumTenths_ = 0;
    std::int64_t count_ = 0;
    std::string unit_; // of the first valid text
};

} // namespace qv7
