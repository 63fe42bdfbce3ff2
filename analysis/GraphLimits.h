#pragma once
// The graph's limit lines ("Set Limit", "View Limit"): an upper and a lower limit text
// per channel, empty for no line, and whether the lines are shown.

#include "analysis/GraphBuilder.h"

#include <string>
#include <vector>

namespace qv7 {

struct GraphLimits {
    std::vector<std::string> upper; // by channel
    std::vector<std::string> lower;
    bool shown = false;

    const std::string& upperOf(int channel) const;
    const std::string& lowerOf(int channel) const;
    void set(int channel, const std::string& upperText, const std::string& lowerText);
    // Some channel has a limit to draw.
    bool anySet() const;
    // What the graph draws: the set limits as numbers while shown, none otherwise.
    std::vector<ChannelLimits> forGraph() const;
};

} // namespace qv7
