// The rules behind the setup pages, as tables of what the user types or the logger holds
// and what the pages must show or store.

#include "config/SetupPageRules.h"

#include "comm/CMLInstrument.h"

#include <gtest/gtest.h>

namespace qv7 {
namespace {

using Action = ThresholdTyping::Action;

// Each case pairs a value in tenths with its text. The point goes before the last digit, and a
// zero is put in front when the magnitude is under ten, so 5 gives "0.5". The sign stays ahead of
// everything, so -5 gives "-0.5" and -125 gives "-12.5".
TEST(SetupPageRules, ThresholdTextInsertsThePointBeforeTheLastDigit) {
    const struct {
        int tenths;
        const char* text;
    } cases[] = {{235, "23.5"}, {5, "0.5"},      {-5, "-0.5"},    {0, "0.0"},
                 {-12, "-1.2"}, {-125, "-12.5"}, {9999, "999.9"}, {-9999, "-999.9"}};
    for (const auto& c : cases)
        EXPECT_EQ(ThresholdText(c.tenths), c.text) << c.tenths;
}

// A whole number is multiplied by ten, so "23" gives 230 and "-999" gives -9990. Only a point
// starts the tenths, so "23,5" stops at the comma and gives 230. Text with no digits, such as ""
// or "abc", gives 0. "1.2.3" gives 123.
TEST(SetupPageRules, ThresholdParsingTakesTenthsOnlyAfterAPoint) {
    const struct {
        const char* text;
        int tenths;
    } cases[] = {
        {"23.5", 235}, {"23", 230},    {"23,5", 230},   {"-0.5", -5},
        {"7", 70},     {"0.5", 5},     {"-12.5", -125}, {"", 0},
        {"abc", 0},    {"1.2.3", 123}, {"999.9", 9999}, {"-999", -9990},
    };
    // The table uses EXPECT, so every mismatch is reported. The round-trip loop after it uses
    // ASSERT and stops at the first failure. It steps by 7 from -9999, so the last value it checks
    // is 9993.
    for (const auto& c : cases)
        EXPECT_EQ(ThresholdFromText(c.text), c.tenths) << c.text;
    // Shown and read back, every value the logger can hold comes back unchanged.
    for (int tenths = -9999; tenths <= 9999; tenths += 7)
        ASSERT_EQ(ThresholdFromText(ThresholdText(tenths)), tenths);
}

// The rule for a text is either Limit with a maximum length for the edit, or WarnAndDrop. For
// "12." the limit is 4, which leaves room for one decimal such as "12.5". "1.5" already has its
// decimal, so its limit equals its length, 3. A comma counts like a point, so "1,5" also gets 3. A
// fourth whole digit, as in "1234", is refused with a warning. A leading minus adds one to each
// limit, so "-12." gets 5. A default rule means the edit is left alone.
TEST(SetupPageRules, ThresholdTypingAllowsOneDecimalDigitUpTo999_9) {
    const struct {
        const char* text;
        // EXPECT_EQ on the rule needs ThresholdTyping to compare with ==.
        ThresholdTyping rule;
    } cases[] = {
        {"12.", {Action::Limit, 4}},
        {"1.5", {Action::Limit, 3}},
        {"123", {Action::Limit, 4}},
        {"1,5", {Action::Limit, 3}},
        {"123.", {Action::Limit, 5}},
        {"12.5", {Action::Limit, 4}},
        {"1234", {Action::WarnAndDrop, 0}},
        {"123.4", {Action::Limit, 5}},
        {"-12.", {Action::Limit, 5}},
        {"-1.5", {Action::Limit, 4}},
        {"-123", {Action::Limit, 5}},
        {"-123.", {Action::Limit, 6}},
        {"-12.5", {Action::Limit, 5}},
        {"-1234", {Action::WarnAndDrop, 0}},
        {"-123.4", {Action::Limit, 6}},
        // Lengths and shapes the rules do not name leave the edit as it is.
        {"", {}},
        {"1", {}},
        {"12", {}},
        {"-12", {}},
        {".55", {}},
        {"123456", {}},
        {"-", {}},
        {"-.55", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThresholdTypingRule(c.text), c.rule) << c.text;
}

// Each case gives the total and free memory texts for a logger kind, its stored-channel bits, its
// flags, the pages in use and an interval index. At 1 second with one channel, a KX420 holds 66
// hours. With 1000 pages in use, 33 hours are free; with 2500 in use, nothing is free. For KX440
// only bits 1 and 3 count as channels. So channel 1 with channel 3 halves the time to 33 hours,
// while channel 1 with channel 2 keeps 66.
TEST(SetupPageRules, MemoryFiguresByChannelsAndInterval) {
    using namespace config_bits;
    const int one = kStoreChannel1;
    const int all3 = kStoreChannel1 | kStoreChannel2 | kStoreChannel3;
    // The interval is the same 0..10 index that IntervalText accepts.
    const struct {
        int kind, config, flags, usedPages, interval;
        const char* total;
        const char* free;
    } cases[] = {
        {kKindKX420, one, 0, 0, 0, "66 hours", "66 hours"},
        {kKindKX410, all3, 0, 0, 10, "9 years", "9 years"},
        {kKindKX420, one, 0, 1000, 0, "66 hours", "33 hours"},
        // No channel counts as one; kind 4 does not count bit 2 as a channel.
        {kKindKX420, 0, 0, 0, 1, "13 days", "13 days"},
        {kKindKX440, kStoreChannel1 | kStoreChannel2, 0, 0, 0, "66 hours", "66 hours"},
        {kKindKX440, kStoreChannel1 | kStoreChannel3, 0, 0, 0, "33 hours", "33 hours"},
        {kKindKX430, kStoreChannel1 | kStoreChannel2, 0, 0, 4, "5 weeks", "5 weeks"},
        {kKindKX420, one, 0, 0, 6, "29 months", "29 months"},
        // Endless loop: the whole memory is free whatever is in use.
        {kKindKX420, one, flags_bits::kContinuousMemory, 1999, 0, "66 hours", "66 hours"},
        // Only the low 16 bits count; more pages than the memory holds leave nothing free.
        {kKindKX420, one, 0, 0x10000 + 1000, 0, "66 hours", "33 hours"},
        {kKindKX420, one, 0, 2500, 0, "66 hours", "0 hours"},
    };
    for (const auto& c : cases) {
        const MemoryFigures figures =
            ComputeMemoryFigures(c.kind, c.config, c.flags, c.usedPages, c.interval);
        // The failure message names the kind, config and interval but not usedPages. So the three
        // KX420 one-channel cases at interval 0 print the same message.
        EXPECT_EQ(figures.total, c.total) << c.kind << " " << c.config << " " << c.interval;
        EXPECT_EQ(figures.free, c.free) << c.kind << " " << c.config << " " << c.interval;
    }
    // Interval indexes outside 0..10, here -1 and 11, give a default-constructed MemoryFigures.
    // Any out-of-range interval must be checked against this default.
    EXPECT_EQ(ComputeMemoryFigures(kKindKX420, one, 0, 0, -1), MemoryFigures{});
    EXPECT_EQ(ComputeMemoryFigures(kKindKX420, one, 0, 0, 11), MemoryFigures{});
}

// KX420 and KX430 name bits 1 and 2 as CH1 and CH2 and ignore bit 3. KX440 shows bit 3 as "CH2"
// and ignores bit 2. KX410 names three channels, and its combined texts differ in order and
// spacing, for example "Ext.T , RH" for bits 2 and 3. The Fahrenheit bit never changes the text.
TEST(SetupPageRules, ChannelToStoreTextByKind) {
    using namespace config_bits;
    const int c1 = kStoreChannel1, c2 = kStoreChannel2, c3 = kStoreChannel3;
    const struct {
        int kind, config;
        const char* text;
    } cases[] = {
        {kKindKX420, 0, "None"},
        {kKindKX420, c1, "CH1"},
        {kKindKX430, c2, "CH2"},
        {kKindKX420, c1 | c2 | kFahrenheit, "CH1 and CH2"},
        {kKindKX420, c3, "None"},
        {kKindKX440, c2, "None"},
        {kKindKX440, c3, "CH2"},
        {kKindKX440, c1 | c3, "CH1 and CH2"},
        {kKindKX410, 0, "None"},
        {kKindKX410, c1, "Int. T"},
        {kKindKX410, c2, "RH"},
        {kKindKX410, c3, "Ext. T"},
        {kKindKX410, c1 | c2, "Int.T , RH"},
        {kKindKX410, c1 | c3, "Int.T , Ext.T"},
        {kKindKX410, c2 | c3, "Ext.T , RH"},
        {kKindKX410, c1 | c2 | c3, "Ext.T, Int.T, RH"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChannelToStoreText(c.kind, c.config), c.text) << c.kind << " " << c.config;
}

// The composed config keeps bits outside the channel and unit bits, so 0x80 survives. It replaces
// the stored-channel bits with the chosen ones, so channel 2 is dropped in the first case, and it
// sets or clears kFahrenheit. It also adds a KX410 variant bit when the model text carries "-1" or
// "-2"; a trailing blank, as in "KX410-2 ", does not stop this.
TEST(SetupPageRules, ConfigCompositionKeepsOtherBitsAndFollowsTheModelVariant) {
    using namespace config_bits;
    const struct {
        int current, channels;
        bool fahrenheit;
        const char* model;
        int expected;
    } cases[] = {
        {0x80 | kStoreChannel2 | kFahrenheit, kStoreChannel1, false, "KX420",
         0x80 | kStoreChannel1},
        {0, kStoreChannel1 | kStoreChannel3, true, "KX440",
         kFahrenheit | kStoreChannel1 | kStoreChannel3},
        {0, kStoreChannel2, false, "KX410-2 ", kStoreChannel2 | kVariant410_2},
        {0, kStoreChannel1, false, "KX410-1", kStoreChannel1 | kVariant410_1},
        // A variant bit already held stays, whatever the model text says.
        {kVariant410_1, kStoreChannel1, false, "KX410", kVariant410_1 | kStoreChannel1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComposeConfig(c.current, c.channels, c.fahrenheit, c.model), c.expected)
            << c.model;
}

// There is one row per alarm channel: two for KX420 and KX440, three for KX410. Each row ties an
// enable label and flag bit to the SetupBlock members that hold its Max and Min, a high status bit
// and the parameter texts used for the reset commands.
TEST(SetupPageRules, AlarmRowsMatchTheRegistersAndResetsOfEachKind) {
    const auto kx420 = AlarmRowsOfKind(kKindKX420);
    ASSERT_EQ(kx420.size(), 2u);
    EXPECT_EQ(kx420[0].enableLabel, "Enable T Alarm");
    EXPECT_EQ(kx420[1].enableLabel, "Enable RH Alarm");
    EXPECT_STREQ(kx420[1].resetHighParameter, "4");

    const auto kx440 = AlarmRowsOfKind(kKindKX440);
    ASSERT_EQ(kx440.size(), 2u);
    // The second KX440 row uses the channel-3 flag and status bits but still stores its thresholds
    // in hrhAlarm.
    EXPECT_EQ(kx440[1].enableBit, flags_bits::kAlarmChannel3);
    EXPECT_EQ(kx440[1].maxField, &SetupBlock::hrhAlarm);
    EXPECT_EQ(kx440[1].highStatusBit, alarm_bits::kHighChannel3);
    EXPECT_STREQ(kx440[1].resetHighParameter, "0");
    EXPECT_STREQ(kx440[1].resetLowParameter, "9");

    const auto kx410 = AlarmRowsOfKind(kKindKX410);
    ASSERT_EQ(kx410.size(), 3u);
    EXPECT_EQ(kx410[2].maxField, &SetupBlock::ht2Alarm);
    EXPECT_EQ(kx410[2].minField, &SetupBlock::lt2Alarm);
    EXPECT_STREQ(kx410[0].resetHighParameter, "2");
    EXPECT_STREQ(kx410[0].resetLowParameter, "1");
}

// Rows are handled in order. For each row the enable flag is written first, then its Min is
// compared with its Max, and only if Min is not above Max are the thresholds stored. Here row 0 is
// disabled, so kAlarmChannel1 is cleared but htAlarm keeps 111. Row 1 stores 805 and -5. Row 2 has
// Min 6.1 above Max 5, so the call returns false and ht2Alarm and lt2Alarm keep 333 and 33.
TEST(SetupPageRules, AlarmStoreStopsAtTheFirstMinAboveMax) {
    SetupBlock block;
    block.flags = flags_bits::kRecording | flags_bits::kAlarmChannel1;
    block.htAlarm = 111;
    block.ltAlarm = 11;
    block.hrhAlarm = 222;
    block.lrhAlarm = 22;
    block.ht2Alarm = 333;
    block.lt2Alarm = 33;

    // Channel 1 disabled, RH stored, external temperature with Min above Max.
    EXPECT_FALSE(StoreAlarmEdits(
        kKindKX410, {{false, "1", "0"}, {true, "80.5", "-0.5"}, {true, "5", "6.1"}}, block));
    // kAlarmChannel3 is set even though row 2's thresholds were refused, because the flag is
    // written before the check. kRecording is carried through untouched.
    EXPECT_EQ(block.flags,
              flags_bits::kRecording | flags_bits::kAlarmChannel2 | flags_bits::kAlarmChannel3);
    EXPECT_EQ(block.htAlarm, 111);
    EXPECT_EQ(block.hrhAlarm, 805);
    EXPECT_EQ(block.lrhAlarm, -5);
    EXPECT_EQ(block.ht2Alarm, 333);
    EXPECT_EQ(block.lt2Alarm, 33);

    // Min above Max on channel 1: nothing after it is stored either.
    SetupBlock two;
    // A value the test can see untouched if row 1 is never reached.
    two.hrhAlarm = 222;
    // Row 0 has Max 1 and Min 2, so the call returns false. Row 0's flag is already set, and row 1
    // is never handled.
    EXPECT_FALSE(StoreAlarmEdits(kKindKX420, {{true, "1", "2"}, {true, "90", "10"}}, two));
    EXPECT_EQ(two.flags, flags_bits::kAlarmChannel1);
    EXPECT_EQ(two.hrhAlarm, 222);

    // Only the whole-number parts are compared, as the logger's own firmware does.
    SetupBlock same;
    // "1.2" against "1.8" compares 1 with 1, so the row is accepted and 12 and 18 are stored even
    // though Min is above Max. Row 1 of KX440 sets kAlarmChannel3 and fills hrhAlarm, matching its
    // alarm row.
    EXPECT_TRUE(StoreAlarmEdits(kKindKX440, {{true, "1.2", "1.8"}, {true, "7", "-7"}}, same));
    EXPECT_EQ(same.htAlarm, 12);
    EXPECT_EQ(same.ltAlarm, 18);
    EXPECT_EQ(same.flags, flags_bits::kAlarmChannel1 | flags_bits::kAlarmChannel3);
    EXPECT_EQ(same.hrhAlarm, 70);
}

// The cases sit on either side of the colour boundaries. 3694 is red and 3695 is yellow, yet both
// read "1.0 V". 9200 is yellow at position 24 and 9236 is green at 25, yet both read "2.5 V". The
// text and the bar position can therefore differ for one reading.
TEST(SetupPageRules, BatteryBarTextPositionAndColour) {
    const Rgb green{0, 255, 0}, yellow{255, 255, 0}, red{255, 0, 0};
    const struct {
        int reading;
        const char* text;
        int position;
        Rgb colour;
    } cases[] = {
        {0, "0.0 V", 0, red},        {3695, "1.0 V", 10, yellow}, {9236, "2.5 V", 25, green},
        {9200, "2.5 V", 24, yellow}, {13300, "3.6 V", 36, green}, {3694, "1.0 V", 9, red},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BatteryText(c.reading), c.text) << c.reading;
        EXPECT_EQ(BatteryBarPosition(c.reading), c.position) << c.reading;
        EXPECT_EQ(BatteryBarColour(c.reading), c.colour) << c.reading;
    }
}

// For editing, the leading blanks are dropped. For storing, trailing blanks are dropped and the
// code is right-aligned in 16 characters. For example, "Cold room 3" has 11 characters, so 5
// blanks go in front. Empty text stores 16 blanks, and exactly 16 characters are stored as they
// are.
TEST(SetupPageRules, UserCodeIsShownTrimmedAndStoredRightAligned) {
    EXPECT_EQ(UserCodeForEdit("      Cold room 3"), "Cold room 3");
    EXPECT_EQ(UserCodeForEdit("                "), "");
    EXPECT_EQ(UserCodeToStore("Cold room 3  "), "     Cold room 3");
    EXPECT_EQ(UserCodeToStore(""), std::string(16, ' '));
    EXPECT_EQ(UserCodeToStore("0123456789ABCDEF"), "0123456789ABCDEF");
}

// Only indexes 0 to 10 have a text. Index 5 is "1 min", and any other index gives an empty string.
TEST(SetupPageRules, IntervalTexts) {
    EXPECT_EQ(IntervalText(0), "1 sec");
    EXPECT_EQ(IntervalText(5), "1 min");
    EXPECT_EQ(IntervalText(10), "1 hour");
    EXPECT_EQ(IntervalText(11), "");
    EXPECT_EQ(IntervalText(-1), "");
}

} // namespace
} // namespace qv7
