#include "sim/SampleGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv7::sim {

namespace {

using namespace std::chrono;

// About one reading in 700 of a channel is a sensor error: a download of a few
// thousand samples shows one or two, as a loose probe connector does.
constexpr std::uint64_t kSensorErrorOdds = 700;

// The room: 21 degrees on average, 1.6 degrees warmer at 15:00 than the mean.
constexpr double kRoomMean = 21.0;
constexpr double kRoomSwing = 1.6;
constexpr double kRoomWarmestHour = 15.0;
constexpr double kRoomNoise = 0.15;
// Relative humidity drops as the air warms up: 3.5 %RH a degree.
constexpr double kHumidityMean = 45.0;
constexpr double kHumidityPerDegree = -3.5;
constexpr double kHumidityNoise = 0.8;
// A cold store at +4 degrees, the compressor cycling every 45 minutes, a 40-minute
// defrost every six hours from 02:00 that lifts the air by up to 5 degrees.
constexpr double kColdStoreMean = 4.0;
constexpr double kColdStoreCycle = 0.5;
constexpr double kColdStoreCycleMinutes = 45.0;
constexpr int kColdStoreDefrostEveryHours = 6;
constexpr int kColdStoreFirstDefrostHour = 2;
constexpr double kColdStoreDefrostMinutes = 40.0;
constexpr double kColdStoreDefrostRise = 5.0;
constexpr double kColdStoreNoise = 0.1;
// A freezer at -18.5 degrees, an hour's cycle, a 30-minute defrost every eight hours
// from 04:00 that lifts it by up to 7 degrees.
constexpr double kFreezerMean = -18.5;
constexpr double kFreezerCycle = 0.8;
constexpr double kFreezerCycleMinutes = 60.0;
constexpr int kFreezerDefrostEveryHours = 8;
constexpr int kFreezerFirstDefrostHour = 4;
constexpr double kFreezerDefrostMinutes = 30.0;
constexpr double kFreezerDefrostRise = 7.0;
constexpr double kFreezerNoise = 0.1;

std::uint64_t Mix(std::uint64_t x) {
    // splitmix64's finaliser: every input bit moves every output bit.
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

std::uint64_t Hash(std::uint32_t seed, sys_seconds time, Quantity quantity, int salt) {
    return Mix(Mix(Mix(seed) ^ std::uint64_t(time.time_since_epoch().count())) ^
               (std::uint64_t(quantity) << 8 | std::uint64_t(salt)));
}

// Uniform in [-1, 1].
double Noise(std::uint32_t seed, sys_seconds time, Quantity quantity) {
    return double(Hash(seed, time, quantity, 1) >> 11) / double(1ULL << 52) - 1.0;
}

double HourOfDay(sys_seconds time) {
    const auto sinceMidnight = time - floor<days>(time);
    return double(sinceMidnight.count()) / 3600.0;
}

double MinutesOf(sys_seconds time) {
    return double(time.time_since_epoch().count()) / 60.0;
}

// The rise of a defrost that starts every `everyHours` from `firstHour` and lasts
// `minutes`: up quickly, back down as the compressor catches up.
double DefrostRise(sys_seconds time, int everyHours, int firstHour, double minutes, double rise) {
    const double hour = HourOfDay(time);
    const double sinceStart =
        std::fmod(hour - firstHour + 24.0, double(everyHours)) * 60.0; // minutes
    if (sinceStart >= minutes)
        return 0.0;
    return rise * std::sin(std::numbers::pi * sinceStart / minutes);
}

double Cycle(sys_seconds time, double periodMinutes) {
    return std::sin(2.0 * std::numbers::pi * MinutesOf(time) / periodMinutes);
}

double RoomCurve(sys_seconds time) {
    return kRoomMean + kRoomSwing * std::cos(2.0 * std::numbers::pi *
                                             (HourOfDay(time) - kRoomWarmestHour) / 24);
}

double Value(Quantity quantity, sys_seconds time, std::uint32_t seed) {
    const double noise = Noise(seed, time, quantity);
    switch (quantity) {
    case Quantity::RoomTemperature:
        return RoomCurve(time) + kRoomNoise * noise;
    case Quantity::RoomHumidity:
        return std::clamp(kHumidityMean + kHumidityPerDegree * (RoomCurve(time) - kRoomMean) +
                              kHumidityNoise * noise,
                          5.0, 98.0);
    case Quantity::ColdStoreTemperature:
        return kColdStoreMean + kColdStoreCycle * Cycle(time, kColdStoreCycleMinutes) +
               DefrostRise(time, kColdStoreDefrostEveryHours, kColdStoreFirstDefrostHour,
                           kColdStoreDefrostMinutes, kColdStoreDefrostRise) +
               kColdStoreNoise * noise;
    case Quantity::FreezerTemperature:
        return kFreezerMean + kFreezerCycle * Cycle(time, kFreezerCycleMinutes) +
               DefrostRise(time, kFreezerDefrostEveryHours, kFreezerFirstDefrostHour,
                           kFreezerDefrostMinutes, kFreezerDefrostRise) +
               kFreezerNoise * noise;
    }
    return 0.0;
}

bool IsTemperature(Quantity quantity) {
    return quantity != Quantity::RoomHumidity;
}

bool Recorded(std::uint8_t config, int bit) {
    return (config >> bit) & 1;
}

} // namespace

std::vector<Quantity> RecordedQuantities(const LoggerModel& model, std::uint8_t config) {
    // Column by column: (CONFIG bit, what that channel measures on this model).
    struct Column {
        int bit;
        Quantity quantity;
    };
    std::vector<Column> columns;
    switch (model.layout) {
    case ChannelLayout::TemperatureHumidity:
        columns = {{1, Quantity::RoomTemperature}, {2, Quantity::RoomHumidity}};
        break;
    case ChannelLayout::TwoTemperatures:
        // The logger hangs in the cold store, its external probe sits in the freezer.
        columns = {{1, Quantity::ColdStoreTemperature},
                   {model.secondColumnBit, Quantity::FreezerTemperature}};
        break;
    case ChannelLayout::ThreeChannels:
        // In the room by the cold store, the external probe through its wall.
        columns = {{1, Quantity::RoomTemperature},
                   {2, Quantity::RoomHumidity},
                   {3, Quantity::ColdStoreTemperature}};
        break;
    }
    std::vector<Quantity> recorded;
    for (const Column& column : columns) {
        if (Recorded(config, column.bit))
            recorded.push_back(column.quantity);
    }
    return recorded;
}

std::uint16_t SampleWord(Quantity quantity, sys_seconds time, bool fahrenheit, std::uint32_t seed) {
    if (Hash(seed, time, quantity, 2) % kSensorErrorOdds == 0)
        return kWordSensorError;
    double value = Value(quantity, time, seed);
    if (fahrenheit && IsTemperature(quantity))
        value = value * 9.0 / 5.0 + 32.0;
    const auto tenths = static_cast<std::int16_t>(std::lround(value * 10.0));
    return static_cast<std::uint16_t>(tenths);
}

std::vector<std::uint16_t> SampleWords(const std::vector<Quantity>& quantities, sys_seconds time,
                                       std::uint8_t config, std::uint32_t seed) {
    std::vector<std::uint16_t> words;
    words.reserve(quantities.size());
    for (const Quantity quantity : quantities)
        words.push_back(SampleWord(quantity, time, config & kConfigFahrenheit, seed));
    return words;
}

std::uint32_t SeedOf(std::string_view serialNumber) {
    // FNV-1a.
    std::uint32_t hash = 2166136261u;
    for (const char c : serialNumber) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace qv7::sim
