#pragma once
// The logger's configuration as the PC holds it. The program keeps two: the current
// block, as last read from the instrument, and the new block, as the user edits it or
// loads it from a custom settings file; "Apply All" writes the fields where they differ.

#include <string>

namespace qv7 {

// A date and time of the instrument: its clock, the start and the stop of recording.
struct SetupDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool valid = false;

    friend bool operator==(const SetupDateTime&, const SetupDateTime&) = default;
};

// Bits of FLAGS.
namespace flags_bits {
inline constexpr int kRecording = 0x02;
inline constexpr int kContinuousMemory = 0x04; // endless loop mode
inline constexpr int kAlarmChannel1 = 0x08;
inline constexpr int kAlarmChannel2 = 0x10; // RH on kinds 0 and 3, channel 2 on kind 1
inline constexpr int kAlarmChannel3 = 0x20; // external T on kind 3, channel 2 on kind 4
} // namespace flags_bits

// Bits of CONFIG.
namespace config_bits {
inline constexpr int kFahrenheit = 0x01;
inline constexpr int kStoreChannel1 = 0x02;
inline constexpr int kStoreChannel2 = 0x04; // RH on kind 3, channel 2 on kinds 0 and 1
inline constexpr int kStoreChannel3 = 0x08; // external T on kind 3, channel 2 on kind 4
inline constexpr int kVariant410_1 = 0x10;
inline constexpr int kVariant410_2 = 0x20;
} // namespace config_bits

// Bits of the alarm-status byte.
namespace alarm_bits {
inline constexpr int kLowChannel1 = 0x01;
inline constexpr int kHighChannel1 = 0x02;
inline constexpr int kLowChannel2 = 0x04;
inline constexpr int kHighChannel2 = 0x08;
inline constexpr int kBatteryLow = 0x10;
inline constexpr int kLowChannel3 = 0x20;
inline constexpr int kHighChannel3 = 0x40;
} // namespace alarm_bits

struct SetupBlock {
    std::string model;              // G0
    std::string serialNumber;       // G1
    std::string userCode;           // G2, USER_CODE: 16 characters, right-aligned
    std::string firmwareVersion;    // G3
    std::string firmwareDate;       // G4
    SetupDateTime instrDateTime;    // INSTR_DATE_TIME
    SetupDateTime startRecDateTime; // START_REC_DATE_TIME
    SetupDateTime stopRecDateTime;  // STOP_REC_DATE_TIME
    int startType = 0;              // START_TYPE: 0 manual, 1 by date
    int sampleTime = 0;             // STAMPLE_TIME: interval code 0..10
    int flags = 0;                  // FLAGS
    int flagsExt = 0;               // FLAGS_EXT
    int config = 0;                 // CONFIG
    int htAlarm = 0;                // HT_ALARM, tenths
    int ltAlarm = 0;                // LT_ALARM
    int ht2Alarm = 0;               // HT2_ALARM, kind 3 only
    int lt2Alarm = 0;               // LT2_ALARM
    int hrhAlarm = 0;               // HRH_ALARM
    int lrhAlarm = 0;               // LRH_ALARM
    int alarmStatus = 0;            // current block only
    int lockType = 0;               // LOCK_TYPE: 0 unlock, 1 total, 2 partial
    int displayType = 0;            // DISPLAY_TYPE: 0, 1, 2; -1 on kind 3
    int battery = 0;                // RT reading; volts = reading * 0.739 / 2730
    int contMemCounterN = 0;        // RN
    int contMemCounterR = 0;        // RR
    int usedPages = 0;              // RM: memory pages in use out of 2000
};

} // namespace qv7
