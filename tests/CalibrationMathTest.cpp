// The arithmetic of the service calibration, against values worked out apart from the
// program (single precision emulated step by step, the humidity in double precision).

#include "config/CalibrationMath.h"
#include "config/ServiceAccess.h"

#include <gtest/gtest.h>

namespace qv7 {
namespace {

// The tolerance is five percent of the nominal count, cut down to whole counts and inclusive. For
// 30523 it is 1526 (from 1526.15), so 28997 and 32049 pass while 28996 and 32050 fail; for 24480
// it is exactly 1224.
TEST(CalibrationMath, CountsAreAcceptedWithinFivePercentInWholeCounts) {
    struct Case {
        int nominal;
        int count;
        bool accepted;
    };
    const Case cases[] = {
        {30523, 28997, true},  {30523, 28996, false}, {30523, 32049, true},  {30523, 32050, false},
        {24480, 23256, true},  {24480, 23255, false}, {24480, 25704, true},  {24480, 25705, false},
        {4175, 3967, true},    {4175, 3966, false},   {4175, 4383, true},    {4175, 4384, false},
        {52863, 50220, true},  {52863, 55506, true},  {52863, 55507, false}, {41924, 39828, true},
        {41924, 39827, false}, {41924, 44020, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountAccepted(c.count, c.nominal), c.accepted) << c.nominal << " " << c.count;
}

TEST(CalibrationMath, TemperatureCoefficientsMatchTheWorkedValues) {
    struct Case {
        bool external;
        int low, zero, high;
        TemperatureCoefficients expected;
        const char* parameter;
    };
    // Each parameter is four upper-case hex digits of the zero count, then the low 16 bits of low
    // gain, low offset, high gain and high offset. So 24480 is 5FA0 and a unity gain of 32768 is
    // 8000.
    const Case cases[] = {
        // The nominal counts give unity gains and no offsets.
        {false, 30523, 24480, 4175, {32768, 0, 32768, 0}, "5FA08000000080000000"},
        {true, 31680, 25613, 2616, {32768, 0, 32768, 0}, "640D8000000080000000"},
        // A low point 1000 counts above zero.
        {false, 25480, 24480, 4175, {198017, -20428, 32768, 0}, "5FA00581B03480000000"},
        {false, 30518, 24479, 4178, {32790, -14, 32774, -3}, "5F9F8016FFF28006FFFD"},
        {true, 31700, 25600, 2600, {32591, 152, 32764, 16}, "64007F4F00987FFC0010"},
    };
    // In the third row, 198017 appears as 0581 and -20428 as B034, their low 16 bits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        const TemperatureCoefficients k =
            ComputeTemperatureCoefficients(c.external, c.low, c.zero, c.high);
        EXPECT_EQ(k.lowGain, c.expected.lowGain);
        EXPECT_EQ(k.lowOffset, c.expected.lowOffset);
        EXPECT_EQ(k.highGain, c.expected.highGain);
        EXPECT_EQ(k.highOffset, c.expected.highOffset);
        EXPECT_EQ(TemperatureParameter(c.zero, k), c.parameter);
    }
    // Low16 keeps the two's-complement low 16 bits, so -14 becomes 65522, shown as FFF2 in the
    // fourth row.
    EXPECT_EQ(Low16(-14), 65522);
    EXPECT_EQ(Low16(198017), 198017 & 0xFFFF);
}

TEST(CalibrationMath, HumidityCoefficientsMatchTheWorkedValues) {
    // The arguments are the 33 % count and humidity, then the 75 % count and humidity.
    auto k = ComputeHumidityCoefficients(52863, 33.0, 41924, 75.0);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->gain, -1319233029);
    EXPECT_EQ(k->offset, -983326857);
    // The parameter is the gain then the offset, each as eight hex digits of its 32-bit two's
    // complement: -1319233029 is B15E19FB.
    EXPECT_EQ(HumidityParameter(*k), "B15E19FBC5639F77");

    k = ComputeHumidityCoefficients(52850, 33.2, 41930, 74.7);
    ASSERT_TRUE(k);
    EXPECT_EQ(HumidityParameter(*k), "B22B22B3C5445B00");

