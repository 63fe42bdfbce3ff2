#pragma once
// The numbers of the logger's commands, as CMLCommand builds them and the dispatcher and
// the download controllers route their replies by. The text each one sends is in
// CMLCommand's table.

namespace qv7 {

enum CommandNumber : int {
    kCmdPresence = 0,           // "P0"
    kCmdMeasure = 3,            // "S0", the channels' live reading
    kCmdDumpStart = 5,          // "KD", the first memory page
    kCmdDumpNext = 6,           // "KN"
    kCmdDumpRepeat = 7,         // "KR", the same page again
    kCmdResetAlarm = 8,         // "K" + reset code
    kCmdWriteDateTime = 12,     // "D" + A/B/C + digits
    kCmdReadDateTime = 13,      // "F" + A/B/C
    kCmdClearMemory1 = 14,      // "K5", also before a new FLAGS byte
    kCmdClearMemory2 = 15,      // "K6"
    kCmdModel = 16,             // "G0"
    kCmdSerial = 17,            // "G1"
    kCmdFirmwareVersion = 18,   // "G3"
    kCmdFirmwareDate = 19,      // "G4"
    kCmdStartRecording = 20,    // "K7"
    kCmdStopRecording = 21,     // "K8"
    kCmdReadLock = 22,          // "RW"
    kCmdLockTotal = 23,         // "KA"
    kCmdLockPartial = 24,       // "KC"
    kCmdLockNone = 25,          // "KB"
    kCmdWriteUserCode = 26,     // "T2" + code (second parameter)
    kCmdUserCode = 27,          // "G2"
    kCmdReadStartType = 28,     // "RI"
    kCmdWriteStartType = 29,    // "WI" + "0" + decimal
    kCmdReadInterval = 30,      // "RA"
    kCmdWriteInterval = 31,     // "WA" + 2 hex digits
    kCmdStatus = 32,            // "RH", the FLAGS byte
    kCmdWriteFlags = 33,        // "WH" + 2 hex digits
    kCmdReadThreshold = 34,     // "R" + register
    kCmdWriteThreshold = 35,    // "W" + register + 4 hex digits
    kCmdAlarmStatus = 36,       // "RP"
    kCmdWriteDisplay = 37,      // "WB" + 02/01/03
    kCmdReadDisplay = 38,       // "RX"
    kCmdReadConfig = 39,        // "RC"
    kCmdWriteConfig = 40,       // "WC" + 2 hex digits
    kCmdReadFlagsExt = 41,      // "RQ", the ring memory's status byte
    kCmdReadCounterN = 43,      // "RN"
    kCmdReadCounterR = 44,      // "RR"
    kCmdReadUsedPages = 45,     // "RM"
    kCmdRecoverDump = 46,       // "KF"
    kCmdReadBattery = 47,       // "RT"
    kCmdDumpWholeRing = 48,     // "KG"
    kCmdLiveStart = 49,         // "KH", before the first live reading
    kCmdLiveEnd = 50,           // "KI", when the live reading ends
    kCmdCalibrationCounts = 51, // "S1"
    kCmdCalibrateInternal = 52, // "WJ"
    kCmdCalibrateExternal = 53, // "WS"
    kCmdCalibrateHumidity = 54, // "WK"
    kCmdSetSerial = 55,         // "T1"
};

} // namespace qv7
