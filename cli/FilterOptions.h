#pragma once
// The limit filter's options, taken alike by every command that can show filtered data
// (filter, export, summary): the groups of "Filter setup..." with their conditions and
// thresholds typed as text.
//
//   --temp high|low|high,low|window  --temp-high X  --temp-low X  --ext
//   --rh high|low|high,low|window    --rh-high X    --rh-low X

#include "analysis/FilterSetupRules.h"
#include "cli/CliArguments.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv7::cli {

// To be added to a command's ArgumentRules.
inline const std::vector<std::string_view> kFilterValuedOptions = {
    "--temp", "--temp-high", "--temp-low", "--rh", "--rh-high", "--rh-low"};
inline constexpr std::string_view kFilterFlagExternal = "--ext";

struct FilterOptions {
    FilterGroupEntry temperature;
    FilterGroupEntry humidity;
    bool external = false; // the three-channel layout's external probe

    bool given() const { return temperature.enabled || humidity.enabled; }
};

struct FilterOptionsResult {
    std::optional<FilterOptions> options;
    std::string usage;   // a command line the options cannot mean (exit 2)
    std::string refusal; // what the setup dialog would say to the values (exit 1)
};

// Reads the filter options of a parsed command line; without any, options holds a filter
// that is not given.
FilterOptionsResult ParseFilterOptions(const ParsedArguments& arguments);

// The setup the options stand for, confirmed as the dialog's OK confirms it, for a file
// of the layout; the dialog's message when it would refuse it.
std::optional<LimitFilterSetup> SetupOfFilterOptions(const FilterOptions& options, int layoutType,
                                                     std::string& refusal);

} // namespace qv7::cli
