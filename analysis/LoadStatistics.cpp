/*
 * Turns the channel texts of a loaded report into a maximum, a minimum and an average for each
 * channel. ReadingOf sorts a text into coded or not and, when it is not coded, parses its leading
 * number into whole tenths. ChannelStatistics::accumulate folds each reading into running extremes
 * and an exact integer sum. finish then gives the texts of the extremes as they were read, and the
 * average from FormatAverage with the unit of the first valid text. When nothing counted, finish
 * gives the not-recorded text and the layout's unit instead.
 */
#include "analysis/LoadStatistics.h"

#include "comm/CMLInstrument.h"
#include "common/TextTrim.h"
#include "storage/SampleCodec.h"

#include <cstdio>
#include <cstdlib>

namespace qv7 {

namespace {

// A reading is a signed 16-bit number of tenths; nine integer digits leave room for
// hand-edited files while the sum of any file stays far inside 64 bits.
constexpr int kMaxIntegerDigits = 9;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace

// Each underscore starts a candidate, and the up to four characters from it are compared with the
// codes, so a code is found anywhere in the text and not only at its start.
bool HasErrorCode(std::string_view text) {
    // Every line of a report passes here: look only where a code can begin.
    for (auto at = text.find('_'); at != std::string_view::npos; at = text.find('_', at + 1)) {
        const std::string_view code = text.substr(at, 4);
        if (code == names::kSensorError || code == names::kOverRange || code == names::kUnderRange)
            return true;
    }
    return false;
}

bool IsCodedText(std::string_view text) {
    return HasErrorCode(text) || Contains(text, names::kNotRecorded);
}

// Blanks are skipped, then one sign, the integer digits and the first two fraction digits are
// read; any later digits are read but ignored. Example: "-12.34 °C" gives whole 12, tenths 3 and
// no round-up, so -123. ".5" is accepted and gives 5.
std::optional<std::int64_t> ValueInTenths(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    std::int64_t whole = 0;
    int digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // The count is checked before the digit is added, so whole stays below 10^9 and whole * 10
        // cannot overflow.
        if (++digits > kMaxIntegerDigits)
            return std::nullopt;
        whole = whole * 10 + (text[i++] - '0');
    }
    int tenths = 0;
    bool roundUp = false;
    int fractionDigits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            const int d = text[i++] - '0';
            if (fractionDigits == 0)
                tenths = d;
            else if (fractionDigits == 1)
                roundUp = d >= 5;
            ++fractionDigits;
        }
    }
    // A lone sign, a lone "." or text with no leading digits gives no number rather than 0.
    if (digits == 0 && fractionDigits == 0)
        return std::nullopt;
    // The round-up is added to the magnitude before the sign, so halves round away from zero.
    // Example: "23.46" gives 230 + 4 + 1 = 235, and "-23.46" gives -235.
    const std::int64_t value = whole * 10 + tenths + (roundUp ? 1 : 0);
    return negative ? -value : value;
}

// The coded check comes first, so an error text is not parsed for a number even when it contains
// one.
ChannelReading ReadingOf(std::string_view text) {
    if (IsCodedText(text))
        return ChannelReading{true, std::nullopt};
    return ChannelReading{false, ValueInTenths(text)};
}

// Example: "23.5 °C" gives "°C". A text with no blank has no unit and gives an empty string.
std::string UnitOfText(std::string_view text) {
    const auto blank = text.find(' ');
    if (blank == std::string_view::npos)
        return {};
    return std::string(Trim(text.substr(blank + 1)));
}

// Only channel 1 of those three kinds gives the humidity unit; every other kind and channel gives
// degrees Celsius.
std::string LayoutUnit(int instrumentKind, int channel) {
    // Only the humidity channel of the T and RH layouts is not a temperature.
    const bool humidity =
        channel == 1 && (instrumentKind == kKindKX420 || instrumentKind == kKindUnused ||
                         instrumentKind == kKindKX410);
    return humidity ? kUnitHumidity : kUnitCelsius;
}

