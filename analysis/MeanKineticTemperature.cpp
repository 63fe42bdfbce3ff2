#include "analysis/MeanKineticTemperature.h"

#include "analysis/LoadStatistics.h"
#include "common/Format.h"
#include "storage/SampleCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qv7 {

namespace {

constexpr double kKelvinAtZeroCelsius = 273.15;
// A channel's readings span at most this many tenths for their terms to be kept in a
// table (a logger's range is about 2,000); a wider span is computed reading by reading.
constexpr std::int64_t kMaxTableSpan = 1 << 16;

// The Haynes term of a reading, relative to the hottest one's (top).
double Term(double k, double top, double celsius) {
    return std::exp(-k / (celsius + kKelvinAtZeroCelsius) - top);
}

double FromSum(double k, double top, double sum, std::size_t count) {
    const double logMean = top + std::log(sum / static_cast<double>(count));
    return k / -logMean - kKelvinAtZeroCelsius;
}

} // namespace

std::optional<double> MeanKineticTemperatureCelsius(const std::vector<double>& celsius,
                                                    double activationEnergy) {
    if (celsius.empty() || !(activationEnergy > 0))
        return std::nullopt;
    const double k = activationEnergy / kGasConstant; // about 10000 K
    // The terms are near 1e-15 at room temperature; summing them relative to the largest
    // keeps every digit however long the report.
    const double hottest = *std::max_element(celsius.begin(), celsius.end());
    const double top = -k / (hottest + kKelvinAtZeroCelsius);
    double sum = 0;
    for (const double t : celsius)
        sum += Term(k, top, t);
    return FromSum(k, top, sum, celsius.size());
}

std::optional<double> ChannelMeanKineticTemperature(const SampleRows& rows, int channel,
                                                    std::string_view unit,
                                                    double activationEnergy) {
    const bool fahrenheit = unit == kUnitFahrenheit;
    if (!fahrenheit && unit != kUnitCelsius)
        return std::nullopt;
    std::vector<std::int64_t> tenths;
    tenths.reserve(rows.size());
    const int column = channel == 0 || channel == 1 ? channel : 2;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ChannelReading reading = rows.reading(i, column);
        if (!reading.coded && reading.tenths)
            tenths.push_back(*reading.tenths);
    }
    if (tenths.empty() || !(activationEnergy > 0))
        return std::nullopt;
    auto celsius = [fahrenheit](std::int64_t t) {
        const double value = static_cast<double>(t) / 10.0;
        return fahrenheit ? (value - 32.0) * 5.0 / 9.0 : value;
    };
    // The same terms, summed in the same order, as MeanKineticTemperatureCelsius() sums
    // them: a report repeats a few thousand readings, so each term is worked out once.
    const double k = activationEnergy / kGasConstant;
    const auto [coldest, hottest] = std::minmax_element(tenths.begin(), tenths.end());
    const double top = -k / (celsius(*hottest) + kKelvinAtZeroCelsius);
    const std::int64_t span = *hottest - *coldest;
    std::vector<double> terms(span < kMaxTableSpan ? static_cast<std::size_t>(span) + 1 : 0, -1.0);
    double sum = 0;
    for (const std::int64_t t : tenths) {
        if (terms.empty()) {
            sum += Term(k, top, celsius(t));
            continue;
        }
        double& term = terms[static_cast<std::size_t>(t - *coldest)];
        if (term < 0)
            term = Term(k, top, celsius(t));
        sum += term;
    }
    const double mkt = FromSum(k, top, sum, tenths.size());
    return fahrenheit ? mkt * 9.0 / 5.0 + 32.0 : mkt;
}

std::string MeanKineticTemperatureText(double value, std::string_view unit) {
    return FormatText("%.2f %.*s", value, static_cast<int>(unit.size()), unit.data());
}

} // namespace qv7
