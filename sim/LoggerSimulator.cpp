#include "sim/LoggerSimulator.h"

#include "common/Hex.h"

#include <algorithm>
#include <iterator>

namespace qv7::sim {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kAccepted = "&";
constexpr std::string_view kNotRecognized = "?";

// Every command is two characters ("P0", "G1", "RC", "WC"...), possibly followed by
// its parameter; the logger finds the command by those two alone.
constexpr std::size_t kCommandNameLength = 2;

std::string Accepted(std::string_view data = {}) {
    std::string line(kAccepted);
    line += data;
    line += kLineEnd;
    return line;
}

std::string NotRecognized() {
    std::string line(kNotRecognized);
    line += kLineEnd;
    return line;
}

std::string PaddedRight(const std::string& text, std::size_t width) {
    std::string field = text.substr(0, width);
    field.resize(width, ' ');
    return field;
}

std::string PaddedLeft(const std::string& text, std::size_t width) {
    const std::string field = text.substr(0, width);
    return std::string(width - field.size(), ' ') + field;
}

} // namespace

// One entry per command the logger knows; every other line is answered "?".
const LoggerSimulator::Command LoggerSimulator::kCommands[] = {
    {"P0", Parameter::Ignored, &LoggerSimulator::presence},
    {"G0", Parameter::None, &LoggerSimulator::modelText},
    {"G1", Parameter::None, &LoggerSimulator::serialNumber},
    {"G2", Parameter::None, &LoggerSimulator::userCode},
    {"G3", Parameter::None, &LoggerSimulator::firmwareVersion},
    {"G4", Parameter::None, &LoggerSimulator::firmwareDate},
    {"RP", Parameter::None, &LoggerSimulator::readAlarmStatus},
    {"RC", Parameter::None, &LoggerSimulator::readConfig},
    {"WC", Parameter::Required, &LoggerSimulator::writeConfig},
    {"RH", Parameter::None, &LoggerSimulator::readFlags},
};

std::string LoggerSimulator::reply(std::string_view commandLine) {
    if (commandLine.size() < kCommandNameLength)
        return NotRecognized();
    const std::string_view name = commandLine.substr(0, kCommandNameLength);
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [name](const Command& c) { return c.name == name; });
    if (command == std::end(kCommands))
        return NotRecognized();
    const std::string_view parameter = commandLine.substr(kCommandNameLength);
    // A read with something after it is a garbled line; a logger that answered it
    // anyway would hide a fault in the sender.
    if (command->parameter == Parameter::None && !parameter.empty())
        return NotRecognized();
    if (command->parameter == Parameter::Required && parameter.empty())
        return NotRecognized();
    return (this->*command->handle)(parameter);
}

// The program sends the presence check with an empty parameter and accepts nothing
// but these three bytes; whatever follows "P0" does not change the answer.
std::string LoggerSimulator::presence(std::string_view) {
    return Accepted();
}

std::string LoggerSimulator::modelText(std::string_view) {
    return Accepted(PaddedRight(state_.modelText, kModelTextWidth));
}

std::string LoggerSimulator::serialNumber(std::string_view) {
    return Accepted(PaddedRight(state_.serialNumber, kSerialNumberWidth));
}

std::string LoggerSimulator::userCode(std::string_view) {
    return Accepted(PaddedLeft(state_.userCode, kUserCodeWidth));
}

std::string LoggerSimulator::firmwareVersion(std::string_view) {
    return Accepted(PaddedRight(state_.firmwareVersion, kFirmwareVersionWidth));
}

std::string LoggerSimulator::firmwareDate(std::string_view) {
    return Accepted(PaddedRight(state_.firmwareDate, kFirmwareDateWidth));
}

std::string LoggerSimulator::readAlarmStatus(std::string_view) {
    return Accepted(HexByte(state_.alarmStatus));
}

std::string LoggerSimulator::readConfig(std::string_view) {
    return Accepted(HexByte(state_.config));
}

std::string LoggerSimulator::writeConfig(std::string_view parameter) {
    const auto value = parameter.size() == 2 ? ParseHexByte(parameter) : std::nullopt;
    if (!value)
        return NotRecognized();
    state_.config = static_cast<std::uint8_t>(*value);
    return Accepted();
}

std::string LoggerSimulator::readFlags(std::string_view) {
    return Accepted(HexByte(state_.flags));
}

} // namespace qv7::sim
