#include "sim/CalibrationBench.h"

#include "common/Format.h"

#include <algorithm>

namespace qv7::sim {

namespace {

// The converter counts of the references, as the program expects them.
constexpr int kInternalReferences[] = {30523, 24480, 4175}; // -30, 0, +80 degrees
constexpr int kExternalReferences[] = {31680, 25613, 2616}; // -40, 0, +105 degrees
constexpr int kHumidity75 = 41924;
constexpr int kHumidity33 = 52863;

} // namespace

void CalibrationBench::restart() {
    begun = true;
    // A humidity calibration is one reference long: when its counts were all taken, the
    // technician moves the probe to the other container.
    if (countsInRun_ == kCountsPerReference)
        ++humidityRuns_;
    countsInRun_ = 0;
}

std::string CalibrationBench::counts(bool externalProbeFirst) {
    const int step = std::min(countsInRun_ / kCountsPerReference, 2);
    ++countsInRun_;
    const auto reading = [&](int nominal) {
        // A small linear congruential generator: the same noise on every run, so that a
        // failing test can be repeated.
        noise_ = noise_ * 1103515245u + 12345u;
        const int noise = static_cast<int>((noise_ >> 16) % (2 * kCountNoise + 1)) - kCountNoise;
        const int value = offStep == step + 1 ? nominal * (100 + kOffStepPercent) / 100 : nominal;
        return std::clamp(value + noise, 0, 0xFFFF);
    };
    const int humidity = humidityRuns_ % 2 == 0 ? kHumidity75 : kHumidity33;
    const int first = externalProbeFirst ? kExternalReferences[step] : kInternalReferences[step];
    return FormatText("%04X%04X%04X%04X", reading(first), reading(humidity),
                      reading(kExternalReferences[step]), 0);
}

} // namespace qv7::sim
