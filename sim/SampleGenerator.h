#pragma once
// What the simulated loggers measure, made up so that a download looks like one from
// a real installation: the slow daily swing of a room, the compressor cycling and the
// defrost bumps of a cold store and a freezer, humidity that falls when the room warms
// up, a little noise, and now and then a sensor error.
//
// Every sample is a pure function of the time it is taken at and a seed, so a report
// comes out the same whether it is generated at start-up or recorded sample by sample
// while the program watches.

#include "sim/LoggerModel.h"

#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qv7::sim {

// The reserved sample words, in the place of a value.
inline constexpr std::uint16_t kWordUnderRange = 0x6C00;
inline constexpr std::uint16_t kWordOverRange = 0x6F00;
inline constexpr std::uint16_t kWordSensorError = 0x7200;

// CONFIG bit 0: temperatures in Fahrenheit.
inline constexpr std::uint8_t kConfigFahrenheit = 0x01;

enum class Quantity {
    RoomTemperature,      // around 21 degrees, warmest mid-afternoon
    RoomHumidity,         // around 45 %RH, moving against the room temperature
    ColdStoreTemperature, // around +4 degrees, a defrost bump every six hours
    FreezerTemperature,   // around -18.5 degrees, a defrost bump every eight hours
};

// The quantities a logger of that model stores under that CONFIG byte, in the order of
// the words of a sample (column 1, 2, 3, only the recorded ones).
std::vector<Quantity> RecordedQuantities(const LoggerModel& model, std::uint8_t config);

// The stored word of one quantity at that time: tenths of a degree (Celsius, or
// Fahrenheit when asked) or of a percent, or kWordSensorError.
std::uint16_t SampleWord(Quantity quantity, std::chrono::sys_seconds time, bool fahrenheit,
                         std::uint32_t seed);

// One sample's words for the quantities given, as recorded under config.
std::vector<std::uint16_t> SampleWords(const std::vector<Quantity>& quantities,
                                       std::chrono::sys_seconds time, std::uint8_t config,
                                       std::uint32_t seed);

// A seed of its own for every logger, so that two simulators side by side differ.
std::uint32_t SeedOf(std::string_view serialNumber);

} // namespace qv7::sim
