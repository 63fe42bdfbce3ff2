#pragma once
// The mean kinetic temperature of a temperature channel: the single temperature that
// would age a product as much as the recorded ones did (the Haynes formula, as cold-chain
// audits ask for it). High readings weigh far more than low ones, so it lies above the
// arithmetic mean whenever the readings spread.
//
//   MKT = (dH / R) / -ln( (1/n) * sum exp(-dH / (R * T_i)) ),  T_i in kelvin.

#include "analysis/SampleRows.h"
#include "storage/SampleRecords.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv7 {

// The activation energy pharmacopoeias use unless a product states its own, in kJ/mol.
inline constexpr double kDefaultActivationEnergy = 83.144;
// The molar gas constant, in kJ/(mol K).
inline constexpr double kGasConstant = 0.0083144626;

// Of readings in degrees Celsius. Empty without readings or with an activation energy
// that is not above 0.
std::optional<double> MeanKineticTemperatureCelsius(const std::vector<double>& celsius,
                                                    double activationEnergy);

// Of channel 0, 1 or 2 of the rows, in the channel's own unit (a Fahrenheit channel gives
// Fahrenheit). Coded readings are left out. Empty for a channel that is not a temperature
// (its unit is neither degrees Celsius nor Fahrenheit) or holds no reading.
std::optional<double> ChannelMeanKineticTemperature(const SampleRows& rows, int channel,
                                                    std::string_view unit, double activationEnergy);

// "%.2f", a blank and the unit.
std::string MeanKineticTemperatureText(double value, std::string_view unit);

} // namespace qv7
