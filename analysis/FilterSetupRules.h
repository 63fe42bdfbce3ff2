#pragma once
// The rules of the filter's setup dialog and of the limit dialog, apart from their
// widgets: what OK stores or refuses, and what a threshold edit accepts as it is typed.
// The command line takes its thresholds through the same rules, so a setup it accepts
// is one the dialog would accept.

#include "analysis/LimitFilter.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv7 {

inline constexpr char kWrongIntervalRange[] = "ERROR: Wrong interval range";
inline constexpr char kFilterInvalidCharacter[] = "ERROR: Inserted an invalid character";
inline constexpr char kLimitInvalidCharacter[] = "ERROR: inserted an invalid character";
inline constexpr char kNumberRangeWarning[] =
    "WARNING: Allowed number between -999.9 and 999.9.\nAt max 1 decimal digit";
inline constexpr char kLowerAboveUpper[] = "Error: Lower limit  > Upper limit.";

// What one group of the setup dialog holds when OK is pressed.
struct FilterGroupEntry {
    bool enabled = false;
    bool high = false;
    bool low = false;
    bool window = false;
    std::string highText;
    std::string lowText;
};

// The setup dialog's OK. The setup counts as configured from the first OK, also when the
// values are refused; a refused setup keeps the filters it had, so that a dialog then
// cancelled leaves no half-stored setup behind. With both groups enabled both are
// windows, as the dialog forces them. temperatureChannel is the three-channel layout's
// choice (0 internal, 1 external). False: a window whose high is not above its low.
bool ConfirmFilterSetup(LimitFilterSetup& setup, const FilterGroupEntry& temperature,
                        const FilterGroupEntry& humidity, int layoutType, int temperatureChannel);

// The filter a group entry stands for: thresholds only for what is selected.
CDataFilter FilterOfEntry(const FilterGroupEntry& entry);

// A threshold edit after a change.
struct NumberEntry {
    enum class Verdict { Accepted, InvalidCharacter, TooManyDigits } verdict = Verdict::Accepted;
    std::string text;   // what the edit holds afterwards
    int maxLength = -1; // the edit's new maximum length; -1 leaves it as it was
};
NumberEntry CheckNumberEntry(std::string_view text);

// A whole threshold typed one character after the other into an edit that starts
// without a maximum length, as the rules above let it through: the text the edit ends
// with, and the first verdict that was not Accepted.
NumberEntry TypeNumber(std::string_view text);

// The limit dialog's OK for the channel shown: false (kLowerAboveUpper) when both limits
// are checked and the lower is not below the upper.
bool LimitsInOrder(bool upperChecked, const std::string& upper, bool lowerChecked,
                   const std::string& lower);

} // namespace qv7
