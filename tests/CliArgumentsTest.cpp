/*
 * Tests the command-line parser: ParseArguments sorts words into flags, valued options and plain
 * arguments under one set of rules, and yields either the arguments or an error with its kind and
 * the word at fault; ReportNumber and ParseWholeNumber turn option text into bounded whole
 * numbers.
 */
#include "cli/CliArguments.h"

#include <gtest/gtest.h>

namespace qv7::cli {
namespace {

using Kind = ArgumentError::Kind;

// The rules of show and download together: a valued option, two flags, one file.
const ArgumentRules kRules{{"--emergency", "--discard-history"}, {"--report", "-o"}, 1};

TEST(CliArguments, OptionsInAnyOrderAroundOnePlainArgument) {
    // Since --report takes a value, the "-2" after it is read as that value and not as an option.
    const auto r = ParseArguments(
        {"--report", "3", "data.dlg", "--emergency", "-o", "", "--report", "-2"}, kRules);
    ASSERT_TRUE(r.arguments);
    EXPECT_EQ(r.arguments->plain, std::vector<std::string>{"data.dlg"});
    EXPECT_EQ(*r.arguments->value("--report"), "-2") << "the last of a repeated option wins";
    EXPECT_EQ(*r.arguments->value("-o"), "") << "an empty value is a value";
    EXPECT_TRUE(r.arguments->has("--emergency"));
    EXPECT_FALSE(r.arguments->has("--discard-history"));
    EXPECT_EQ(ReportNumber(*r.arguments), -2) << "its range is the file's to check";
    // With no --report, ReportNumber gives 1. Text that is no number gives nullopt, and "two"
    // still counts as the value of --report, not as a plain argument.
    EXPECT_EQ(ReportNumber(*ParseArguments({"data.dlg"}, kRules).arguments), 1);
    EXPECT_EQ(ReportNumber(*ParseArguments({"--report", "two"}, kRules).arguments), std::nullopt);
}

TEST(CliArguments, RefusesWhatTheCommandDoesNotTake) {
    const struct {
        std::vector<std::string> args;
        Kind kind;
        std::string word;
    } cases[] = {
        {{"data.dlg", "--colour"}, Kind::Unknown, "--colour"},
        {{"-x"}, Kind::Unknown, "-x"},
        {{"data.dlg", "--report"}, Kind::MissingValue, "--report"},
        {{"a.dlg", "b.dlg"}, Kind::TooManyPlain, "b.dlg"},
    };
    for (const auto& c : cases) {
        const auto r = ParseArguments(c.args, kRules);
        // When there are too many plain arguments, the word named is the first one past the limit.
        EXPECT_FALSE(r.arguments) << c.word;
        EXPECT_EQ(r.error.kind, c.kind) << c.word;
        EXPECT_EQ(r.error.word, c.word);
    }
}

TEST(CliArguments, WholeNumbersWithinTheirRange) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"1", 1},
                 {"2", 2},
                 {"0", std::nullopt},
                 {"3", std::nullopt},
                 {"", std::nullopt},
                 {"1.5", std::nullopt},
                 {" 1", std::nullopt},
                 {"1x", std::nullopt},
                 {"99999999999", std::nullopt}};
    // Only exact decimal text from 1 to 2 passes. Empty, fractional, space-padded, suffixed or
    // int-overflowing text gives nullopt.
    for (const auto& c : cases)
        EXPECT_EQ(ParseWholeNumber(c.text, 1, 2), c.value) << '"' << c.text << '"';
}

} // namespace
} // namespace qv7::cli
