/*
 * Checks the input rules of the filter setup. CheckNumberEntry judges a text already in the field
 * and reports the length the field may then take. TypeNumber feeds a whole threshold through the
 * edit and keeps what it accepts. LimitsInOrder compares the two graph limits only when both boxes
 * are ticked.
 */
#include "analysis/FilterSetupRules.h"

#include <gtest/gtest.h>

namespace qv7 {
namespace {

using Verdict = NumberEntry::Verdict;

// The limit follows the shape of the text, and a leading minus adds one: "123" allows 4, "123."
// allows 5 and "-123." allows 6. A fourth whole digit is refused and cut back, so "1234" becomes
// "123". A comma, a letter or a lowercase "e" is refused with the text left as typed, while "2E1"
// and "*" pass.
TEST(NumberEntry, MaximumLengthFollowsTheTextTyped) {
    struct Case {
        const char* text;
        Verdict verdict;
        const char* after;
        int maxLength;
    };
    for (const Case& c : {
             Case{"12.", Verdict::Accepted, "12.", 4},
             Case{"1.2", Verdict::Accepted, "1.2", 3},
             Case{"123", Verdict::Accepted, "123", 4},
             Case{"123.", Verdict::Accepted, "123.", 5},
             Case{"12.5", Verdict::Accepted, "12.5", 4},
             Case{"1234", Verdict::TooManyDigits, "123", -1},
             Case{"123.4", Verdict::Accepted, "123.4", 5},
             Case{"12,5", Verdict::InvalidCharacter, "12,5", -1},
             Case{"-12.", Verdict::Accepted, "-12.", 5},
             Case{"-1.2", Verdict::Accepted, "-1.2", 4},
             Case{"-123", Verdict::Accepted, "-123", 5},
             Case{"-123.", Verdict::Accepted, "-123.", 6},
             Case{"-12.5", Verdict::Accepted, "-12.5", 5},
             Case{"-1234", Verdict::TooManyDigits, "-123", -1},
             Case{"-123.4", Verdict::Accepted, "-123.4", 6},
             Case{"12", Verdict::Accepted, "12", -1},
             Case{"1.23", Verdict::Accepted, "1.23", -1},
             Case{"2E1", Verdict::Accepted, "2E1", 4},
             Case{"*", Verdict::Accepted, "*", -1},
             Case{"12a", Verdict::InvalidCharacter, "12a", -1},
             Case{"1e5", Verdict::InvalidCharacter, "1e5", -1},
         }) {
        const NumberEntry entry = CheckNumberEntry(c.text);
        EXPECT_EQ(entry.verdict, c.verdict) << c.text;
        EXPECT_EQ(entry.text, c.after) << c.text;
        EXPECT_EQ(entry.maxLength, c.maxLength) << c.text;
    }
}

// A second decimal is dropped without complaint, so "22.55" keeps "22.5" as Accepted, but a fourth
// whole digit reports TooManyDigits.
TEST(NumberEntry, TypingAWholeThresholdKeepsWhatTheEditTakes) {
    struct Case {
        const char* typed;
        Verdict verdict;
        const char* kept;
    };
    for (const Case& c :
         {Case{"22.5", Verdict::Accepted, "22.5"}, Case{"-999.9", Verdict::Accepted, "-999.9"},
          Case{"22.55", Verdict::Accepted, "22.5"}, Case{"1000", Verdict::TooManyDigits, "100"},
          Case{"2x", Verdict::InvalidCharacter, "2x"}}) {
        const NumberEntry entry = TypeNumber(c.typed);
        EXPECT_EQ(entry.verdict, c.verdict) << c.typed;
        EXPECT_EQ(entry.text, c.kept) << c.typed;
    }
}

// Equal values fail, so the first limit must be strictly above the second.
TEST(GraphLimitRules, LowerMustBeBelowUpperOnlyWhenBothAreChecked) {
    EXPECT_TRUE(LimitsInOrder(true, "30.0", true, "20.0"));
    EXPECT_FALSE(LimitsInOrder(true, "20.0", true, "20.0"));
    EXPECT_FALSE(LimitsInOrder(true, "10.0", true, "20.0"));
    EXPECT_TRUE(LimitsInOrder(false, "10.0", true, "20.0"));
    EXPECT_TRUE(LimitsInOrder(true, "10.0", false, "20.0"));
}

} // namespace
} // namespace qv7
