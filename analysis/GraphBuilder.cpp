/*
 * Builds the report graph into a GraphModel. BuildReportGraph adds one series per plotted channel,
 * a white slot, a black slot when every channel is shown, and the limit series. It then fills the
 * points, titles the value axis from the units found in the sample texts, pads the y range by a
 * tenth of its span and fits the page. The fit functions reset the axis ranges from the model's
 * data extents. GraphZoom keeps the ranges handed to Reset and the rows last zoomed to; ZoomOut
 * restores those ranges and then fits the page. A channel's text is read from column channel + 2
 * of the rows.
 */
#include "analysis/GraphBuilder.h"

#include "analysis/LoadStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv7 {

namespace {

// Also true when there are no rows. Such a channel keeps its series slot but gets no points.
bool AllCoded(const SampleRows& rows, int channel) {
    std::string buffer;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (!IsCodedText(rows.text(r, channel + 2, buffer)))
            return false;
    return true;
}

std::string RowStamp(const CDataItem& row) {
    return row.date + " " + row.time;
}

} // namespace

// For each channel, the first uncoded row decides, and its unit is whatever follows the last
// blank. Without a blank, or with a trailing blank, the channel adds no unit. Repeated units are
// listed once, so "21.5 X" on two channels and "45.0 %" on another give "X / %RH".
std::string ValueAxisTitle(const SampleRows& rows, const std::vector<int>& channels) {
    std::vector<std::string> units;
    std::string buffer;
    for (const int ch : channels) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::string_view text = rows.text(r, ch + 2, buffer);
            if (IsCodedText(text))
                continue;
            const auto blank = text.rfind(' ');
            if (blank == std::string_view::npos || blank + 1 == text.size())
                break;
            std::string unit(text.substr(blank + 1));
            if (unit == kGraphHumidityUnit)
                unit = kGraphHumidityAxisUnit;
            if (std::find(units.begin(), units.end(), unit) == units.end())
                units.push_back(unit);
            break;
        }
    }
    if (units.empty())
        return kGraphSecondAxisTitle;
    std::string title = units.front();
    for (std::size_t i = 1; i < units.size(); ++i)
        title += kGraphUnitSeparator + units[i];
    return title;
}

double GraphValue(std::string_view text, int channel) {
    // Channel 1 spikes high and every other channel spikes low. A text that ValueInTenths cannot
    // read plots at 0; 215 tenths plots at 21.5.
    if (IsCodedText(text))
        return channel == 1 ? kGraphCodedHigh : kGraphCodedLow;
    const auto tenths = ValueInTenths(text);
    return tenths ? static_cast<double>(*tenths) / 10.0 : 0.0;
}

GraphBuildResult BuildReportGraph(GraphModel& model, const GraphBuildInput& input) {
    GraphBuildResult result;
    // Without rows, the build runs over this empty table and adds series that have no points.
    static const SampleRows kNoRows;
    const auto& rows = input.rows ? *input.rows : kNoRows;
    const int channels = static_cast<int>(input.channelNames.size());

    model.SetAxisRanges(0, 300, 0, 10, false);
    model.XAxis().title = " ";
    model.SetFitToValidData(input.fitToValidData);
    model.SetDisplayFlags(model.GetDisplayFlags() & ~kGraphPointMarks);

    result.channelSlots.assign(channels, -1);
    // An out-of-range selectedChannel leaves this false, so every channel is plotted.
    const bool one = input.selectedChannel >= 0 && input.selectedChannel < channels;
    for (int ch = 0; ch < channels; ++ch) {
        if (one && ch != input.selectedChannel)
            continue;
        result.channelSlots[ch] =
            model.AddSeries(input.channelNames[ch], kGraphChannelColours[ch % 5]);
    }
    result.whiteSlot = model.AddSeries("", kGraphWhite);
    if (!one)
        result.blackSlot = model.AddSeries("", kGraphBlack);

    ChannelLimits limits;
    // Limit lines are drawn only when a single channel is shown. With every channel shown, limits
    // stays empty.
    if (one && input.selectedChannel < static_cast<int>(input.limits.size()))
        limits = input.limits[input.selectedChannel];
    if (limits.high)
        result.highLimitSlot =
            model.AddSeries(input.filtered ? kGraphHighLimit : kGraphUpperLimit,
                            input.filtered ? kGraphFilteredHighColour : kGraphLimitColour);
    if (limits.low)
        result.lowLimitSlot =
            model.AddSeries(input.filtered ? kGraphLowLimit : kGraphLowerLimit, kGraphLimitColour);

    std::vector<GraphPoint> points;
    std::vector<bool> coded;
    points.reserve(rows.size());
    std::string text;
    std::vector<int> plotted;
    for (int ch = 0; ch < channels; ++ch) {
        const int slot = result.channelSlots[ch];
        // Unselected channels and channels with only coded samples add no points and are left out
        // of the axis title.
        if (slot < 0 || AllCoded(rows, ch))
            continue;
        plotted.push_back(ch);
        points.clear();
        coded.assign(rows.size(), false);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::string_view value = rows.text(r, ch + 2, text);
            coded[r] = IsCodedText(value);
            // x is the row index, so the x axis counts rows, not time.
            points.push_back({static_cast<double>(r), GraphValue(value, ch)});
        }
        model.AddPoints(slot, points, coded);
    }
    model.YAxis().title = ValueAxisTitle(rows, plotted);
    const auto addLimit = [&](int slot, double value) {
        points.clear();
        for (std::size_t r = 0; r < rows.size(); ++r)
            points.push_back({static_cast<double>(r), value});
        model.AddPoints(slot, points);
    };
    if (limits.high)
        addLimit(result.highLimitSlot, *limits.high);
    if (limits.low)
        addLimit(result.lowLimitSlot, *limits.low);

    // Pads by a tenth of the span: y from 20 to 30 becomes 19 to 31. For a flat line at 25, d
    // becomes 25, giving 22.5 to 27.5. An all-zero line gets no padding. FitPage below replaces
    // these model ranges; fullRanges keeps them.
    if (const auto e = model.GetDataExtents()) {
        double d = e->maxY - e->minY;
        if (d == 0)
            d = e->maxY;
        d = std::fabs(d);
        result.fullRanges = GraphExtents{e->minX, e->maxX, e->minY - 0.1 * d, e->maxY + 0.1 * d};
        model.SetAxisRanges(result.fullRanges.minX, result.fullRanges.maxX, result.fullRanges.minY,
                            result.fullRanges.maxY);
    }
    char step[128];
    // snprintf cuts the text at 127 characters.
    std::snprintf(step, sizeof step, kGraphStepFormat, kGraphStep, input.samplingInterval.c_str());
    result.stepText = step;

    FitPage(model);
    return result;
}

