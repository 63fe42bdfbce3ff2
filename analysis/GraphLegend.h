#pragma once
// What the legend area of the graph says: the channels with their colours, the limit
// entries and, for data that carry the compliance flags, the location and the EN12830
// banner. Kept as data so the window, the copy to the clipboard and the printed graph say
// the same thing.

#include "analysis/GraphSeries.h"

#include <optional>
#include <string>
#include <vector>

namespace qv7 {

inline constexpr char kLegendHeading[] = "Legend";
inline constexpr char kLegendChannelFormat[] = "CH%d: %s";
inline constexpr char kLegendLocation[] = "LOCATION:";
inline constexpr char kLegendCodedSamples[] = "Sensor error / out of range";
inline constexpr char kLegendCompliant[] =
    "*** Quorvana7@ DataFile compliant to EN12830 UserID: %s SN: %s ***";
inline constexpr char kLegendNotCompliant[] =
    "*** Quorvana7@ DataFile NOT COMPLIANT to EN12830 UserID: %s SN: %s ***";
// The legend is drawn in this face, or the nearest serif face installed.
inline constexpr char kLegendFontFamily[] = "Times New Roman";

struct GraphCompliance {
    bool carriesFlags = false; // the data name a registered instrument
    bool compliant = false;
    std::string location;
    std::string userCode;
    std::string serialNumber;
};

struct GraphLegendInput {
    std::vector<std::string> channelNames;
    bool filtered = false;
    bool codedSamples = false; // the graph marks samples that are no readings
    GraphCompliance compliance;
};

struct GraphLegendLine {
    std::string text; // Windows-1252
    std::optional<GraphRgb> swatch;
    bool hatched = false; // the swatch of the coded samples' band
};

std::vector<GraphLegendLine> GraphLegendLines(const GraphLegendInput& input);

} // namespace qv7
