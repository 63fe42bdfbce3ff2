#pragma once
// The arithmetic of the service calibration, apart from the dialogue that drives it: the
// reference points and their tolerance, the coefficients written into the logger and
// their wire text, and which calibrations each model offers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "comm/SetupBlock.h"

namespace qv7 {

// The calibration types, as the type dialog and the sequence count them.
enum CalibrationType : int {
    kCalSerialNumber = 0,
    kCalInternal = 1,
    kCalExternal = 2,
    kCalHumidity = 3,
    kCalDefaults = 4,
    kCalExternalKX420_2 = 5, // the KX420-2's probe: counted and written as its first channel
};

inline constexpr int kReadingsPerStep = 16;
inline constexpr int kTemperatureSteps = 3;
inline constexpr int kHumidity33 = 0;
inline constexpr int kHumidity75 = 1;

// A reference point: the count the converter must give there, what the technician is
// asked to put on the input, and how the step's average is reported.
struct ReferencePoint {
    int nominalCount;
    const char* message;
    const char* averageLine; // "Coefficente CNT...: %d\r\n"
};

bool IsTemperatureCalibration(int type);
bool IsExternalCalibration(int type);
const std::array<ReferencePoint, kTemperatureSteps>& TemperatureReferences(int type);
const ReferencePoint& HumidityReference(int step);

// Whether a raw count lies within 5 % of the nominal one (the tolerance in whole counts,
// rounded down, as the logger's firmware checks it).
bool CountAccepted(int count, int nominal);

// Where a calibration finds its count in the "S1" counter field (16 characters).
std::size_t CountPosition(int type);

// The four temperature coefficients from the step averages at the low point, 0 degrees
// and the high point, in single precision as the logger computes with them.
struct TemperatureCoefficients {
    int lowGain;
    int lowOffset;
    int highGain;
    int highOffset;
};
TemperatureCoefficients ComputeTemperatureCoefficients(bool external, int low, int zero, int high);
// Z and the four coefficients, each as four hexadecimal digits of its low 16 bits.
std::string TemperatureParameter(int zero, const TemperatureCoefficients& c);
// A value as the report prints it and the logger takes it: its low 16 bits.
int Low16(int value);

// The humidity in a container corrected to 25 degrees from the working temperature.
double CorrectedHumidity(int step, double typed, double workingTemperature);
// KG and KO from the two steps' averages and corrected humidities; nothing when the two
// steps give no slope (equal counts or humidities) or a value the logger cannot hold.
struct HumidityCoefficients {
    std::int32_t gain;
    std::int32_t offset;
};
std::optional<HumidityCoefficients> ComputeHumidityCoefficients(int count33, double rh33,
                                                                int count75, double rh75);
// KG then KO, each as eight hexadecimal digits.
std::string HumidityParameter(const HumidityCoefficients& c);

// The working temperature in degrees from a channel reading ("S0"), or 0 when the value
// is a code ("_err", "_ofl", "_und").
double WorkingTemperature(const std::string& reading);
inline constexpr double kWorkingTemperatureMin = 15.0;
inline constexpr double kWorkingTemperatureMax = 30.0;
bool WorkingTemperatureAccepted(double degrees);

// Which calibrations the type dialog offers for a model; in sequence mode only the
// humidity, and only on the models with a humidity probe of their own.
struct CalibrationChoices {
    bool internal = false;
    bool external = false;
    bool humidity = false;
    bool serialNumber = true;
    bool defaults = true;
    bool ok = true;
};
CalibrationChoices EnabledCalibrations(std::string_view model, bool sequence);
// The type a choice of the dialog starts.
int CalibrationTypeOf(int choice, std::string_view model);
// The type offered after the serial number has been set.
int TypeAfterSerialNumber(std::string_view model);
// The CONFIG byte of the model's default configuration; nothing for an unknown model.
std::optional<std::string> DefaultConfigByte(std::string_view model);

// Whether text can be written as the serial number: 1 to 8 printable characters without
// blanks, which the logger pads its field with.
inline constexpr std::size_t kSerialNumberLength = 8;
bool SerialNumberAcceptable(std::string_view text);
// The clock set with the serial number, from "YYYY/MM/DD" and "HH:MM:SS"; nothing when
// either is not a real date or time the logger can hold.
std::optional<SetupDateTime> ParseCalibrationClock(std::string_view date, std::string_view time);

// A reading as the progress window and the report show it: the live readout with its
// leading blanks and zeros removed ("+0235" becomes "23.5", "-0050" becomes "-5.0").
std::string CalibrationReadout(std::string_view value);

} // namespace qv7
