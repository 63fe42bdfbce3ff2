#pragma once
// Building a report's graph: one line per channel in the channel's colour, coded samples
// as spikes outside the normal range, the limit lines, and the fit that the user sees
// first. The zoom state remembers the ranges of the last build, to which "Zoom -" returns.

#include "analysis/GraphModel.h"
#include "analysis/SampleRows.h"
#include "storage/SampleRecords.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv7 {

inline constexpr GraphRgb kGraphChannelColours[] = {
    {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {252, 202, 3}, {0, 255, 255}};
inline constexpr GraphRgb kGraphLimitColour{255, 0, 255};
inline constexpr GraphRgb kGraphFilteredHighColour{0, 255, 255};
inline constexpr GraphRgb kGraphWhite{255, 255, 255};
inline constexpr GraphRgb kGraphBlack{0, 0, 0};
// The hatch of the band drawn across the plot where a sample is coded.
inline constexpr GraphRgb kGraphCodedMarkColour{128, 128, 128};

// Coded samples are drawn well outside what the loggers measure, so they stand out as
// spikes: below the range on the temperature channels, above it on the humidity channel.
constexpr double kGraphCodedLow = -60.0;
constexpr double kGraphCodedHigh = 110.0;

// The value axis names the units it shows; this title is left for data without units.
inline constexpr char kGraphSecondAxisTitle[] = "Channel";
inline constexpr char kGraphHumidityUnit[] = "%";
inline constexpr char kGraphHumidityAxisUnit[] = "%RH";
inline constexpr char kGraphUnitSeparator[] = " / ";
inline constexpr char kGraphUpperLimit[] = "Upper Limit";
inline constexpr char kGraphLowerLimit[] = "Lower Limit";
inline constexpr char kGraphHighLimit[] = "High Limit";
inline constexpr char kGraphLowLimit[] = "Low Limit";
inline constexpr char kGraphStepFormat[] = "%s: %s";
inline constexpr char kGraphStep[] = "Step";

// Limit values of one channel, in the channel's unit.
struct ChannelLimits {
    std::optional<double> high;
    std::optional<double> low;
};

struct GraphBuildInput {
    SampleRowsRef rows;
    std::vector<std::string> channelNames; // of the instrument, in channel order
    int selectedChannel = -1;              // 0-based; -1 plots every channel
    std::vector<ChannelLimits> limits;     // by channel; missing entries mean no limits
    bool filtered = false;                 // a limit filter is applied
    std::string samplingInterval;          // for the step text
    bool fitToValidData = true;            // the value range leaves out coded samples
};

// Where each channel of the build went, for the legend and the tests.
struct GraphBuildResult {
    std::vector<int> channelSlots; // slot per channel, -1 when not plotted as a series
    int whiteSlot = -1;
    int blackSlot = -1;
    int highLimitSlot = -1;
    int lowLimitSlot = -1;
    GraphExtents fullRanges{0, 300, 0, 10};
    std::string stepText; // "Step: 05 min"
};

// The y value of a channel text of channel (0-based) as the graph plots it.
double GraphValue(std::string_view text, int channel);

// The value axis title: the units of the plotted channels ("\xB0C", "%RH" or both), in
// channel order; kGraphSecondAxisTitle when no plotted channel has a reading.
std::string ValueAxisTitle(const SampleRows& rows, const std::vector<int>& channels);

// Builds into a model that is empty (a fresh graph for each build).
GraphBuildResult BuildReportGraph(GraphModel& model, const GraphBuildInput& input);

// The fit commands; each does nothing without data extents.
void FitWidth(GraphModel& model);
void FitHeight(GraphModel& model);
void FitPage(GraphModel& model);
// The "Page" bounds of a value range: widened by the whole units of a tenth of each
// bound's magnitude.
double PageLowerBound(double minimum);
double PageUpperBound(double maximum);

// Converts a pixel of the panel to data: an axis whose minimum equals its maximum keeps
// its minimum.
double PixelToData(double pixel, double origin, double scale, double minimum, double maximum);

class GraphZoom {
  public:
    // What "Zoom +" did: the rows shown and the texts for the view's start and stop.
    struct Rows {
        int first = 0;
        int last = 0;
        std::string startText;
        std::string stopText;
    };

    // After a build: the full ranges and level 0.
    void Reset(const GraphExtents& fullRanges);
    // The rectangle in data co-ordinates; x bounds are rounded to rows and limited to the
    // rows there are.
    Rows ZoomIn(GraphModel& model, double x0, double x1, double y0, double y1,
                const SampleRows& rows);
    // Back to the full ranges of the last build, fitted to the page.
    void ZoomOut(GraphModel& model);

    int Level() const { return level_; }
    const GraphExtents& FullRanges() const { return full_; }
    // The rows last zoomed to, for scrolling the table; both -1 when not zoomed.
    int FirstVisibleRow() const { return level_ ? visibleFirst_ : -1; }
    int LastVisibleRow() const { return level_ ? visibleLast_ : -1; }

  private:
    GraphExtents full_{0, 300, 0, 10};
    int level_ = 0;
    int visibleFirst_ = -1;
    int visibleLast_ = -1;
};

} // namespace qv7
