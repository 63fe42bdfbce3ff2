/*
 * Checks how raw recorder memory is decoded. Sample words become text in tenths or reserved codes.
 * A model type and a configuration byte give the columns, the recorded channels and the units.
 * Interval codes give durations and six header bytes give a start time, which FormatTimeStamp and
 * AppendTimeStamp print.
 */
#include "storage/SampleCodec.h"

#include <gtest/gtest.h>

namespace qv7 {
namespace {

// Words are signed 16-bit tenths: 0x00EB is 235, printed 23.5, and 0xFF85 is -123, printed -12.3.
// Only the three exact reserved words read as codes.
TEST(SampleCodecTest, WordsReadAsTenthsOrReservedCodes) {
    struct Case {
        std::uint8_t high, low;
        const char* text;
    };
    const Case cases[] = {
        {0x6C, 0x00, "_und"},   {0x6F, 0x00, "_ofl"},   {0x72, 0x00, "_err"},
        {0x6B, 0xFF, "2764.7"}, {0x6C, 0x01, "2764.9"}, // the codes' neighbours are numbers
        {0xFF, 0xFB, "-0.5"},   {0x00, 0x00, "0.0"},    {0x80, 0x00, "-3276.8"},
        {0x7F, 0xFF, "3276.7"}, {0x00, 0xEB, "23.5"},   {0x00, 0x05, "0.5"},
        {0xFF, 0x85, "-12.3"},  {0xFF, 0xF6, "-1.0"},   {0x00, 0x0A, "1.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SampleText(c.high, c.low), c.text)
            << std::hex << int(c.high) << " " << int(c.low);
        // The 16-bit overload must agree with the two-byte form in every case.
        EXPECT_EQ(SampleText(static_cast<std::uint16_t>(c.high << 8 | c.low)), c.text);
    }
}

TEST(SampleCodecTest, ConfigurationByteGivesColumnsAndUnitsByModelType) {
    const std::string C = kUnitCelsius, F = kUnitFahrenheit, H = kUnitHumidity;
    struct Case {
        int modelType;
        std::uint8_t config;
        int columns;
        std::array<bool, 3> recorded;
        std::array<std::string, 3> units;
    };
    // In these cases the lowest configuration bit turns temperature units to Fahrenheit. The same
    // byte gives different units on types 0, 1 and 4.
    const Case cases[] = {
        {0, 0x06, 2, {true, true, false}, {C, H, ""}},
        {0, 0x07, 2, {true, true, false}, {F, H, ""}}, // Fahrenheit leaves humidity alone
        {0, 0x08, 2, {false, false, false}, {C, H, ""}},
        {1, 0x07, 2, {true, true, false}, {F, F, ""}},
        {2, 0x06, 2, {true, true, false}, {C, "", ""}},
        {3, 0x0F, 3, {true, true, true}, {F, H, F}},
        {3, 0x04, 3, {false, true, false}, {C, H, C}},
        {4, 0x0A, 2, {true, true, false}, {C, C, ""}}, // its second column is channel C
        {4, 0x06, 2, {true, false, false}, {C, C, ""}},
        {4, 0x0B, 2, {true, true, false}, {F, F, ""}},
    };
    for (const auto& c : cases) {
        const ChannelSet set = DecodeChannelSet(c.modelType, c.config);
        SCOPED_TRACE(testing::Message() << "type " << c.modelType << " config " << int(c.config));
        EXPECT_EQ(set.columns, c.columns);
        EXPECT_EQ(set.recorded, c.recorded);
        // Only the model's own columns are compared, so the third unit entry matters only for type
        // 3.
        for (int col = 0; col < c.columns; ++col)
            EXPECT_EQ(set.units[col], c.units[col]) << "column " << col + 1;
    }
    EXPECT_EQ(DecodeChannelSet(3, 0x0E).sampleBytes(), 6);
    EXPECT_EQ(DecodeChannelSet(0, 0x01).sampleBytes(), 0);
}

TEST(SampleCodecTest, IntervalCodes) {
    // Codes 0 to 10 index this table in order.
    const int seconds[] = {1, 5, 10, 15, 30, 60, 300, 600, 900, 1800, 3600};
    for (int code = 0; code < 11; ++code)
        EXPECT_EQ(IntervalOfCode(code).count(), seconds[code]) << code;
    // Codes past the table, and negative codes, give a zero duration.
    for (int code : {11, 12, 255, -1})
        EXPECT_EQ(IntervalOfCode(code).count(), 0) << code;
}

TEST(SampleCodecTest, HeaderStartTimesAndTheInvalidDateRule) {
    struct Case {
        std::array<std::uint8_t, 6> bytes;
        bool valid;
        const char* text;
    };
    // The bytes are year after 2000, month, day, hour, minute and second. Any out-of-range field,
    // including an impossible 29 February, gives the fallback time and a false flag.
    const Case cases[] = {
        {{24, 2, 29, 23, 59, 59}, true, "2024/02/29 23:59:59"},
        {{0, 1, 1, 0, 0, 0}, true, "2000/01/01 00:00:00"},
        {{255, 12, 31, 0, 0, 1}, true, "2255/12/31 00:00:01"},
        {{24, 0, 5, 10, 0, 0}, false, "2000/01/01 00:00:00"},  // month 0
        {{23, 2, 29, 10, 0, 0}, false, "2000/01/01 00:00:00"}, // no 29 February in 2023
        {{24, 13, 1, 10, 0, 0}, false, "2000/01/01 00:00:00"},
        {{24, 3, 0, 10, 0, 0}, false, "2000/01/01 00:00:00"},
        {{24, 3, 5, 24, 0, 0}, false, "2000/01/01 00:00:00"},
        {{24, 3, 5, 10, 60, 0}, false, "2000/01/01 00:00:00"},
        {{24, 3, 5, 10, 0, 60}, false, "2000/01/01 00:00:00"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, false, "2000/01/01 00:00:00"}, // erased memory
    };
    for (const auto& c : cases) {
        // Starting from the opposite value proves that StartTimeOfHeader writes the flag both
        // ways.
        bool valid = !c.valid;
        const SampleTime t = StartTimeOfHeader(c.bytes.data(), &valid);
        EXPECT_EQ(valid, c.valid) << c.text;
        EXPECT_EQ(FormatTimeStamp(t), c.text);
    }
}

TEST(SampleCodecTest, TimeStampsCarryOverDayAndYear) {
    const std::array<std::uint8_t, 6> bytes{23, 12, 31, 23, 59, 30};
    const SampleTime t = StartTimeOfHeader(bytes.data());
    // Code 4 adds 30 seconds to 2023/12/31 23:59:30, crossing both the day and the year; code 10
    // adds an hour.
    EXPECT_EQ(FormatTimeStamp(t + IntervalOfCode(4)), "2024/01/01 00:00:00");
    EXPECT_EQ(FormatTimeStamp(t + IntervalOfCode(10)), "2024/01/01 00:59:30");
}

TEST(SampleCodecTest, TimeStampsOfAnyYear) {
    using namespace std::chrono;
    struct Case {
        year_month_day date;
        seconds time;
        const char* text;
    };
    // Years below 1000 are zero-padded to four places, so 999 prints as 0999.
    const Case cases[] = {
        {2255y / 12 / 31, 86399s, "2255/12/31 23:59:59"},
        {2024y / 2 / 29, 3723s, "2024/02/29 01:02:03"},
        {0y / 1 / 1, 0s, "0000/01/01 00:00:00"},
        {999y / 10 / 9, 36610s, "0999/10/09 10:10:10"},
        {9999y / 12 / 31, 86399s, "9999/12/31 23:59:59"},
        // Beyond four digits a year keeps all of them and its sign.
        {10000y / 1 / 1, 0s, "10000/01/01 00:00:00"},
        {year{-1} / 12 / 31, 60s, "-001/12/31 00:01:00"},
    };
    for (const Case& c : cases) {
        const SampleTime t = sys_days(c.date) + c.time;
        EXPECT_EQ(FormatTimeStamp(t), c.text);
        std::string line = "kept;";
        // AppendTimeStamp writes the same text after what the string already holds.
        AppendTimeStamp(line, t);
        EXPECT_EQ(line, std::string("kept;") + c.text);
    }
}

} // namespace
} // namespace qv7
