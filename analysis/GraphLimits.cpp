/*
 * Keeps an upper and a lower limit text per channel in two vectors that grow independently on
 * demand, and reads them back with an empty text for any channel out of range. forGraph turns the
 * non-empty texts into numbers only while the lines are shown.
 */
#include "analysis/GraphLimits.h"

#include "analysis/LimitFilter.h"

#include <algorithm>

namespace qv7 {

namespace {

const std::string& At(const std::vector<std::string>& texts, int channel) {
    // A function-local static, so the reference returned for a missing channel stays valid after
    // the call.
    static const std::string kNone;
    return channel >= 0 && channel < static_cast<int>(texts.size()) ? texts[channel] : kNone;
}

} // namespace

const std::string& GraphLimits::upperOf(int channel) const {
    return At(upper, channel);
}

const std::string& GraphLimits::lowerOf(int channel) const {
    return At(lower, channel);
}

void GraphLimits::set(int channel, const std::string& upperText, const std::string& lowerText) {
    if (channel < 0)
        return;
    // Channel 4 needs size 5; both vectors only grow, so texts set earlier for other channels are
    // kept.
    const auto size = static_cast<std::size_t>(channel) + 1;
    if (upper.size() < size)
        upper.resize(size);
    if (lower.size() < size)
        lower.resize(size);
    upper[channel] = upperText;
    lower[channel] = lowerText;
}

bool GraphLimits::anySet() const {
    auto set = [](const std::string& t) { return !t.empty(); };
    return std::any_of(upper.begin(), upper.end(), set) ||
           std::any_of(lower.begin(), lower.end(), set);
}

std::vector<ChannelLimits> GraphLimits::forGraph() const {
    std::vector<ChannelLimits> limits;
    if (!shown)
        return limits;
    // The longer vector fixes the count, so a channel set in only one list still gets an entry
    // with its other side left untouched.
    limits.resize(std::max(upper.size(), lower.size()));
    for (std::size_t c = 0; c < limits.size(); ++c) {
        const int channel = static_cast<int>(c);
        if (!upperOf(channel).empty())
            limits[c].high = FilterValue(upperOf(channel));
        if (!lowerOf(channel).empty())
            limits[c].low = FilterValue(lowerOf(channel));
    }
    return limits;
}

} // namespace qv7
