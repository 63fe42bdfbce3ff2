/*
 * Builds the channel list's text rows from the channel names and the report summary, and appends
 * the overrun row in graph mode. ChannelAfterClick maps clicks on the list to the selected channel
 * index.
 */
#include "analysis/ChannelListRows.h"

#include "common/WorkspaceNames.h"
#include "common/Format.h"
#include "storage/SampleRecords.h"

#include <algorithm>

namespace qv7 {

namespace {
// The "*" that marks a statistic out of the alarm limits is not shown in the list.
std::string WithoutStars(std::string text) {
    // For example, "25.3*" becomes "25.3".
    text.erase(std::remove(text.begin(), text.end(), '*'), text.end());
    return text;
}
} // namespace

std::vector<ChannelListRow> ChannelListRows(const std::vector<std::string>& channelNames,
                                            const ReportSummary& summary, bool graphMode,
                                            const COverrunSummary& overruns) {
    std::vector<ChannelListRow> rows;
    rows.reserve(channelNames.size() + 1);
    for (std::size_t i = 0; i < channelNames.size(); ++i) {
        const ChannelSummary none{};
        // A channel beyond the summary reads an empty ChannelSummary. Its fields can still be
        // read, and the checks below replace them with the error text.
        const ChannelSummary& channel = i < summary.channels.size() ? summary.channels[i] : none;
        ChannelListRow row;
        row[0] = FormatText("%d", static_cast<int>(i) + 1);
        row[1] = channelNames[i];
        row[2] = summary.samplingInterval;
        row[3] = WithoutStars(channel.maximum);
        row[4] = WithoutStars(channel.minimum);
        row[5] = WithoutStars(channel.average);
        // A missing statistic must not read as a value.
        if (channel.maximum == names::kMinusInfinity || i >= summary.channels.size())
            row[3] = kChannelErrorText;
        if (channel.minimum == names::kPlusInfinity || i >= summary.channels.size())
            row[4] = kChannelErrorText;
        // Maximum and minimum are compared with the infinity texts; the average is checked only
        // for emptiness.
        if (channel.average.empty())
            row[5] = kChannelErrorText;
        row[6] = channel.sensor;
        row[7] = summary.parameter;
        rows.push_back(std::move(row));
    }
    if (graphMode && !overruns.lines.empty()) {
        // The overrun row leaves column 0 empty. That is how IsOverrunEventRow tells it from a
        // channel row, whose number is never empty.
        ChannelListRow row;
        row[1] = kOverrunEventRowText;
        rows.push_back(std::move(row));
    }
    return rows;
}

bool IsOverrunEventRow(const ChannelListRow& row) {
    return row[0].empty() && row[1] == kOverrunEventRowText;
}

int ChannelAfterClick(int selectedChannel, int clickedRow, int channelCount) {
    if (clickedRow < 0 || clickedRow >= channelCount)
        return selectedChannel;
    // With channel 2 selected, clicking row 2 gives -1 and clicking row 0 gives 0.
    return clickedRow == selectedChannel ? -1 : clickedRow;
}

} // namespace qv7
