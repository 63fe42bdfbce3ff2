#pragma once
// The workshop's calibration bench as the simulated logger sees it: the reference
// resistors and humidity containers on its inputs, the raw converter counts ("S1") they
// give, and the coefficients the program writes back ("WJ", "WS", "WK").
//
// The bench follows the technician through the program's steps: a calibration begins
// when the program sets the one-second sampling interval; each reference gives 16 counts
// and one more that ends its step, after which the next resistor is on the input. The
// humidity containers take turns, 75 % first, one per humidity calibration that took
// its readings (its counts end after one step).

#include <cstdint>
#include <string>

namespace qv7::sim {

// The counts are this far around the nominal one at most: converter noise, well inside
// the program's 5 % tolerance.
inline constexpr int kCountNoise = 40;
// How far off a faulty step's counts lie, in percent: outside the tolerance.
inline constexpr int kOffStepPercent = 10;
// Counts the program asks for at one reference.
inline constexpr int kCountsPerReference = 17;

struct CalibrationBench {
    // The step (from 1) of every calibration whose counts lie kOffStepPercent above the
    // nominal count, as a broken resistor or converter would give them; 0 none.
    int offStep = 0;
    // The room's temperature in tenths of a degree, as the internal probe reads it; the
    // humidity is calibrated only between 15 and 30 degrees.
    int roomTenths = 235;

    // What the program wrote, as it sent it; empty until then.
    std::string internalCoefficients; // "WJ"
    std::string externalCoefficients; // "WS"
    std::string humidityCoefficients; // "WK"

    // Whether a calibration has begun since the last live reading: the channel readings
    // then come from the bench's inputs.
    bool begun = false;
    // A new calibration begins.
    void restart();
    // The 16 characters of the counter field: internal probe, humidity, external probe,
    // and a spare, four hexadecimal digits each. A logger whose only temperature probe is
    // the external one (the KX420-2) counts it in the first place.
    std::string counts(bool externalProbeFirst = false);

  private:
    int countsInRun_ = 0;
    int humidityRuns_ = 0;
    std::uint32_t noise_ = 12345;
};

} // namespace qv7::sim
