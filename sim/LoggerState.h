#pragma once
// Everything a simulated logger remembers, in one place, so that a test or a fault
// scenario can set up any situation by filling in a struct.

#include "sim/LoggerModel.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace qv7::sim {

// Bits of the FLAGS byte the program acts on.
inline constexpr std::uint8_t kFlagRecording = 0x02;
// Endless-loop recording: the download becomes a continuous-memory dump.
inline constexpr std::uint8_t kFlagContinuousMemory = 0x04;

// Bit of the alarm-status byte that makes the program warn about the battery.
inline constexpr std::uint8_t kAlarmBatteryLow = 0x10;

// The logger answers its identity texts in fixed-width fields: the program cuts them
// at these lengths and trims the padding.
inline constexpr std::size_t kModelTextWidth = 10;
inline constexpr std::size_t kSerialNumberWidth = 8;
inline constexpr std::size_t kUserCodeWidth = 16;
inline constexpr std::size_t kFirmwareVersionWidth = 8;
inline constexpr std::size_t kFirmwareDateWidth = 10;

struct LoggerState {
    // The model text without padding, e.g. "KX420-2".
    std::string modelText;
    std::string serialNumber;
    // Kept as the user wrote it; the logger shows it right-aligned in its 16 characters.
    std::string userCode;
    std::string firmwareVersion;
    // "YYYY/MM/DD".
    std::string firmwareDate;

    std::uint8_t flags = 0;
    std::uint8_t config = 0;
    std::uint8_t alarmStatus = 0;

    // The logger's clock runs at the PC's pace from wherever it was last set; keeping
    // the offset instead of a time lets the clock advance without a ticking thread.
    std::chrono::seconds clockOffset{0};
};

// A logger of that model as it leaves the factory: not recording, normal memory, no
// alarm, clock on PC time, and a made-up but well-formed identity.
LoggerState FactoryState(const LoggerModel& model);

// Why a text cannot go into one of the identity fields of that width, or empty when
// it can: longer than the field, or characters the line protocol cannot carry.
std::string IdentityFieldProblem(const std::string& text, std::size_t width);

} // namespace qv7::sim
