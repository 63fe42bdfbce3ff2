/*
 * Converts raw logger values into text and times. 16-bit sample words become tenths or reserved
 * names, configuration bytes become the column layout of a sample line, and header bytes become a
 * start time and interval. Times become fixed-width stamps. Every function is stateless; the page
 * decoder calls them for each page and each sample.
 */
#include "storage/SampleCodec.h"

#include "common/WorkspaceNames.h"

#include <cstdio>

namespace qv7 {

std::string SampleText(std::uint16_t word) {
    switch (word) {
    case kWordUnderRange:
        return names::kUnderRange;
    case kWordOverRange:
        return names::kOverRange;
    case kWordSensorError:
        return names::kSensorError;
    default:
        break;
    }
    // Words other than the reserved ones are read as signed tenths: 0x00FA is 250, and 0xFFFB is
    // -5.
    std::string text = std::to_string(static_cast<std::int16_t>(word));
    // Tenths: at least one digit must stand before the point.
    if (text.size() == 1)
        text.insert(0, "0");
    else if (text.size() == 2 && text[0] == '-')
        text.insert(1, "0");
    // Here 5 has become 05 and gives 0.5, -5 has become -05 and gives -0.5, and 250 gives 25.0.
    text.insert(text.size() - 1, ".");
    return text;
}

std::string SampleText(std::uint8_t high, std::uint8_t low) {
    // The high byte comes first: 0x01 and 0x2C give 300, shown as 30.0.
    return SampleText(static_cast<std::uint16_t>((high << 8) | low));
}

int ChannelSet::recordedCount() const {
    int n = 0;
    for (int c = 0; c < columns; ++c)
        n += recorded[c] ? 1 : 0;
    return n;
}

ChannelSet DecodeChannelSet(int modelType, std::uint8_t config) {
    const std::string temperature =
        (config & channel_bits::kFahrenheit) ? kUnitFahrenheit : kUnitCelsius;
    ChannelSet set;
    // Column 0 always follows the channel A bit, with the temperature unit chosen by the
    // Fahrenheit bit.
    set.recorded[0] = (config & channel_bits::kChannelA) != 0;
    set.units[0] = temperature;
    switch (modelType) {
    case 0: // KX420: temperature and humidity
        set.recorded[1] = (config & channel_bits::kChannelB) != 0;
        set.units[1] = kUnitHumidity;
        break;
    case 1: // KX430: two temperatures
        set.recorded[1] = (config & channel_bits::kChannelB) != 0;
        set.units[1] = temperature;
        break;
    case 3: // KX410: internal temperature, humidity, external temperature
        set.columns = 3;
        set.recorded[1] = (config & channel_bits::kChannelB) != 0;
        set.units[1] = kUnitHumidity;
        set.recorded[2] = (config & channel_bits::kChannelC) != 0;
        set.units[2] = temperature;
        break;
    case 4: // KX440: its external probe is channel C, not B
        set.recorded[1] = (config & channel_bits::kChannelC) != 0;
        set.units[1] = temperature;
        break;
    default: // no such model: two columns, the second without a unit
        set.recorded[1] = (config & channel_bits::kChannelB) != 0;
        break;
    }
    return set;
}

std::chrono::seconds IntervalOfCode(int code) {
    using std::chrono::seconds;
    static constexpr int kSeconds[] = {1, 5, 10, 15, 30, 60, 300, 600, 900, 1800, 3600};
    // Codes index the table: 0 is 1 s, 5 is 60 s, 10 is 3600 s; anything outside it, such as 11 or
    // 255, gives zero.
    if (code < 0 || code >= static_cast<int>(std::size(kSeconds)))
        return seconds{0};
    return seconds{kSeconds[code]};
}

SampleTime DefaultSampleTime() {
    using namespace std::chrono;
    return SampleTime{sys_days{year{2000} / January / 1}};
}

SampleTime StartTimeOfHeader(const std::uint8_t bytes[6], bool* valid) {
    using namespace std::chrono;
    const year_month_day date{year{2000 + bytes[0]}, month{bytes[1]}, day{bytes[2]}};
    // date.ok() rejects month 13 or day 30 of month 2; hours must be below 24, and minutes and
    // seconds below 60.
    const bool ok = date.ok() && bytes[3] < 24 && bytes[4] < 60 && bytes[5] < 60;
    if (valid)
        *valid = ok;
    if (!ok)
        return DefaultSampleTime();
    return SampleTime{sys_days{date}} + hours{bytes[3]} + minutes{bytes[4]} + seconds{bytes[5]};
}

std::string FormatTimeStamp(SampleTime time) {
    std::string text;
    AppendTimeStamp(text, time);
    return text;
}

void AppendTimeStamp(std::string& out, SampleTime time) {
    using namespace std::chrono;
    // floor rounds toward earlier days, so the remainder measured from the start of the day is
    // never negative.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{time - day};
    const int year = static_cast<int>(date.year());
    const int fields[] = {static_cast<int>(static_cast<unsigned>(date.month())),
                          static_cast<int>(static_cast<unsigned>(date.day())),
                          static_cast<int>(clock.hours().count()),
                          static_cast<int>(clock.minutes().count()),
                          static_cast<int>(clock.seconds().count())};
    // The digit arithmetic below handles only four non-negative year digits.
    if (year < 0 || year > 9999) {
        // Far outside any logger's clock; printf gives such a year its sign and digits.
        char text[48];
        std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", year, fields[0],
                      fields[1], fields[2], fields[3], fields[4]);
        out += text;
        return;
    }
    // Fills exactly 19 characters as YYYY/MM/DD HH:MM:SS, with no terminator. Field i puts its
    // separator at 4+3i and its two digits right after it; field 2, for example, writes the space
    // at 10 and the hours at 11 and 12.
    char text[19] = {static_cast<char>('0' + year / 1000), static_cast<char>('0' + year / 100 % 10),
                     static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10)};
    const char separators[] = {'/', '/', ' ', ':', ':'};
    for (int i = 0; i < 5; ++i) {
        text[4 + 3 * i] = separators[i];
        text[5 + 3 * i] = static_cast<char>('0' + fields[i] / 10);
        text[6 + 3 * i] = static_cast<char>('0' + fields[i] % 10);
    }
    // sizeof covers all 19 characters, because the array holds no terminating null.
    out.append(text, sizeof text);
}

} // namespace qv7