void FitWidth(GraphModel& model) {
    const auto e = model.GetDataExtents();
    if (!e)
        return;
    const auto r = model.GetAxisRanges();
    model.SetAxisRanges(e->minX, e->maxX, r.minY, r.maxY);
}

void FitHeight(GraphModel& model) {
    const auto e = model.GetDataExtents();
    if (!e)
        return;
    const auto r = model.GetAxisRanges();
    model.SetAxisRanges(r.minX, r.maxX, e->minY, e->maxY);
}

// Widens by whole tenths of the magnitude: -25 gives -27, 7 stays 7, and 0 gives -0.1 so the axis
// keeps a span.
double PageLowerBound(double minimum) {
    if (minimum == 0)
        return -0.1;
    return minimum - std::trunc(std::fabs(minimum) / 10.0);
}

// 103.4 gives 113.4, 5 stays 5, and 0 gives 0.1.
double PageUpperBound(double maximum) {
    if (maximum == 0)
        return 0.1;
    return maximum + std::trunc(std::fabs(maximum) / 10.0);
}

void FitPage(GraphModel& model) {
    const auto e = model.GetDataExtents();
    if (!e)
        return;
    model.SetAxisRanges(e->minX, e->maxX, PageLowerBound(e->minY), PageUpperBound(e->maxY));
}

double PixelToData(double pixel, double origin, double scale, double minimum, double maximum) {
    if (minimum == maximum)
        return minimum;
    return (pixel - origin) * scale + minimum;
}

void GraphZoom::Reset(const GraphExtents& fullRanges) {
    full_ = fullRanges;
    level_ = 0;
    visibleFirst_ = visibleLast_ = -1;
}

GraphZoom::Rows GraphZoom::ZoomIn(GraphModel& model, double x0, double x1, double y0, double y1,
                                  const SampleRows& rows) {
    // The rectangle may be dragged in any direction.
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    // Rounded as "%0.0f" prints: to the nearest row, a tie to the even one.
    const auto toRow = [&rows](double x) {
        // NaN and negative values both fall to row 0, and values past the end are clamped to the
        // last row. 3.5 gives row 4, and 2.5 gives row 2.
        double row = std::nearbyint(x);
        if (!(row >= 0))
            row = 0;
        const double last = rows.empty() ? 0 : static_cast<double>(rows.size() - 1);
        return static_cast<int>(std::min(row, last));
    };
    Rows out;
    out.first = toRow(x0);
    out.last = toRow(x1);
    if (!rows.empty()) {
        out.startText = RowStamp(rows[out.first]);
        out.stopText = RowStamp(rows[out.last]);
    }
    // A rectangle narrower than a row would leave an empty axis.
    const double maxX = out.last > out.first ? out.last : out.first + 1;
    model.SetAxisRanges(out.first, maxX, y0, y1 > y0 ? y1 : y0 + 1);
    visibleFirst_ = out.first;
    visibleLast_ = out.last;
    // Each zoom-in raises the level, and the visible-row getters report rows only while the level
    // is non-zero.
    ++level_;
    return out;
}

void GraphZoom::ZoomOut(GraphModel& model) {
    level_ = 0;
    visibleFirst_ = visibleLast_ = -1;
    // FitPage then overrides these ranges whenever the model has data extents, so the stored
    // ranges stay on screen only for a model without data.
    model.SetAxisRanges(full_.minX, full_.maxX, full_.minY, full_.maxY);
    FitPage(model);
}

} // namespace qv7
