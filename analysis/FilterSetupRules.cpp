/*
 * Implements the setup dialog's OK and the threshold edit's checks on each keystroke.
 * ConfirmFilterSetup first brings both groups into the shape the dialog forces, then checks window
 * order, and only after that writes the enabled flags, the three-channel choice and the filters
 * built by FilterOfEntry into the setup. CheckNumberEntry judges one state of the edit. TypeNumber
 * replays a whole string through it one character at a time, carrying forward the maximum length
 * each step sets. LimitsInOrder is the limit dialog's own check and shares no state with the rest.
 */
#include "analysis/FilterSetupRules.h"

namespace qv7 {

namespace {

// Any character outside this set turns the whole entry into InvalidCharacter, whatever its
// position.
bool AllowedInNumber(char c) {
    return c == ' ' || c == '-' || (c >= '0' && c <= '9') || c == '.' || c == 'E' || c == '*';
}

// Disabled entries and entries that are not windows always pass. A window passes only when its
// high value is strictly above its low value, so equal values are refused.
bool WindowInOrder(const FilterGroupEntry& entry) {
    return !entry.enabled || !entry.window ||
           FilterValue(entry.highText) > FilterValue(entry.lowText);
}

// Taken by value, so the caller's entry is unchanged. Clearing high and low leaves window as the
// only reason FilterOfEntry stores both thresholds.
FilterGroupEntry ForcedToWindow(FilterGroupEntry entry) {
    entry.high = false;
    entry.low = false;
    entry.window = true;
    return entry;
}

} // namespace

CDataFilter FilterOfEntry(const FilterGroupEntry& entry) {
    CDataFilter filter;
    filter.window = entry.window;
    filter.high = entry.high;
    filter.low = entry.low;
    // A window stores both texts. A high-only entry stores just highThreshold and leaves
    // lowThreshold as the default CDataFilter holds.
    if (entry.high || entry.window)
        filter.highThreshold = entry.highText;
    if (entry.low || entry.window)
        filter.lowThreshold = entry.lowText;
    return filter;
}

bool ConfirmFilterSetup(LimitFilterSetup& setup, const FilterGroupEntry& temperature,
                        const FilterGroupEntry& humidity, int layoutType, int temperatureChannel) {
    // Set before the order check, so a refused OK still marks the setup configured, while the
    // early return below leaves the filters untouched.
    setup.configured = true;
    const bool both = temperature.enabled && humidity.enabled;
    const FilterGroupEntry t = both ? ForcedToWindow(temperature) : temperature;
    const FilterGroupEntry h = both ? ForcedToWindow(humidity) : humidity;
    if (!WindowInOrder(t) || !WindowInOrder(h))
        return false;
    setup.temperatureEnabled = t.enabled;
    setup.humidityEnabled = h.enabled;
    // Other layouts keep the stored channel. Any value other than 1 selects channel 0.
    if (layoutType == kThreeChannelLayout)
        setup.temperatureChannel = temperatureChannel == 1 ? 1 : 0;
    setup.filters[setup.temperatureFilterChannel(layoutType)] = FilterOfEntry(t);
    // Humidity always goes to slot 1, while temperature goes to the slot the layout picks.
    setup.filters[1] = FilterOfEntry(h);
    return true;
}

NumberEntry CheckNumberEntry(std::string_view text) {
    NumberEntry entry;
    entry.text = std::string(text);
    for (const char c : text)
        if (!AllowedInNumber(c)) {
            entry.verdict = NumberEntry::Verdict::InvalidCharacter;
            return entry;
        }
    const auto separator = text.find_first_of(".,");
    // The index of the first separator, or -1 when the text has none.
    const int at = separator == std::string_view::npos ? -1 : static_cast<int>(separator);
    const bool negative = !text.empty() && text.front() == '-';
    // Drops the last character, so the edit falls back to the text it held before this keystroke.
    auto tooMany = [&entry] {
        entry.verdict = NumberEntry::Verdict::TooManyDigits;
        entry.text.pop_back();
    };
    // Room for three whole digits and one decimal, and the sign.
    switch (text.size()) {
    // Three characters without a sign: "12." allows 4 (one decimal), "1.2" caps at 3, "123" allows
    // 4 so that a separator can follow.
    case 3:
        if (!negative)
            entry.maxLength = at == 2 ? 4 : at == 1 ? 3 : at < 0 ? 4 : -1;
        break;
    case 4:
        if (!negative) {
            if (at == 3)
                entry.maxLength = 5;
            else if (at == 2)
                entry.maxLength = 4;
            else if (at < 0)
                tooMany();
        } else {
            entry.maxLength = at == 3 ? 5 : at == 2 ? 4 : at < 0 ? 5 : -1;
        }
        break;
    case 5:
        if (!negative)
            entry.maxLength = 5;
        else if (at == 4)
            entry.maxLength = 6;
        else if (at == 3)
            entry.maxLength = 5;
        else if (at < 0)
            tooMany();
        break;
    case 6:
        if (negative)
            entry.maxLength = 6;
        break;
    default:
        break;
    }
    return entry;
}

// For example, "1234": at "123" the maximum becomes 4, then "1234" is TooManyDigits and trimmed
// back to "123". The result is "123" with maxLength 4.
NumberEntry TypeNumber(std::string_view text) {
    NumberEntry result;
    int maxLength = -1;
    for (const char c : text) {
        // Once the text reaches the last maximum that was set, the remaining characters are
        // ignored, as a limited edit ignores them.
        if (maxLength >= 0 && static_cast<int>(result.text.size()) >= maxLength)
            break; // the edit takes no more
        NumberEntry step = CheckNumberEntry(result.text + c);
        if (step.maxLength >= 0)
            maxLength = step.maxLength;
        result.text = step.text;
        if (step.verdict != NumberEntry::Verdict::Accepted &&
            result.verdict == NumberEntry::Verdict::Accepted)
            result.verdict = step.verdict;
    }
    result.maxLength = maxLength;
    return result;
}

bool LimitsInOrder(bool upperChecked, const std::string& upper, bool lowerChecked,
                   const std::string& lower) {
    // Passes whenever either box is unchecked. When both are checked, equal values are refused.
    return !(upperChecked && lowerChecked) || FilterValue(lower) < FilterValue(upper);
}

} // namespace qv7
