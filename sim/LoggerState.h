#pragma once
// Everything a simulated logger remembers, in one place, so that a test or a fault
// scenario can set up any situation by filling in a struct.

#include "sim/CalibrationBench.h"
#include "sim/LiveReadings.h"
#include "sim/LoggerMemory.h"
#include "sim/LoggerModel.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace qv7::sim {

// Bits of the FLAGS byte the program acts on.
inline constexpr std::uint8_t kFlagRecording = 0x02;
// Endless-loop recording: the download becomes a continuous-memory dump.
inline constexpr std::uint8_t kFlagContinuousMemory = 0x04;
// The alarms of channel 1, of the humidity or second channel and of the third channel
// (the KX440's second) are switched on; the live readings raise them against the thresholds.
inline constexpr std::uint8_t kFlagAlarmsOn = 0x38;

// Bits of the alarm-status byte. Each alarm has its own reset command, "K" and a digit.
inline constexpr std::uint8_t kAlarmLowChannel1 = 0x01;
inline constexpr std::uint8_t kAlarmHighChannel1 = 0x02;
inline constexpr std::uint8_t kAlarmLowChannel2 = 0x04;
inline constexpr std::uint8_t kAlarmHighChannel2 = 0x08;
// The bit that makes the program warn about the battery.
inline constexpr std::uint8_t kAlarmBatteryLow = 0x10;
// External temperature of the KX410, second channel of the KX440.
inline constexpr std::uint8_t kAlarmLowChannel3 = 0x20;
inline constexpr std::uint8_t kAlarmHighChannel3 = 0x40;

// The battery reading counts 0.739 V per 2730. A fresh lithium cell gives about 3.6 V;
// the logger raises its battery alarm somewhere below 2.5 V, where the program's
// battery bar turns yellow.
inline constexpr int kBatteryHealthyReading = 13299; // 3.6 V
inline constexpr int kBatteryLowReading = 8127;      // 2.2 V

// Start types ("RI", "WI0n") and the sampling interval codes ("RA", "WA"): 0 to 10
// stand for 1 s, 5 s, 10 s, 15 s, 30 s, 1 min, 5 min, 10 min, 15 min, 30 min, 1 h.
inline constexpr int kStartManual = 0;
inline constexpr int kStartByDate = 1;
inline constexpr int kSamplingCodeOneMinute = 5;
inline constexpr int kLastSamplingCode = 10;

// Keyboard lock types ("KB", "KA", "KC"); "RW" reports them in bits 6 and 7.
inline constexpr int kLockNone = 0;
inline constexpr int kLockTotal = 1;
inline constexpr int kLockPartial = 2;

// The display codes of "WB" and "RX": channel 1 only, channel 2 only, both in turn.
// The KX410 has no display setting and reports kNoDisplay.
inline constexpr int kDisplayChannel1 = 0x02;
inline constexpr int kDisplayChannel2 = 0x01;
inline constexpr int kDisplayAlternate = 0x03;
inline constexpr int kNoDisplay = 0x00;

// The logger answers its identity texts in fixed-width fields: the program cuts them
// at these lengths and trims the padding.
inline constexpr std::size_t kModelTextWidth = 10;
inline constexpr std::size_t kSerialNumberWidth = 8;
inline constexpr std::size_t kUserCodeWidth = 16;
inline constexpr std::size_t kFirmwareVersionWidth = 8;
inline constexpr std::size_t kFirmwareDateWidth = 10;

// A date and time as the logger stores it: one byte per field, the year as year - 2000,
// so 2000 to 2255.
struct LoggerDateTime {
    int year = 2001;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const LoggerDateTime&) const = default;
};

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
    // Start and stop of a recording by date. The logger keeps them to the minute.
    LoggerDateTime recordingStart;
    LoggerDateTime recordingStop;
    int startType = kStartManual;
    int samplingCode = kSamplingCodeOneMinute;

    // Alarm thresholds in tenths, by register letter: D and E low and high of channel 1,
    // F and G of the humidity or second channel, U and V of the KX410's external probe
    // or the KX440's second channel. Every model answers all six.
    std::map<char, std::int16_t> thresholds;

    int lockType = kLockNone;
    int displayCode = kDisplayAlternate;
    int batteryReading = kBatteryHealthyReading;

    // The samples: the reports of the normal memory, the ring of the continuous memory
    // with its pointers and status byte ("RM", "RR", "RN", "RQ"), and the sampling of a
    // running recording.
    LoggerMemory memory;

    // The calibration bench on the inputs, and the coefficients written by calibration.
    CalibrationBench calibration;
    // The live reading's script and sensor failure on demand.
    LivePlan live;
};

// A logger of that model as it leaves the factory: not recording, normal memory, no
// alarm, clock on PC time, manual start, one sample a minute, unlocked, thresholds of a
// cold store (-20.0 to +8.0 degrees, 30.0 to 80.0 %RH) with the alarms switched off, and
// a made-up but well-formed identity.
LoggerState FactoryState(const LoggerModel& model);

// Why a text cannot go into one of the identity fields of that width, or empty when
// it can: longer than the field, or characters the line protocol cannot carry.
std::string IdentityFieldProblem(const std::string& text, std::size_t width);

} // namespace qv7::sim
