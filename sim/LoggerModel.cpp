#include "sim/LoggerModel.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace qv7::sim {

namespace {

// The factory configuration bytes are the ones the service program writes when it
// restores a logger's default settings.
constexpr std::array kModels{
    LoggerModel{"KX410-1", 3, 0x16}, LoggerModel{"KX410-2", 3, 0x2E},
    LoggerModel{"KX420-1", 2, 0x06}, LoggerModel{"KX420-2", 2, 0x06},
    LoggerModel{"KX430", 2, 0x02},   LoggerModel{"KX430-1", 2, 0x02},
    LoggerModel{"KX440", 2, 0x02},   LoggerModel{"KX440-1", 2, 0x02},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

} // namespace

std::span<const LoggerModel> LoggerModels() {
    return kModels;
}

const LoggerModel* FindLoggerModel(std::string_view name) {
    const auto it = std::ranges::find_if(
        kModels, [name](const LoggerModel& model) { return SameIgnoringCase(model.name, name); });
    return it != kModels.end() ? &*it : nullptr;
}

} // namespace qv7::sim
