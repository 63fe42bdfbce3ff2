/*
 * Holds every caption, label, warning and question that the setup sheet and its pages put on
 * screen, as constants grouped by the page that shows them. Nothing here is computed: the pages
 * and the rules pass these views straight to widgets and prompts, so the bytes of each text are
 * exactly what the user reads. Several texts come in pairs that differ only in a prefix or in
 * where a line break falls. Each is its own constant, so changing one leaves its partner as it
 * was.
 */
#pragma once
// The texts of the setup sheet and its pages, as the instrument's users know them
// (misspellings included: they are the program's own).

#include <string_view>

namespace qv7::setup_texts {

// Sheet
inline constexpr std::string_view kSheetCaption = "Setup Instrument";
inline constexpr std::string_view kApplyAll = "Apply All";
inline constexpr std::string_view kCancel = "Cancel";
inline constexpr std::string_view kTabCurrentSettings = "Current Settings";
inline constexpr std::string_view kTabInfo = "Info";
inline constexpr std::string_view kTabDate = "Date - Time";
inline constexpr std::string_view kTabAlarms = "Alarms";
inline constexpr std::string_view kTabOption = "Option";

// Field labels shared by the pages
inline constexpr std::string_view kInstrumentType = "Instrument Type";
inline constexpr std::string_view kSerialNumber = "Serial Number";
inline constexpr std::string_view kUserCode = "User Code";
inline constexpr std::string_view kFirmwareVersion = "Firmware Version";
inline constexpr std::string_view kFirmwareDate = "Firmware Date";
inline constexpr std::string_view kInstrumentDateTime = "Instrument Date - Time";
inline constexpr std::string_view kComputerDateTime = "Computer Date - Time";
inline constexpr std::string_view kStart = "START";
inline constexpr std::string_view kStop = "STOP";
inline constexpr std::string_view kSamplingInterval = "Sampling Interval";
inline constexpr std::string_view kStartType = "Start Type";
inline constexpr std::string_view kStartMode = "Start Mode";
inline constexpr std::string_view kContinuousMem = "Continuous Mem";
inline constexpr std::string_view kTempUnit = "Temp.Unit";
inline constexpr std::string_view kChannelToStore = "Channel to Store";
inline constexpr std::string_view kMin = "Min";
inline constexpr std::string_view kMax = "Max";
inline constexpr std::string_view kHigh = "High";
inline constexpr std::string_view kLow = "Low";
inline constexpr std::string_view kBattery = "Battery";
inline constexpr std::string_view kKeyboardLock = "Keyboard Lock";
inline constexpr std::string_view kDisplay = "Display";
inline constexpr std::string_view kMemory = "Memory";
inline constexpr std::string_view kCustomSettings = "Custom Settings";

// Thresholds
inline constexpr std::string_view kWarnThresholdDigits =
    "WARNING: Allowed number between -999.9 and 999.9.\nAt max 1 decimal digit";
// This fits the case where StoreAlarmEdits returns false. The warning just above spells out the
// -9999 to 9999 tenths range that the typing rule enforces.
inline constexpr std::string_view kWarnMaxBelowMin =
    "WARNING: Max Value must be higher than Min Value";

// Date page
inline constexpr std::string_view kUpdateToPcTime = "Update Instrument  Date-Time to PC Date-Time";
inline constexpr std::string_view kWarnApplySetsClock =
    "WARNING : When push Apply button,  Instrument date-time will be set to PC date-time";
// Raised from the Date page when Manual start meets a Total Lock already chosen on the option
// page; kWarnTotalLockWithManual below is the same conflict seen from the option page.
inline constexpr std::string_view kWarnManualWithTotalLock =
    "WARNING : You have selected Total Lock in the Opion Page\n.If you select Manual Start, "
    "recording will start only from PC.";
// These two labels match the total and free texts of MemoryFigures, in that order.
inline constexpr std::string_view kTotalMemory = "Total Memory (after clear):";
inline constexpr std::string_view kFreeMemory = "Current Free Memory :";
// The kStartTypeCount = 2 start choices, in the order that count's comment lists them.
inline constexpr std::string_view kStartManual = "Manual";
inline constexpr std::string_view kStartDate = "Date";

// Alarm pages
inline constexpr std::string_view kReset = "Reset";
// Two wordings of a syntax refusal sit side by side, this one and kMessageSyntaxNotCorrect at the
// end; as separate constants, each caller keeps its own.
inline constexpr std::string_view kSyntaxMessageIncorrect = "Syntax message incorrect";
// Labels of the battery state; kBatteryLow is a separate constant from the alarm level kLow even
// though the word is the same.
inline constexpr std::string_view kBatteryNormal = "Normal";
inline constexpr std::string_view kBatteryLow = "Low";

// Option pages
inline constexpr std::string_view kEndlessLoop = "Endless loop mode";
inline constexpr std::string_view kClearMemoryNow = "Clear Memory Now";
// kUnlock, kTotalLock and kPartialLock name the kLockTypeCount = 3 lock choices; kLock is a
// separate, shorter label.
inline constexpr std::string_view kUnlock = "Unlock";
inline constexpr std::string_view kTotalLock = "Total Lock";
inline constexpr std::string_view kLock = "Lock";
inline constexpr std::string_view kPartialLock = "Partial Lock (Start button free)";
// The unit choice that ComposeConfig turns into CONFIG's unit bit through its fahrenheit flag.
inline constexpr std::string_view kCelsius = "Celsius";
inline constexpr std::string_view kFahrenheit = "Fahrenheit";
inline constexpr std::string_view kLoadSettings = "Load settings";
inline constexpr std::string_view kSaveSettings = "Save settings";

// Two wordings of the refusal for no ticked channel box; NoChannelMessage takes the kind, so the
// choice between them is made there rather than by a page.
inline constexpr std::string_view kErrorNoneChannel = "ERROR: none channel selected for storing.";
inline constexpr std::string_view kErrorNoChannel = "ERROR: No channel selected for storing.";
inline constexpr std::string_view kWarnTotalLockWithManual =
    "WARNING : You have selected Manual Start the Date-Time Page.\nIf you select Total Lock , "
    "recording will start only from PC.";
// Each _ND constant differs from its partner only in the WARNING prefix or the place of a line
// break, as here with "\n.If" against ".\nIf".
inline constexpr std::string_view kWarnTotalLockWithManual_ND =
    "WARNING : You have selected Manual Start the Date-Time Page\n.If you select Total Lock , "
    "recording will start only from PC.";
inline constexpr std::string_view kRecordingRetry =
    "Instrument is recording.Stop current operation and retry";
inline constexpr std::string_view kRecordingRetry_ND =
    "WARNING: Instrument is recording.Stop current operation and retry";
// Asked before stored data are cleared; the _ND form drops only the WARNING prefix.
inline constexpr std::string_view kAskClearMemory =
    "WARNING: Do you really want to clear all stored data ? ";
inline constexpr std::string_view kAskClearMemory_ND =
    "Do you really want to clear all stored data ? ";
inline constexpr std::string_view kMessageSyntaxNotCorrect = "Message syntax not correct";

} // namespace qv7::setup_texts
