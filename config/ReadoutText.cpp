/*
 * Turns the five raw characters of a channel value into a six-wide readout, and turns readouts
 * back into numbers and chart points. ReadoutText adds the decimal point, and ReadoutNumber parses
 * that text again for the Plotted functions.
 */
#include "config/ReadoutText.h"

#include "common/TextTrim.h"

#include <cmath>
#include <cstdlib>

namespace qv7 {

namespace {
constexpr std::size_t kValueLength = 5;
constexpr char kCodeMark = '_';
// A code is shown without its first two characters: the blank that aligns it and "_".
constexpr std::size_t kCodePrefix = 2;
constexpr int kCelsiusOffset = 500;
constexpr int kFahrenheitOffset = 580;

std::string PadLeft(std::string text) {
    if (text.size() < kReadoutWidth)
        text.insert(0, kReadoutWidth - text.size(), ' ');
    return text;
}
} // namespace

bool IsValueCode(std::string_view value) {
    return value.find(kCodeMark) != std::string_view::npos;
}

// Example: "+0235" becomes "+023.5", then loses one leading zero and the plus to give "23.5",
// padded to "  23.5". Only a single zero is dropped. An empty value gives six blanks.
std::string ReadoutText(std::string_view value) {
    value = value.substr(0, kValueLength);
    if (IsValueCode(value))
        return PadLeft(std::string(value.substr(std::min(kCodePrefix, value.size()))));
    std::string text;
    if (!value.empty()) {
        text.reserve(value.size() + 1);
        text.append(value.substr(0, value.size() - 1));
        text.push_back('.');
        text.push_back(value.back());
    }
    if (text.size() > 1 && text[1] == '0')
        text.erase(1, 1);
    if (!text.empty() && text[0] == '+')
        text.erase(0, 1);
    return PadLeft(std::move(text));
}

double ReadoutNumber(std::string_view readout) {
    const std::string text(Trim(readout));
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // strtod leaves end at the start when nothing parses, as for "err", which then reads 0.
    return end == text.c_str() ? 0.0 : number;
}

// Example: 23.5 in Celsius plots 235 + 500 = 735, and -50.0 C plots 0. In Fahrenheit, -58.0 F
// plots 0.
int PlottedTemperature(std::string_view readout, char unit) {
    return static_cast<int>(std::lround(ReadoutNumber(readout) * 10)) +
           (unit == kCelsiusUnit ? kCelsiusOffset : kFahrenheitOffset);
}

int PlottedHumidity(std::string_view readout) {
    return static_cast<int>(std::lround(ReadoutNumber(readout) * 10));
}

} // namespace qv7
