#pragma once
// The loggers the simulator can play, by the model text they report to "G0". The
// program tells them apart by the three digits after "KX" and, for the three-channel
// logger, by the variant suffix, so each entry here is one thing it can distinguish.

#include <span>
#include <string_view>

namespace qv7::sim {

// What the channels measure, which decides the factory alarm thresholds and whether the
// logger has a display to configure.
enum class ChannelLayout {
    TemperatureHumidity, // KX420: T, RH
    TwoTemperatures,     // KX430 and KX440: internal T, external T
    ThreeChannels,       // KX410: internal T, RH, external T; no display setting
};

struct LoggerModel {
    // As the logger names itself, without the blank padding of the "G0" reply.
    std::string_view name;
    // Channels the logger measures: 2, or 3 for the KX410.
    int channelCount;
    // The configuration byte a logger leaves the factory with: channels stored,
    // Celsius, and on the KX410 the variant bit the program also writes on connection.
    int factoryConfig;
    ChannelLayout layout;
    // The register pair (high, low) of the second channel's thresholds: G and F, except on
    // the KX440, which keeps them in V and U.
    char secondHighRegister;
    char secondLowRegister;
    // The CONFIG bit that stores the second column: bit 2, but bit 3 on the KX440, whose
    // external probe is wired as the third channel of the family.
    int secondColumnBit;
};

// Every model, in the order the usage text lists them.
std::span<const LoggerModel> LoggerModels();

// The model of that name, upper or lower case; null when there is none.
const LoggerModel* FindLoggerModel(std::string_view name);

// The model the simulator plays when none is named: a two-channel T and RH logger.
inline constexpr std::string_view kDefaultModelName = "KX420-2";

// The model of that name, or the default model for a name the simulator does not know.
const LoggerModel& ModelOrDefault(std::string_view name);

} // namespace qv7::sim
