/*
 * Parses a command's words against its lists of flag and valued option names, then reads checked
 * numbers out of the result. ParseArguments makes one pass over the words and tests each one in a
 * fixed order: valued option, flag, other dash word, plain argument. ReportNumber and
 * ActivationEnergy read only the ParsedArguments it produces, and fall back to a default when
 * their option is absent.
 */
#include "cli/CliArguments.h"

#include "analysis/MeanKineticTemperature.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace qv7::cli {

namespace {
bool Among(const std::vector<std::string_view>& names, std::string_view word) {
    return std::find(names.begin(), names.end(), word) != names.end();
}
} // namespace

// A name listed as both valued and flag is taken as valued. A repeated valued option overwrites
// the earlier value, and a repeated flag is stored once. On an error the words read so far are
// returned as the third member.
ArgumentsResult ParseArguments(const std::vector<std::string>& args, const ArgumentRules& rules) {
    ParsedArguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (Among(rules.valued, word)) {
            // A valued option given as the last word has no value and yields MissingValue.
            if (i + 1 >= args.size())
                return {std::nullopt, {ArgumentError::Kind::MissingValue, word}, parsed};
            parsed.values[word] = args[++i];
        } else if (Among(rules.flags, word)) {
            parsed.flags.insert(word);
        } else if (word.size() > 1 && word[0] == '-') {
            return {std::nullopt, {ArgumentError::Kind::Unknown, word}, parsed};
        } else if (parsed.plain.size() < rules.maxPlain) {
            parsed.plain.push_back(word);
        } else {
            return {std::nullopt, {ArgumentError::Kind::TooManyPlain, word}, parsed};
        }
    }
    return {std::move(parsed), {}, {}};
}

std::optional<int> ParseWholeNumber(std::string_view text, int low, int high) {
    int value = 0;
    // from_chars takes a leading '-' but no '+' or spaces, and it stops at the first non-digit.
    // For "12x", end points at 'x', so the text is rejected.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low ||
        value > high)
        return std::nullopt;
    return value;
}

std::optional<int> ReportNumber(const ParsedArguments& arguments) {
    const std::string* text = arguments.value(kReportOption);
    if (!text)
        return 1;
    // The range is checked against the file's reports, once it is listed.
    return ParseWholeNumber(*text, INT_MIN, INT_MAX);
}

std::optional<double> ActivationEnergy(const ParsedArguments& arguments) {
    const std::string* text = arguments.value(kActivationEnergyOption);
    if (!text)
        return kDefaultActivationEnergy;
    char* end = nullptr;
    const double energy = std::strtod(text->c_str(), &end);
    // "nan" fails the > 0 test because every comparison with NaN is false. "1e400" overflows to
    // infinity and fails isfinite. "0" and negative values fail > 0. Trailing text leaves *end on
    // a character other than '\0'.
    if (text->empty() || *end != '\0' || !(energy > 0) || !std::isfinite(energy))
        return std::nullopt;
    return energy;
}

} // namespace qv7::cli
