#pragma once
// The rows of the channel list: one per channel with its statistics, and in graph mode a
// last row that tells the shown data hold overrun events. Texts only; the window puts
// them in its list.

#include "analysis/ReportSummary.h"

#include <array>
#include <string>
#include <vector>

namespace qv7 {

class COverrunSummary;

inline constexpr char kOverrunEventRowText[] = "OVERRUN EVENT";
// What the list shows for a statistic the report could not give.
inline constexpr char kChannelErrorText[] = "_err";

inline constexpr int kChannelListColumnCount = 8;
using ChannelListRow = std::array<std::string, kChannelListColumnCount>;

// Columns: number from 1, name, sampling interval, maximum, minimum, average, sensor,
// parameter. One row per name; the summary may hold fewer channels (a report that was
// not loaded), whose statistics then read "_err".
std::vector<ChannelListRow> ChannelListRows(const std::vector<std::string>& channelNames,
                                            const ReportSummary& summary, bool graphMode,
                                            const COverrunSummary& overruns);

// Whether a row of the list is the overrun row rather than a channel.
bool IsOverrunEventRow(const ChannelListRow& row);

// The channel selected after a click on list row clickedRow: a second click on the
// selected channel deselects it (-1); the overrun row and rows past the channels leave
// the selection as it was.
int ChannelAfterClick(int selectedChannel, int clickedRow, int channelCount);

} // namespace qv7
