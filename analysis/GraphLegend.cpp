/*
 * Builds the legend lines in a fixed order: heading, one line per channel, both limit entries, the
 * coded-sample band when there is one, then the location and the compliance banner for flagged
 * data.
 */
#include "analysis/GraphLegend.h"

#include "analysis/GraphBuilder.h"

#include <cstdio>

namespace qv7 {

namespace {

template <typename... Args> std::string Format(const char* format, Args... args) {
    // The first call only measures. The second writes size plus one bytes, the terminator landing
    // in the slot std::string keeps after its last character. A negative size gives an empty text.
    const int size = std::snprintf(nullptr, 0, format, args...);
    std::string out(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    std::snprintf(out.data(), out.size() + 1, format, args...);
    return out;
}

} // namespace

std::vector<GraphLegendLine> GraphLegendLines(const GraphLegendInput& input) {
    std::vector<GraphLegendLine> lines;
    lines.push_back({kLegendHeading, std::nullopt});
    for (std::size_t ch = 0; ch < input.channelNames.size(); ++ch)
        lines.push_back(
            {Format(kLegendChannelFormat, static_cast<int>(ch + 1), input.channelNames[ch].c_str()),
             kGraphChannelColours[ch % 5]});
    // Both limit entries are always listed, also when the graph draws no limit line.
    lines.push_back({input.filtered ? kGraphHighLimit : kGraphUpperLimit,
                     input.filtered ? kGraphFilteredHighColour : kGraphLimitColour});
    lines.push_back({input.filtered ? kGraphLowLimit : kGraphLowerLimit, kGraphLimitColour});
    if (input.codedSamples)
        lines.push_back({kLegendCodedSamples, kGraphCodedMarkColour, true});
    const auto& c = input.compliance;
    if (c.carriesFlags) {
        // The location and banner lines carry no swatch.
        lines.push_back({std::string(kLegendLocation) + " " + c.location, std::nullopt});
        lines.push_back({Format(c.compliant ? kLegendCompliant : kLegendNotCompliant,
                                c.userCode.c_str(), c.serialNumber.c_str()),
                         std::nullopt});
    }
    return lines;
}

} // namespace qv7
