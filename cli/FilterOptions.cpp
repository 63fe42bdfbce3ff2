/*
 * Reads the limit filter's options from a parsed command line and turns them into a confirmed
 * filter setup. ParseFilterOptions reads the temperature group and then the humidity group through
 * ReadGroup. It then checks with CheckThresholds that each selected condition has its thresholds.
 * SetupOfFilterOptions is used later, once the file's layout is known. A command line that cannot
 * mean a filter stops parsing with result.usage set, while a threshold the edit would refuse is
 * only kept in result.refusal and parsing goes on.
 */
#include "cli/FilterOptions.h"

#include "common/Format.h"

namespace qv7::cli {

namespace {

inline constexpr char kBadConditions[] = "%s takes high, low, high,low or window";
inline constexpr char kNeedsThreshold[] = "%s %s needs %s";
inline constexpr char kThresholdWithoutGroup[] = "%s needs %s";
inline constexpr char kExternalNeedsThreeChannels[] =
    "--ext chooses the external probe of a three-channel logger; this file has none";

struct GroupNames {
    std::string_view conditions;
    std::string_view high;
    std::string_view low;
};

constexpr GroupNames kTemperatureNames{"--temp", "--temp-high", "--temp-low"};
constexpr GroupNames kHumidityNames{"--rh", "--rh-high", "--rh-low"};

// The message of a threshold the edit would not take as typed.
std::string EntryRefusal(const std::string& typed) {
    // TypeNumber runs the text through the rules of the edit. An invalid character gets its own
    // message; any other refusal, or text the edit would change, gets the range warning. An empty
    // result means the edit takes the text as typed.
    const NumberEntry entry = TypeNumber(typed);
    if (entry.verdict == NumberEntry::Verdict::InvalidCharacter)
        return kFilterInvalidCharacter;
    if (entry.verdict != NumberEntry::Verdict::Accepted || entry.text != typed)
        return kNumberRangeWarning;
    return {};
}

bool ReadGroup(const ParsedArguments& a, const GroupNames& names, FilterGroupEntry& group,
               FilterOptionsResult& result) {
    const std::string* conditions = a.value(names.conditions);
    const std::string* high = a.value(names.high);
    const std::string* low = a.value(names.low);
    // Without the conditions option the group stays disabled, and a threshold given alone is a
    // usage error such as "--temp-high needs --temp".
    if (!conditions) {
        for (const auto& [given, option] : {std::pair{high, names.high}, {low, names.low}})
            if (given) {
                result.usage = FormatText(kThresholdWithoutGroup, std::string(option).c_str(),
                                          std::string(names.conditions).c_str());
                return false;
            }
        return true;
    }
    group.enabled = true;
    // "high,low" and "low,high" both select both conditions; any text other than the four forms is
    // a usage error.
    if (*conditions == "high")
        group.high = true;
    else if (*conditions == "low")
        group.low = true;
    else if (*conditions == "high,low" || *conditions == "low,high")
        group.high = group.low = true;
    else if (*conditions == "window")
        group.window = true;
    else {
        result.usage = FormatText(kBadConditions, std::string(names.conditions).c_str());
        return false;
    }
    if (high)
        group.highText = *high;
    if (low)
        group.lowText = *low;
    // Only the first refused threshold is kept. High is checked before low, and the temperature
    // group before humidity, since result is shared.
    for (const std::string* text : {high, low})
        if (text && result.refusal.empty())
            result.refusal = EntryRefusal(*text);
    return true;
}

// A threshold a selected condition compares with must be given: an empty edit would
// silently compare with 0. With both groups every threshold is a window bound.
bool CheckThresholds(const FilterGroupEntry& group, const GroupNames& names, bool window,
                     FilterOptionsResult& result) {
    if (!group.enabled)
        return true;
    // With both groups enabled every threshold bounds a window, so "--temp high --rh low" needs
    // all four thresholds. With one group, window needs both thresholds and high or low needs only
    // its own.
    const bool needsHigh = window || group.high || group.window;
    const bool needsLow = window || group.low || group.window;
    for (const auto& [needed, text, option] : {std::tuple{needsHigh, &group.highText, names.high},
                                               {needsLow, &group.lowText, names.low}})
        if (needed && text->empty()) {
            result.usage = FormatText(kNeedsThreshold, std::string(names.conditions).c_str(),
                                      window ? "window" : "filter", std::string(option).c_str());
            return false;
        }
    return true;
}

} // namespace

FilterOptionsResult ParseFilterOptions(const ParsedArguments& arguments) {
    FilterOptionsResult result;
    FilterOptions options;
    // --ext is a flag and is read apart from the two groups.
    options.external = arguments.has(kFilterFlagExternal);
    if (!ReadGroup(arguments, kTemperatureNames, options.temperature, result) ||
        !ReadGroup(arguments, kHumidityNames, options.humidity, result))
        return result;
    // Which groups are enabled is known only after both are read, so thresholds are checked in a
    // second pass.
    const bool both = options.temperature.enabled && options.humidity.enabled;
    if (!CheckThresholds(options.temperature, kTemperatureNames, both, result) ||
        !CheckThresholds(options.humidity, kHumidityNames, both, result))
        return result;
    // options may be set while refusal is set too; callers check refusal themselves.
    result.options = options;
    return result;
}

std::optional<LimitFilterSetup> SetupOfFilterOptions(const FilterOptions& options, int layoutType,
                                                     std::string& refusal) {
    // Only a three-channel layout has the external probe, so --ext on any other file is refused
    // before the setup is built.
    if (options.external && layoutType != kThreeChannelLayout) {
        refusal = kExternalNeedsThreeChannels;
        return std::nullopt;
    }
    LimitFilterSetup setup;
    // The last argument selects the external probe (1) or not (0); a setup ConfirmFilterSetup
    // rejects is told with the interval range message.
    if (!ConfirmFilterSetup(setup, options.temperature, options.humidity, layoutType,
                            options.external ? 1 : 0)) {
        refusal = kWrongIntervalRange;
        return std::nullopt;
    }
    return setup;
}

} // namespace qv7::cli
