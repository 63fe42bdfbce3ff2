#include "analysis/MeanKineticTemperature.h"

#include "analysis/LoadStatistics.h"
#include "common/Format.h"
#include "storage/SampleCodec.h"

#include <algorithm>
#include <cmath>

namespace qv7 {

namespace {

constexpr double kKelvinAtZeroCelsius = 273.15;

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
        sum += std::exp(-k / (t + kKelvinAtZeroCelsius) - top);
    const double logMean = top + std::log(sum / static_cast<double>(celsius.size()));
    return k / -logMean - kKelvinAtZeroCelsius;
}

std::optional<double> ChannelMeanKineticTemperature(const SampleRows& rows, int channel,
                                                    std::string_view unit,
                                                    double activationEnergy) {
    const bool fahrenheit = unit == kUnitFahrenheit;
    if (!fahrenheit && unit != kUnitCelsius)
        return std::nullopt;
    std::vector<double> celsius;
    celsius.reserve(rows.size());
    const int column = channel == 0 || channel == 1 ? channel : 2;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ChannelReading reading = rows.reading(i, column);
        if (reading.coded || !reading.tenths)
            continue;
        const double value = static_cast<double>(*reading.tenths) / 10.0;
        celsius.push_back(fahrenheit ? (value - 32.0) * 5.0 / 9.0 : value);
    }
    const auto mkt = MeanKineticTemperatureCelsius(celsius, activationEnergy);
    if (!mkt)
        return std::nullopt;
    return fahrenheit ? *mkt * 9.0 / 5.0 + 32.0 : *mkt;
}

std::string MeanKineticTemperatureText(double value, std::string_view unit) {
    return FormatText("%.2f %.*s", value, static_cast<int>(unit.size()), unit.data());
}

} // namespace qv7
