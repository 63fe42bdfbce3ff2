/*
 * Holds a fixed table of the models the simulator plays, looked up by name without regard to case,
 * with a fallback to the default model.
 */
#include "sim/LoggerModel.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace qv7::sim {

namespace {

constexpr auto kTH = ChannelLayout::TemperatureHumidity;
constexpr auto kTT = ChannelLayout::TwoTemperatures;
constexpr auto k3 = ChannelLayout::ThreeChannels;

// The factory configuration bytes are the ones the service program writes when it
// restores a logger's default settings.
constexpr std::array kModels{
    LoggerModel{"KX410-1", 3, 0x16, k3, 'G', 'F', 2},
    LoggerModel{"KX410-2", 3, 0x2E, k3, 'G', 'F', 2},
    LoggerModel{"KX420-1", 2, 0x06, kTH, 'G', 'F', 2},
    LoggerModel{"KX420-2", 2, 0x06, kTH, 'G', 'F', 2},
    LoggerModel{"KX430", 2, 0x02, kTT, 'G', 'F', 2},
    LoggerModel{"KX430-1", 2, 0x02, kTT, 'G', 'F', 2},
    LoggerModel{"KX440", 2, 0x02, kTT, 'V', 'U', 3},
    LoggerModel{"KX440-1", 2, 0x02, kTT, 'V', 'U', 3},
};

// ranges::equal also compares lengths, so "kx440" matches KX440 but not KX440-1.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

} // namespace

std::span<const LoggerModel> LoggerModels() {
    // The span views the static table, so it stays valid for the whole program.
    return kModels;
}

const LoggerModel* FindLoggerModel(std::string_view name) {
    const auto it = std::ranges::find_if(
        kModels, [name](const LoggerModel& model) { return SameIgnoringCase(model.name, name); });
    return it != kModels.end() ? &*it : nullptr;
}

const LoggerModel& ModelOrDefault(std::string_view name) {
    const LoggerModel* model = FindLoggerModel(name);
    // kDefaultModelName is in the table, so this second lookup never gives null.
    return model ? *model : *FindLoggerModel(kDefaultModelName);
}

} // namespace qv7::sim