std::string FormatAverage(std::int64_t sumTenths, std::int64_t count) {
    // Scaling by 10 before dividing makes the quotient hundredths, which is what the two decimals
    // print.
    const std::int64_t scaled = sumTenths * 10; // hundredths times count
    std::int64_t q = scaled / count;
    const std::int64_t r = scaled % count;
    const std::int64_t twice = 2 * (r < 0 ? -r : r);
    // This rounds to nearest with ties to even. Example: sum 5, count 4 gives scaled 50, q 12, r
    // 2, twice 4 == count; q is even, so "0.12" stands for 0.125. For sum -5 the truncated q is
    // -12, which also stays.
    if (twice > count || (twice == count && q % 2 != 0))
        q += scaled < 0 ? -1 : 1;
    // The sign is printed apart from the digits because magnitude / 100 would drop it for averages
    // between -1 and 0. Example: q -5 prints "-0.05".
    const bool negative = q < 0;
    const std::int64_t magnitude = negative ? -q : q;
    char text[48];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", negative ? "-" : "",
                  static_cast<long long>(magnitude / 100), static_cast<long long>(magnitude % 100));
    return text;
}

std::string SamplingIntervalText(std::int64_t seconds) {
    if (seconds <= 0)
        return {};
    // Only the largest non-zero unit is printed. Example: 5400 s gives "01 hour" and the 30
    // minutes are dropped; 90 s gives "01 min"; 45 s gives "45 sec".
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds / 60 % 60;
    const std::int64_t secs = seconds % 60;
    char text[32];
    if (hours != 0)
        std::snprintf(text, sizeof text, "%02lld hour", static_cast<long long>(hours));
    else if (minutes != 0)
        std::snprintf(text, sizeof text, "%02lld min", static_cast<long long>(minutes));
    else
        std::snprintf(text, sizeof text, "%02lld sec", static_cast<long long>(secs));
    return text;
}

bool ChannelStatistics::accumulate(std::string_view text) {
    return accumulate(text, ReadingOf(text));
}

// Returns true only for a coded text. A text with no number returns false but changes nothing.
bool ChannelStatistics::accumulate(std::string_view text, const ChannelReading& reading) {
    if (reading.coded)
        return true;
    const auto& value = reading.tenths;
    // A text with no number is no reading; counting it as 0 would drag the minimum and
    // the average down.
    if (!value)
        return false;
    // The first valid reading seeds both extremes and the unit. Later readings replace an extreme
    // only when strictly past it, so on a tie the earliest text is kept.
    if (count_ == 0) {
        maximum_ = minimum_ = *value;
        maximumText_.assign(text);
        minimumText_.assign(text);
        unit_ = UnitOfText(text);
    } else if (*value > maximum_) {
        maximum_ = *value;
        maximumText_.assign(text);
    } else if (*value < minimum_) {
        minimum_ = *value;
        minimumText_.assign(text);
    }
    // The sum stays in whole tenths, so the average is exact for any count.
    sumTenths_ += *value;
    ++count_;
    return false;
}

ChannelSummary ChannelStatistics::finish(const std::string& fallbackUnit) const {
    ChannelSummary s;
    // With no valid reading, every statistic is the not-recorded text and the unit falls back to
    // the layout's.
    if (count_ == 0) {
        s.maximum = s.minimum = s.average = names::kNotRecorded;
        s.unit = fallbackUnit;
        return s;
    }
    s.maximum = maximumText_;
    s.minimum = minimumText_;
    // The average speaks the unit of the readings it comes from: a Fahrenheit report
    // averages in Fahrenheit.
    s.unit = unit_;
    // Example: sum 470 over 2 readings with unit "°C" gives "23.50 °C".
    s.average = FormatAverage(sumTenths_, count_);
    if (!s.unit.empty())
        s.average += " " + s.unit;
    return s;
}

} // namespace qv7
