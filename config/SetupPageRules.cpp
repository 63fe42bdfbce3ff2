/*
 * Holds the widget-free rules of the setup pages. These cover threshold text in tenths and what
 * may be typed into a threshold field, the sampling intervals and how long memory lasts at each,
 * and the store bits and alarm rows of each instrument kind. They also cover how the CONFIG word
 * is composed, battery readings as volts and colours, and the padding of the user code. Thresholds
 * go out through ThresholdText and come back through ThresholdFromText. AlarmRowsOfKind supplies
 * the SetupBlock fields that StoreAlarmEdits writes.
 */
#include "config/SetupPageRules.h"

#include "comm/CMLInstrument.h"
#include "config/SetupPageTexts.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>

namespace qv7 {

namespace {

bool IsSeparator(char c) {
    return c == '.' || c == ',';
}

// Index of the first decimal separator, -1 when there is none.
int SeparatorIndex(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (IsSeparator(text[i]))
            return static_cast<int>(i);
    return -1;
}

// Shorthands for the two answers of ThresholdTypingRule: a length limit of n characters, or
// WarnAndDrop with no length.
ThresholdTyping Limit(int n) {
    return {ThresholdTyping::Action::Limit, n};
}
ThresholdTyping Drop() {
    return {ThresholdTyping::Action::WarnAndDrop, 0};
}

// Both tables are indexed by the same interval code, so their entries must stay in step.
constexpr std::array<std::string_view, kIntervalCount> kIntervalTexts = {
    "1 sec", "5 sec",  "10 sec", "15 sec", "30 sec", "1 min",
    "5 min", "10 min", "15 min", "30 min", "1 hour"};
constexpr std::array<int, kIntervalCount> kIntervalSeconds = {1,   5,   10,  15,   30,  60,
                                                              300, 600, 900, 1800, 3600};

constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerWeek = 7 * kSecondsPerDay;
// The logger's handbook counts a month as four weeks and a year as twelve such months.
constexpr int kSecondsPerMonth = 4 * kSecondsPerWeek;
constexpr int kSecondsPerYear = 12 * kSecondsPerMonth;

std::string Format(const char* format, long long value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The unit follows the interval code: code 0 gives hours, 1..3 days, 4..5 weeks, 6..7 months, and
// the rest years, truncated. Example: 100000 samples at code 5 (60 s) are 6000000 s, which is "9
// weeks". The caller must pass a valid code.
std::string Duration(long long samples, int code) {
    const long long seconds = samples * kIntervalSeconds[static_cast<std::size_t>(code)];
    if (code == 0)
        return Format("%lld hours", seconds / kSecondsPerHour);
    if (code <= 3)
        return Format("%lld days", seconds / kSecondsPerDay);
    if (code <= 5)
        return Format("%lld weeks", seconds / kSecondsPerWeek);
    if (code <= 7)
        return Format("%lld months", seconds / kSecondsPerMonth);
    return Format("%lld years", seconds / kSecondsPerYear);
}

// 0.739 V full scale over the converter's 2730 counts.
constexpr double kVoltsPerCount = 0.0002706959706959707;

} // namespace

// Puts a point before the last digit, adding a zero so that a digit precedes it: 235 gives "23.5",
// 5 gives "0.5", -5 gives "-0.5", and 0 gives "0.0".
std::string ThresholdText(int tenths) {
    std::string text = std::to_string(tenths);
    if (text.size() == 1)
        text.insert(0, "0");
    else if (text.size() == 2 && text[0] == '-')
        text.insert(1, "0");
    text.insert(text.size() - 1, ".");
    return text;
}

// Skips leading whitespace and one sign, then reads digits up to the first non-digit. The
// magnitude is capped at INT_MAX+1 inside the loop, so "-2147483648" reaches INT_MIN and longer
// numbers clamp instead of overflowing. Text without digits gives 0.
int LeadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                               text[i] == '\r' || text[i] == '\v' || text[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Removes every '.' and reads the leading integer. When no point was removed the text is in whole
// units and is multiplied by 10. Example: "23.5" gives 235, and "23" gives 230.
int ThresholdFromText(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (char c : text)
        if (c != '.')
            digits += c;
    const long long value = LeadingInteger(digits);
    const long long tenths = digits.size() == text.size() ? value * 10 : value;
    if (tenths > INT_MAX)
        return INT_MAX;
    if (tenths < INT_MIN)
        return INT_MIN;
    return static_cast<int>(tenths);
}

// The rule depends on the text's length and the place of its first '.' or ','; a leading '-'
// allows one more character. Example: "123" gives Limit(4), leaving room for a point. "123." then
// gives Limit(5) for one tenth, while "1234" gives WarnAndDrop. Other cases return a
// default-constructed ThresholdTyping.
ThresholdTyping ThresholdTypingRule(std::string_view text) {
    const int length = static_cast<int>(text.size());
    const int separator = SeparatorIndex(text);
    if (!text.empty() && text[0] == '-') {
        switch (length) {
        case 4:
            if (separator == 3)
                return Limit(5);
            if (separator == 2)
                return Limit(4);
            if (separator < 0)
                return Limit(5);
            break;
        case 5:
            if (separator == 4)
                return Limit(6);
            if (separator == 3)
                return Limit(5);
            if (separator < 0)
                return Drop();
            break;
        case 6:
            return Limit(6);
        default:
            break;
        }
        return {};
    }
    switch (length) {
    case 3:
        if (separator == 2)
            return Limit(4);
        if (separator == 1)
            return Limit(3);
        if (separator < 0)
            return Limit(4);
        break;
    case 4:
        if (separator == 3)
            return Limit(5);
        if (separator == 2)
            return Limit(4);
        if (separator < 0)
            return Drop();
        break;
    case 5:
        return Limit(5);
    default:
        break;
    }
    return {};
}

// Codes outside the tables give an empty text here and 0 seconds in IntervalSeconds.
std::string_view IntervalText(int code) {
    if (code < 0 || code >= kIntervalCount)
        return {};
    return kIntervalTexts[static_cast<std::size_t>(code)];
}

int IntervalSeconds(int code) {
    if (code < 0 || code >= kIntervalCount)
        return 0;
    return kIntervalSeconds[static_cast<std::size_t>(code)];
}

// KX440 has no second store channel: its two channels use the first and third bits, as DisplayBit
// of the live reading does.
int StoreChannelBits(int kind) {
    using namespace config_bits;
    if (kind == kKindKX410)
        return kStoreChannel1 | kStoreChannel2 | kStoreChannel3;
    if (kind == kKindKX440)
        return kStoreChannel1 | kStoreChannel3;
    return kStoreChannel1 | kStoreChannel2;
}

// Clears the lowest set bit on each pass, after masking off bits the kind lacks. A config with
// none of them counts as 1, so ComputeMemoryFigures never divides by zero.
int StoredChannelCount(int kind, int config) {
    int count = 0;
    for (int bits = config & StoreChannelBits(kind); bits != 0; bits &= bits - 1)
        ++count;
    return count == 0 ? 1 : count;
}

std::string_view ChannelToStoreText(int kind, int config) {
    using namespace config_bits;
    const bool first = config & kStoreChannel1;
    if (kind == kKindKX410) {
        const bool rh = config & kStoreChannel2;
        const bool ext = config & kStoreChannel3;
        if (first && rh && ext)
            return "Ext.T, Int.T, RH";
        if (rh && ext)
            return "Ext.T , RH";
        if (first && ext)
            return "Int.T , Ext.T";
        if (first && rh)
            return "Int.T , RH";
        if (first)
            return "Int. T";
        if (rh)
            return "RH";
        if (ext)
            return "Ext. T";
        return "None";
    }
    // For KX440 the second channel is the third store bit; for the other two-channel kinds it is
    // the second.
    const bool second = config & (kind == kKindKX440 ? kStoreChannel3 : kStoreChannel2);
    if (first && second)
        return "CH1 and CH2";
    if (first)
        return "CH1";
    if (second)
        return "CH2";
    return "None";
}

std::vector<ChannelBox> ChannelBoxesOfKind(int kind) {
    using namespace config_bits;
    switch (kind) {
    case kKindKX410:
        // The box order is not the bit order: the external temperature (third bit) comes before
        // humidity (second bit).
        return {{"Int. Temp", kStoreChannel1},
                {"Ext. Temp", kStoreChannel3},
                {"Relative Humidity", kStoreChannel2}};
    case kKindKX430:
        return {{"Int. Temperature", kStoreChannel1}, {"Ext. Temperature", kStoreChannel2}};
    case kKindKX440:
        return {{"Int. Temperature", kStoreChannel1}, {"Ext. Temperature", kStoreChannel3}};
    default:
        return {{"Temperature", kStoreChannel1}, {"RH", kStoreChannel2}};
    }
}

std::vector<std::string_view> DisplayLabelsOfKind(int kind) {
    switch (kind) {
    case kKindKX410:
        return {};
    case kKindKX430:
    case kKindKX440:
        return {"Display Only Int. T", "Display Only Ext. T", "Display Int. T / Ext. T Alternatly"};
    default:
        return {"Display Only Temperature", "Display Only RH", "Display Temp/RH  Alternatly"};
    }
}

bool DisplayChoiceEnabled(int kind) {
    return kind != kKindKX440 && kind != kKindKX410;
}

// Replaces the three store bits with those in channelBits, ignoring its other bits, and sets or
// clears the Fahrenheit bit. Every other bit of currentConfig is kept. The variant bits are set
// when the model contains "410-1" or "410-2", and this function never clears them.
int ComposeConfig(int currentConfig, int channelBits, bool fahrenheit, std::string_view model) {
    using namespace config_bits;
    int config = currentConfig & ~(kStoreChannel1 | kStoreChannel2 | kStoreChannel3);
    config |= channelBits & (kStoreChannel1 | kStoreChannel2 | kStoreChannel3);
    if (fahrenheit)
        config |= kFahrenheit;
    else
        config &= ~kFahrenheit;
    if (model.find("410-1") != std::string_view::npos)
        config |= kVariant410_1;
    if (model.find("410-2") != std::string_view::npos)
        config |= kVariant410_2;
    return config;
}

std::string_view NoChannelMessage(int kind) {
    if (kind == kKindKX410 || kind == kKindKX440)
        return setup_texts::kErrorNoChannel;
    return setup_texts::kErrorNoneChannel;
}

// Memory holds kMemoryPages × kSamplesPerPage samples shared among the stored channels. Only the
// low 16 bits of usedPages count. With the continuous-memory flag, the free figure equals the
// total. An invalid interval code gives empty figures.
MemoryFigures ComputeMemoryFigures(int kind, int newConfig, int newFlags, int usedPages,
                                   int intervalCode) {
    if (intervalCode < 0 || intervalCode >= kIntervalCount)
        return {};
    const long long channels = StoredChannelCount(kind, newConfig);
    const long long total = static_cast<long long>(kMemoryPages) * kSamplesPerPage / channels;
    // A page count above the memory's size is a reading error, not negative free space.
    const long long freePages = std::max(0, kMemoryPages - (usedPages & 0xFFFF));
    long long free = freePages * kSamplesPerPage / channels;
    if (newFlags & flags_bits::kContinuousMemory)
        free = total;
    return {Duration(total, intervalCode), Duration(free, intervalCode)};
}

// Each row ties an alarm's enable bit, its max and min SetupBlock fields, its status bits, the
// reset parameters and its labels. The reset parameters match AlarmResetCode of the live reading.
std::vector<AlarmRow> AlarmRowsOfKind(int kind) {
    using namespace alarm_bits;
    using namespace flags_bits;
    const AlarmRow channel1{kAlarmChannel1,
                            &SetupBlock::htAlarm,
                            &SetupBlock::ltAlarm,
                            kHighChannel1,
                            kLowChannel1,
                            "2",
                            "1",
                            "Enable Int. T Alarm",
                            "Int.T  Alarm  Status",
                            "Max Temp Alarm",
                            "Min Temp Alarm"};
    AlarmRow second{kAlarmChannel2,
                    &SetupBlock::hrhAlarm,
                    &SetupBlock::lrhAlarm,
                    kHighChannel2,
                    kLowChannel2,
                    "4",
                    "3",
                    "Enable Ext. T Alarm",
                    "Ext.T  Alarm  Status",
                    "Max Temp Alarm",
                    "Min Temp Alarm"};
    const AlarmRow humidity{kAlarmChannel2,
                            &SetupBlock::hrhAlarm,
                            &SetupBlock::lrhAlarm,
                            kHighChannel2,
                            kLowChannel2,
                            "4",
                            "3",
                            "Enable RH Alarm",
                            "RH Alarm  Status",
                            "Max RH Alarm",
                            "Min RH Alarm"};
    switch (kind) {
    case kKindKX410: {
        const AlarmRow external{kAlarmChannel3,
                                &SetupBlock::ht2Alarm,
                                &SetupBlock::lt2Alarm,
                                kHighChannel3,
                                kLowChannel3,
                                "0",
                                "9",
                                "Enable Ext. T Alarm",
                                "Ext.T  Alarm  Status",
                                "Max Temp Alarm",
                                "Min Temp Alarm"};
        return {channel1, humidity, external};
    }
    case kKindKX430:
        return {channel1, second};
    case kKindKX440:
        // KX440 keeps the hrh/lrh fields but moves its enable bit, status bits and reset
        // parameters to channel 3.
        second.enableBit = kAlarmChannel3;
        second.highStatusBit = kHighChannel3;
        second.lowStatusBit = kLowChannel3;
        second.resetHighParameter = "0";
        second.resetLowParameter = "9";
        return {channel1, second};
    default: {
        AlarmRow temperature = channel1;
        temperature.enableLabel = "Enable T Alarm";
        temperature.statusLabel = "T Alarm  Status";
        return {temperature, humidity};
    }
    }
}

// Rows and edits pair by index, and the shorter list sets how many are handled. A disabled row
// only clears its enable bit and keeps its thresholds. When min exceeds max, the function returns
// false with that row's enable bit already set and earlier rows already written.
bool StoreAlarmEdits(int kind, const std::vector<AlarmEdit>& edits, SetupBlock& block) {
    const std::vector<AlarmRow> rows = AlarmRowsOfKind(kind);
    for (std::size_t i = 0; i < rows.size() && i < edits.size(); ++i) {
        const AlarmRow& row = rows[i];
        const AlarmEdit& edit = edits[i];
        if (!edit.enabled) {
            block.flags &= ~row.enableBit;
            continue;
        }
        block.flags |= row.enableBit;
        if (LeadingInteger(edit.minText) > LeadingInteger(edit.maxText))
            return false;
        block.*row.maxField = ThresholdFromText(edit.maxText);
        block.*row.minField = ThresholdFromText(edit.minText);
    }
    return true;
}

double BatteryVolts(int reading) {
    return reading * kVoltsPerCount;
}

std::string BatteryText(int reading) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f V", BatteryVolts(reading));
    return buffer;
}

// Tenths of a volt, truncated: 5541 counts are about 1.4999 V and give 14, though BatteryText
// prints "1.5 V".
int BatteryBarPosition(int reading) {
    return static_cast<int>(BatteryVolts(reading) * 10);
}

// Red below 1.0 V, yellow from 1.0 V up to 2.5 V, and green from 2.5 V up.
Rgb BatteryBarColour(int reading) {
    const double volts = BatteryVolts(reading);
    if (volts < 1.0)
        return {255, 0, 0};
    if (volts < 2.5)
        return {255, 255, 0};
    return {0, 255, 0};
}

// Stored codes are padded with blanks on the left, so only leading blanks are removed for editing.
// An all-blank code edits as empty.
std::string UserCodeForEdit(std::string_view stored) {
    const auto first = stored.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string{} : std::string(stored.substr(first));
}

// Cuts trailing blanks and pads on the left up to kUserCodeLength, so "AB  " ends right-aligned in
// the field. A longer code keeps its full length.
std::string UserCodeToStore(std::string_view typed) {
    const auto last = typed.find_last_not_of(' ');
    std::string code =
        last == std::string_view::npos ? std::string{} : std::string(typed.substr(0, last + 1));
    if (code.size() < static_cast<std::size_t>(kUserCodeLength))
        code.insert(0, kUserCodeLength - code.size(), ' ');
    return code;
}

} // namespace qv7
