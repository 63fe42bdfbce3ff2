#include "sim/LoggerState.h"

#include <algorithm>

namespace qv7::sim {

namespace {
constexpr const char* kFactorySerialNumber = "12345678";
constexpr const char* kFactoryUserCode = "QUORVANA7 SIM";
constexpr const char* kFactoryFirmwareVersion = "V2.10";
constexpr const char* kFactoryFirmwareDate = "2005/03/14";

// A cold store: frozen goods kept below -20.0 degrees would be odd, above +8.0 the
// chilled goods spoil; the air between 30 and 80 %RH.
constexpr std::int16_t kFactoryLowTemperature = -200;
constexpr std::int16_t kFactoryHighTemperature = 80;
constexpr std::int16_t kFactoryLowHumidity = 300;
constexpr std::int16_t kFactoryHighHumidity = 800;
} // namespace

LoggerState FactoryState(const LoggerModel& model) {
    LoggerState state;
    state.modelText = std::string(model.name);
    state.serialNumber = kFactorySerialNumber;
    state.userCode = kFactoryUserCode;
    state.firmwareVersion = kFactoryFirmwareVersion;
    state.firmwareDate = kFactoryFirmwareDate;
    state.config = static_cast<std::uint8_t>(model.factoryConfig);

    // A register no channel uses still answers: the program reads all six on every model.
    for (const char reg : {'D', 'E', 'F', 'G', 'U', 'V'})
        state.thresholds[reg] = 0;
    state.thresholds['E'] = kFactoryHighTemperature;
    state.thresholds['D'] = kFactoryLowTemperature;
    const bool secondIsHumidity = model.layout != ChannelLayout::TwoTemperatures;
    state.thresholds[model.secondHighRegister] =
        secondIsHumidity ? kFactoryHighHumidity : kFactoryHighTemperature;
    state.thresholds[model.secondLowRegister] =
        secondIsHumidity ? kFactoryLowHumidity : kFactoryLowTemperature;
    if (model.layout == ChannelLayout::ThreeChannels) {
        state.thresholds['V'] = kFactoryHighTemperature;
        state.thresholds['U'] = kFactoryLowTemperature;
        state.displayCode = kNoDisplay;
    }
    return state;
}

std::string IdentityFieldProblem(const std::string& text, std::size_t width) {
    if (text.size() > width)
        return "longer than " + std::to_string(width) + " characters";
    // The reply is one ASCII line: a control character or CR LF would end it early.
    const bool printable = std::ranges::all_of(text, [](char c) { return c >= 0x20 && c <= 0x7E; });
    if (!printable)
        return "only printable ASCII characters can be sent";
    return {};
}

} // namespace qv7::sim
