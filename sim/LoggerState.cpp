#include "sim/LoggerState.h"

#include <algorithm>

namespace qv7::sim {

namespace {
constexpr const char* kFactorySerialNumber = "12345678";
constexpr const char* kFactoryUserCode = "QUORVANA7 SIM";
constexpr const char* kFactoryFirmwareVersion = "V2.10";
constexpr const char* kFactoryFirmwareDate = "2005/03/14";
} // namespace

LoggerState FactoryState(const LoggerModel& model) {
    LoggerState state;
    state.modelText = std::string(model.name);
    state.serialNumber = kFactorySerialNumber;
    state.userCode = kFactoryUserCode;
    state.firmwareVersion = kFactoryFirmwareVersion;
    state.firmwareDate = kFactoryFirmwareDate;
    state.config = static_cast<std::uint8_t>(model.factoryConfig);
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
