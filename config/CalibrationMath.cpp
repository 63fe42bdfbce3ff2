#include "config/CalibrationMath.h"

#include "config/ReadoutText.h"

#include "comm/SetupCodec.h"
#include "common/Format.h"
#include "config/CalibrationTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace qv7 {

namespace {

// The average lines of the reference points.
constexpr char kAverageInternalLow[] = "Coefficente CNT-30: %d\r\n";
constexpr char kAverageZero[] = "Coefficente CNT0: %d\r\n";
constexpr char kAverageInternalHigh[] = "Coefficente CNT80: %d\r\n";
constexpr char kAverageExternalLow[] = "Coefficente CNT-40: %d\r\n";
constexpr char kAverageExternalHigh[] = "Coefficente CNT105: %d\r\n";

constexpr std::array<ReferencePoint, kTemperatureSteps> kInternal = {{
    {30523, texts::kReferenceInternalLow, kAverageInternalLow},
    {24480, texts::kReferenceInternalZero, kAverageZero},
    {4175, texts::kReferenceInternalHigh, kAverageInternalHigh},
}};
constexpr std::array<ReferencePoint, kTemperatureSteps> kExternal = {{
    {31680, texts::kReferenceExternalLow, kAverageExternalLow},
    {25613, texts::kReferenceExternalZero, kAverageZero},
    {2616, texts::kReferenceExternalHigh, kAverageExternalHigh},
}};
constexpr std::array<ReferencePoint, 2> kHumidity = {{
    {52863, texts::kReferenceRh33, report::kCnt33},
    {41924, texts::kReferenceRh75, report::kCnt75},
}};

// The gains' numerators and the offsets' factors of the logger's linearisation, per
// probe. The offsets scale back to the count at 0 degrees.
struct TemperatureConstants {
    float lowNumerator;
    float lowFactor;
    float highNumerator;
    float highFactor;
    float zeroCount;
};
constexpr TemperatureConstants kInternalConstants = {
    198017024.0f, 0.00016548072744626552f, -665354240.0f, -4.92489525640849e-05f, 24480.0f};
constexpr TemperatureConstants kExternalConstants = {
    198803456.0f, 0.00016482610953971744f, -753565696.0f, -4.348393122199923e-05f, 25613.0f};

// Each operation stored back into a float, so that every step rounds to single
// precision whatever the compiler keeps in its registers.
int Gain(float numerator, int span) {
    volatile float quotient = numerator / static_cast<float>(span);
    volatile float rounded = quotient + 0.5f;
    return static_cast<int>(rounded);
}

int Offset(int span, float factor, float zeroCount, int zero) {
    volatile float scaled = static_cast<float>(span) * factor;
    volatile float counts = scaled * zeroCount;
    volatile float rounded = counts + 0.5f;
    volatile float offset = rounded - static_cast<float>(zero);
    return static_cast<int>(offset);
}

std::string RemoveLeadingZeros(std::string text) {
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    text.erase(0, start);
    const std::size_t digits = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    while (text.size() > digits + 1 && text[digits] == '0' && text[digits + 1] != '.')
        text.erase(digits, 1);
    return text;
}

} // namespace

bool IsTemperatureCalibration(int type) {
    return type == kCalInternal || type == kCalExternal || type == kCalExternalKX420_2;
}

bool IsExternalCalibration(int type) {
    return type == kCalExternal || type == kCalExternalKX420_2;
}

const std::array<ReferencePoint, kTemperatureSteps>& TemperatureReferences(int type) {
    return IsExternalCalibration(type) ? kExternal : kInternal;
}

const ReferencePoint& HumidityReference(int step) {
    return kHumidity[step == kHumidity75 ? 1 : 0];
}

bool CountAccepted(int count, int nominal) {
    const int tolerance = nominal * 5 / 100;
    return count >= nominal - tolerance && count <= nominal + tolerance;
}

std::size_t CountPosition(int type) {
    switch (type) {
    case kCalExternal:
        return 8;
    case kCalHumidity:
        return 4;
    default: // the internal probe, and the KX420-2's only probe
        return 0;
    }
}

TemperatureCoefficients ComputeTemperatureCoefficients(bool external, int low, int zero, int high) {
    const TemperatureConstants& k = external ? kExternalConstants : kInternalConstants;
    TemperatureCoefficients c{};
    c.lowGain = Gain(k.lowNumerator, low - zero);
    c.lowOffset = Offset(low - zero, k.lowFactor, k.zeroCount, zero);
    c.highGain = Gain(k.highNumerator, high - zero);
    c.highOffset = Offset(high - zero, k.highFactor, k.zeroCount, zero);
    return c;
}

