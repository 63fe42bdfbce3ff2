#pragma once
// What a command takes after its name: options alone (--emergency), options followed by
// their value (-o FILE, --report N), and plain arguments. Every command parses through
// this one parser, so that they all take options in any order, the last of a repeated
// option wins, and a word starting with "-" is never taken for a file name.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qv7::cli {

struct ArgumentRules {
    std::vector<std::string_view> flags;
    std::vector<std::string_view> valued;
    std::size_t maxPlain = 0; // plain arguments taken at most
};

struct ParsedArguments {
    std::vector<std::string> plain;
    std::map<std::string, std::string, std::less<>> values;
    std::set<std::string, std::less<>> flags;

    bool has(std::string_view flag) const { return flags.count(flag) != 0; }
    const std::string* value(std::string_view option) const {
        const auto it = values.find(option);
        return it == values.end() ? nullptr : &it->second;
    }
};

struct ArgumentError {
    enum class Kind { None, Unknown, MissingValue, TooManyPlain } kind = Kind::None;
    std::string word; // the option or argument at fault
};

struct ArgumentsResult {
    std::optional<ParsedArguments> arguments;
    ArgumentError error;    // set when arguments is empty
    ParsedArguments before; // what was read before the error, so that a bad value given
                            // ahead of it can be told as such
};

ArgumentsResult ParseArguments(const std::vector<std::string>& args, const ArgumentRules& rules);

// A whole decimal number from low to high, nothing before or after it.
std::optional<int> ParseWholeNumber(std::string_view text, int low, int high);

// The report named by --report N (1 when not given); empty when N is not a number.
inline constexpr char kReportOption[] = "--report";
inline constexpr char kReportNeedsNumber[] = "--report needs a number";
std::optional<int> ReportNumber(const ParsedArguments& arguments);

// The activation energy of the mean kinetic temperature, in kJ/mol, named by
// --activation-energy KJ (the pharmacopoeias' default when not given); empty when KJ is
// not a number above 0.
inline constexpr char kActivationEnergyOption[] = "--activation-energy";
inline constexpr char kEnergyNeedsNumber[] = "--activation-energy needs a number of kJ/mol above 0";
std::optional<double> ActivationEnergy(const ParsedArguments& arguments);

} // namespace qv7::cli