    // Two steps at the same count or the same humidity give no slope.
    EXPECT_FALSE(ComputeHumidityCoefficients(52863, 33.0, 52863, 75.0));
    // Equal humidities likewise give no value.
    EXPECT_FALSE(ComputeHumidityCoefficients(52863, 50.0, 41924, 50.0));

    // At 23 degrees the 33 % value rises to 33.2; at 27 degrees the 75 % value falls to 74.7.
    EXPECT_DOUBLE_EQ(CorrectedHumidity(kHumidity33, 33.0, 23.0), 33.2);
    EXPECT_DOUBLE_EQ(CorrectedHumidity(kHumidity75, 75.0, 27.0), 74.7);
}

TEST(CalibrationMath, TheWorkingTemperatureMustLieStrictlyBetween15And30) {
    struct Case {
        const char* reply;
        double degrees;
        bool accepted;
    };
    // The reply carries the temperature after "&C" as a sign and four digits in tenths. Both
    // limits are excluded, so 15.0 and 30.0 fail while 15.1 passes, and an unreadable value reads
    // as 0.0, which also fails.
    const Case cases[] = {
        {"&C+0235%+0500 00000\r\n", 23.5, true},  {"&C+0150%+0500 00000\r\n", 15.0, false},
        {"&C+0151%+0500 00000\r\n", 15.1, true},  {"&C+0300%+0500 00000\r\n", 30.0, false},
        {"&C-0050%+0500 00000\r\n", -5.0, false}, {"&C_err %+0500 00000\r\n", 0.0, false},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(WorkingTemperature(c.reply), c.degrees) << c.reply;
        EXPECT_EQ(WorkingTemperatureAccepted(WorkingTemperature(c.reply)), c.accepted) << c.reply;
    }
}

TEST(CalibrationMath, TheTypeDialogOffersByModelAndSequence) {
    struct Case {
        const char* model;
        bool sequence;
        bool internal, external, humidity, serialAndDefaults, ok;
    };
    // After the model and the sequence flag come the expected internal, external, humidity,
    // serial-number-and-defaults and OK flags. In a sequence only the KX420-2 and KX410-2 get
    // humidity and OK; an unknown model still gets serial number and defaults outside a sequence.
    const Case cases[] = {
        {"KX420-1", false, true, false, true, true, true},
        {"KX420-2", false, false, true, true, true, true},
        {"KX430", false, true, true, false, true, true},
        {"KX430-1", false, true, true, false, true, true},
        {"KX440", false, true, true, false, true, true},
        {"KX440-1", false, true, true, false, true, true},
        {"KX410-1", false, true, true, true, true, true},
        {"KX410-2", false, true, true, true, true, true},
        {"KX999", false, false, false, false, true, true},
        {"KX420-2", true, false, false, true, false, true},
        {"KX410-2", true, false, false, true, false, true},
        {"KX420-1", true, false, false, false, false, false},
        {"KX430", true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + (c.sequence ? " in sequence" : ""));
        const CalibrationChoices got = EnabledCalibrations(c.model, c.sequence);
        EXPECT_EQ(got.internal, c.internal);
        EXPECT_EQ(got.external, c.external);
        EXPECT_EQ(got.humidity, c.humidity);
        EXPECT_EQ(got.serialNumber, c.serialAndDefaults);
        EXPECT_EQ(got.defaults, c.serialAndDefaults);
        EXPECT_EQ(got.ok, c.ok);
    }
    // Only the KX420-2 maps the external type to a type of its own. After a serial number the
    // KX420-2 moves on to external and the KX430 to internal.
    EXPECT_EQ(CalibrationTypeOf(kCalExternal, "KX420-2"), kCalExternalKX420_2);
    EXPECT_EQ(CalibrationTypeOf(kCalExternal, "KX430"), kCalExternal);
    EXPECT_EQ(TypeAfterSerialNumber("KX420-2"), kCalExternal);
    EXPECT_EQ(TypeAfterSerialNumber("KX430"), kCalInternal);
}

TEST(CalibrationMath, DefaultConfigurationBytesAndCountPositions) {
    // An unknown model gives no byte at all, not an empty one.
    EXPECT_EQ(DefaultConfigByte("KX440-1"), "02");
    EXPECT_EQ(DefaultConfigByte("KX420-2"), "06");
    EXPECT_EQ(DefaultConfigByte("KX410-1"), "16");
    EXPECT_EQ(DefaultConfigByte("KX410-2"), "2E");
    EXPECT_FALSE(DefaultConfigByte("KX999"));
    // Internal and the KX420-2 external share position 0; humidity uses 4 and the other external
    // type 8.
    EXPECT_EQ(CountPosition(kCalInternal), 0u);
    EXPECT_EQ(CountPosition(kCalExternalKX420_2), 0u);
    EXPECT_EQ(CountPosition(kCalHumidity), 4u);
    EXPECT_EQ(CountPosition(kCalExternal), 8u);
}

TEST(CalibrationMath, ReadingsAndEntriesAreCheckedAsTheyAreTyped) {
    // A readout is a sign and four digits in tenths. The plus sign and leading zeros are dropped,
    // so "+0005" shows as "0.5", while a minus sign is kept.
    const std::pair<const char*, const char*> readouts[] = {
        {"+0235", "23.5"},  {"-0050", "-5.0"},   {"+0005", "0.5"},
        {"+1234", "123.4"}, {"-1234", "-123.4"},
    };
    for (const auto& [value, shown] : readouts)
        EXPECT_EQ(CalibrationReadout(value), shown) << value;

    // Eight characters pass; an empty entry, nine characters or a space fail.
    EXPECT_TRUE(SerialNumberAcceptable("AB123456"));
    EXPECT_FALSE(SerialNumberAcceptable(""));
    EXPECT_FALSE(SerialNumberAcceptable("AB1234567"));
    EXPECT_FALSE(SerialNumberAcceptable("AB 12"));
    // Parses "YYYY/MM/DD" and "HH:MM:SS" into a valid SetupDateTime. An impossible date, hour 24,
    // the year 1999 or dashes give no value.
    EXPECT_EQ(ParseCalibrationClock("2026/02/28", "23:59:59"),
              (SetupDateTime{2026, 2, 28, 23, 59, 59, true}));
    EXPECT_FALSE(ParseCalibrationClock("2026/02/30", "10:00:00"));
    EXPECT_FALSE(ParseCalibrationClock("2026/02/28", "24:00:00"));
    EXPECT_FALSE(ParseCalibrationClock("1999/12/31", "10:00:00"));
    EXPECT_FALSE(ParseCalibrationClock("2026-02-28", "10:00:00"));
}

// Worked out here as the service desk does, so that no password stands in the sources.
std::string DeskPassword(int year, int month, int day) {
    // Keeps the last six decimal digits and pads to six, so consecutive days give different
    // passwords, as the test below checks.
    const long long mixed = (year * 372LL + month * 31 + day) * 7919 % 1000000;
    std::string digits = std::to_string(mixed);
    return std::string(6 - digits.size(), '0') + digits;
}

// The same three letters as the conversation tests' code; lowerCase gives the lower-case form.
std::string SequenceCode(bool lowerCase = false) {
    std::string code;
    for (int offset : {17, 7, 18})
        code += static_cast<char>((lowerCase ? 'a' : 'A') + offset);
    return code;
}

// A password is admitted only on its own day. The sequence code is admitted on a day whose
// password differs, but only in upper case, and an empty entry is refused.
TEST(ServiceAccess, TheDaysPasswordAndTheSequenceCodeAreAdmitted) {
    const std::string today = DeskPassword(2026, 12, 13);
    EXPECT_EQ(ServicePassword(2026, 12, 13), today);
    EXPECT_NE(ServicePassword(2026, 12, 14), today);
    EXPECT_EQ(CheckServiceEntry(today, 2026, 12, 13), ServiceAccess::Service);
    EXPECT_EQ(CheckServiceEntry(today, 2026, 12, 14), ServiceAccess::Refused);
    EXPECT_EQ(CheckServiceEntry(SequenceCode(), 2026, 12, 14), ServiceAccess::Sequence);
    EXPECT_EQ(CheckServiceEntry(SequenceCode(true), 2026, 12, 14), ServiceAccess::Refused);
    EXPECT_EQ(CheckServiceEntry("", 2026, 12, 14), ServiceAccess::Refused);
}

} // namespace
} // namespace qv7