int Low16(int value) {
    return value & 0xFFFF;
}

std::string TemperatureParameter(int zero, const TemperatureCoefficients& c) {
    std::string text;
    for (int value : {zero, c.lowGain, c.lowOffset, c.highGain, c.highOffset})
        text += FormatText("%04X", static_cast<unsigned>(value) & 0xFFFFu);
    return text;
}

double CorrectedHumidity(int step, double typed, double workingTemperature) {
    const double perDegree = step == kHumidity75 ? 0.15 : 0.1;
    return typed + perDegree * (25 - workingTemperature);
}

std::optional<HumidityCoefficients> ComputeHumidityCoefficients(int count33, double rh33,
                                                                int count75, double rh75) {
    const long long d = static_cast<long long>(count75 - count33) * 16000;
    const double n = std::trunc((10 * rh75 * 16 - 10 * rh33 * 16) * 16000);
    if (d == 0 || n == 0 || !std::isfinite(n))
        return std::nullopt;
    const double gain = std::trunc(n / static_cast<double>(d) * 2147483648.0);
    const double offset =
        std::trunc(10 * rh33 * 256000 * static_cast<double>(d) / n - count33 * 16000.0);
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    if (!(gain >= kMin && gain <= kMax && offset >= kMin && offset <= kMax))
        return std::nullopt;
    return HumidityCoefficients{static_cast<std::int32_t>(gain), static_cast<std::int32_t>(offset)};
}

std::string HumidityParameter(const HumidityCoefficients& c) {
    return FormatText("%08X%08X", static_cast<std::uint32_t>(c.gain),
                      static_cast<std::uint32_t>(c.offset));
}

double WorkingTemperature(const std::string& reading) {
    if (reading.size() < 7)
        return 0;
    const std::string value = reading.substr(2, 5);
    char* end = nullptr;
    const long tenths = std::strtol(value.c_str(), &end, 10);
    if (end == value.c_str())
        return 0;
    return tenths / 10.0;
}

bool WorkingTemperatureAccepted(double degrees) {
    return degrees > kWorkingTemperatureMin && degrees < kWorkingTemperatureMax;
}

CalibrationChoices EnabledCalibrations(std::string_view model, bool sequence) {
    CalibrationChoices c;
    if (sequence) {
        const bool humidityModel = model == "KX420-2" || model == "KX410-2";
        c.serialNumber = c.defaults = false;
        c.humidity = c.ok = humidityModel;
        return c;
    }
    if (model == "KX420-1") {
        c.internal = c.humidity = true;
    } else if (model == "KX420-2") {
        c.external = c.humidity = true;
    } else if (model == "KX430" || model == "KX430-1" || model == "KX440" || model == "KX440-1") {
        c.internal = c.external = true;
    } else if (model == "KX410-1" || model == "KX410-2") {
        c.internal = c.external = c.humidity = true;
    }
    return c;
}

int CalibrationTypeOf(int choice, std::string_view model) {
    return choice == kCalExternal && model == "KX420-2" ? kCalExternalKX420_2 : choice;
}

int TypeAfterSerialNumber(std::string_view model) {
    return model == "KX420-2" ? kCalSerialNumber + 2 : kCalSerialNumber + 1;
}

std::optional<std::string> DefaultConfigByte(std::string_view model) {
    if (model == "KX430" || model == "KX430-1" || model == "KX440" || model == "KX440-1")
        return "02";
    if (model == "KX420-1" || model == "KX420-2")
        return "06";
    if (model == "KX410-1")
        return "16";
    if (model == "KX410-2")
        return "2E";
    return std::nullopt;
}

bool SerialNumberAcceptable(std::string_view text) {
    return !text.empty() && text.size() <= kSerialNumberLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

std::optional<SetupDateTime> ParseCalibrationClock(std::string_view date, std::string_view time) {
    const auto number = [](std::string_view text, std::size_t at, std::size_t length) -> int {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    if (date.size() != 10 || date[4] != '/' || date[7] != '/' || time.size() != 8 ||
        time[2] != ':' || time[5] != ':')
        return std::nullopt;
    SetupDateTime t;
    t.year = number(date, 0, 4);
    t.month = number(date, 5, 2);
    t.day = number(date, 8, 2);
    t.hour = number(time, 0, 2);
    t.minute = number(time, 3, 2);
    t.second = number(time, 6, 2);
    t.valid = true;
    if (t.year < 2000 || t.year > 2255 || !IsRealDateTime(t))
        return std::nullopt;
    return t;
}

std::string CalibrationReadout(std::string_view value) {
    return RemoveLeadingZeros(ReadoutText(value));
}

} // namespace qv7
