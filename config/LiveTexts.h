#pragma once
// The texts of the live reading: its history lines, questions and messages, and the
// formats of the alarm history and the record file.

namespace qv7::live_texts {

inline constexpr char kWindowTitle[] = "Read Channels";
inline constexpr char kHighThreshold[] = "High Threshold";
inline constexpr char kLowThreshold[] = "Low Threshold";
inline constexpr char kReset[] = "Reset";
inline constexpr char kAlarmHistory[] = "Alarm History";
inline constexpr char kClearHist[] = "Clear Hist";
inline constexpr char kSaveHist[] = "Save Hist";
inline constexpr char kStoreDataOnFile[] = "Store Data On File";
inline constexpr char kEnableStoring[] = "Enable Storing";
inline constexpr char kWriting[] = "Writing";
inline constexpr char kBatteryLevel[] = "Battery Level";
inline constexpr char kNormal[] = "Normal";
inline constexpr char kLow[] = "Low";
inline constexpr char kClose[] = "Close";
// Shown in the window when a reading got no reply in time and the polling ended.
inline constexpr char kReadingStopped[] =
    "Reading stopped: the instrument did not answer. Close this window and choose Read "
    "Temp/Hum to read again.";
// Alarm group titles: kind 0, kinds 1 and 4, the three-channel kind.
inline constexpr const char* kAlarmGroups[3][3] = {
    {"Temperature Alarm", "RH Alarm ", ""},
    {"Int.T Alarm", "Ext.T Alarm", ""},
    {"Int.T Alarm", "RH Alarm", "Ext.T Alarm"},
};
// Readout headings; "%c%s" is the degree sign and the unit character.
inline constexpr char kHeadingTemperature[] = "TEMPERATURE (%c%s)";
inline constexpr char kHeadingHumidity[] = "RELATIVE HUMIDITY (%)";
inline constexpr char kHeadingInternal[] = "INT. TEMPERATURE (%c%s)";
inline constexpr char kHeadingExternal[] = "EXT. TEMPERATURE (%c%s)";
inline constexpr char kAxisCelsiusTop[] = "100 C";
inline constexpr char kAxisCelsiusBottom[] = "-50 C";
inline constexpr char kAxisFahrenheitTop[] = "212 F";
inline constexpr char kAxisFahrenheitBottom[] = "-58 F";
inline constexpr char kAxisHumidityTop[] = "100%";
inline constexpr char kAxisHumidityBottom[] = "0%";

// History lines: the time stamp (with its trailing blank) goes into "%s". By alarm in
// LiveAlarm order, for the two-channel kind 0, kinds 1 and 4, and the three-channel kind.
inline constexpr const char* kAlarmLines[3][7] = {
    {"%s - High Temp.  Alarm", "%s - Low Temp.  Alarm", "%s - High RH Alarm", "%s - Low RH Alarm",
     "", "", "%s - ALARM BATTERY LEVEL"},
    {"%s - High Int.T  Alarm", "%s - Low Int.T  Alarm", "%s - High Ext.T  Alarm",
     "%s - Low Ext.T  Alarm", "", "", "%s - ALARM BATTERY LEVEL"},
    {"%s - High Int.T Alarm", "%s - Low Int.T Alarm", "%s - High RH Alarm", "%s - Low RH Alarm",
     "%s - High Ext.T Alarm", "%s - Low Ext.T Alarm", "%s - ALARM BATTERY LEVEL"},
};
inline constexpr const char* kResetLines[3][6] = {
    {"%s - RESET High Temp. Alarm ", "%s - RESET Low Temp. Alarm ", "%s - RESET High RH Alarm ",
     "%s - RESET Low RH Alarm ", "", ""},
    {"%s - RESET High Int.T Alarm ", "%s - RESET Low Int.T Alarm ", "%s - RESET High Ext.T Alarm ",
     "%s - RESET Low Ext.T Alarm ", "", ""},
    {"%s - RESET High Int.T Alarm", "%s - RESET Low Int.T Alarm", "%s - RESET High RH Alarm",
     "%s - RESET Low RH Alarm", "%s - RESET High Ext.T Alarm", "%s - RESET Low Ext.T Alarm"},
};
inline constexpr char kUnderflowLine[] = "%s - UnderFlow Temp.";
inline constexpr char kOverflowLine[] = "%s - OverFlow Temp.";
inline constexpr char kReadErrorLine[] = "%s - Err. reading Temp.";

inline constexpr char kHistoryTimeFormat[] = "%Y/%m/%d %H:%M:%S ";
inline constexpr char kRecordTimeFormat[] = "%Y/%m/%d %H:%M:%S";

// The alarm history file.
inline constexpr char kHistoryTitle[] = "******* Quorvana7 - Alarm History *******";
inline constexpr char kHistoryIdentity[] = "Type:%s   matr:%s  Instr ID:%s \r\n\r\n";
inline constexpr char kHistoryDefaultName[] = "AlarmHistory";
inline constexpr char kHistoryExtension[] = "txt";
inline constexpr char kHistoryFilter[] = "Text Files (*.txt)";

// The record file.
inline constexpr char kRecordReportLine[] = "Report1\r\n";
inline constexpr int kRecordSeparatorLength = 50;
inline constexpr char kRecordLineTwoChannel[] = "%s;%s \xB0%s;%s %c\r\n";
inline constexpr char kRecordLineTwoTemperatures[] = "%s;%s \xB0%s;%s \xB0%s\r\n";
inline constexpr char kRecordLineThreeChannel[] = "%s;%s \xB0%s;%s %c;%s %s\r\n";
inline constexpr char kRecordDefaultName[] = "Quorvana7_1";
inline constexpr char kRecordFilter[] = "Quorvana7 files (*.dlg;)";

inline constexpr char kLocationNotSetQuestion[] =
    "WARNING:\nYour instrument have Instrument Location Field not set.\nTo record data in "
    "according with EN12380 law you must set it.\nYou can set Instrument Location Field by "
    "Instrument Manager window.\nDo you want to proceed recording ?";
// Asked before an earlier recording that was never saved is replaced by a new one.
inline constexpr char kDiscardUnsavedQuestion[] =
    "WARNING:\nThe readings recorded earlier on this port were never saved.\nStarting to "
    "record again discards them.\nDo you want to proceed recording ?";
inline constexpr char kUnableToOpenRecord[] = "ERROR: Unable to open DEFAULT_REC_FILE";
inline constexpr char kSaveDataQuestion[] = "Do you want to save data on file ?";
inline constexpr char kSaveHistoryQuestion[] = "Do you want to save Alarm History on file ?";
inline constexpr char kBadFileExtension[] = "ERROR: Bad File Extension";
inline constexpr char kUnableToWriteFile[] = "ERROR: Unable to write %s (%s)";

} // namespace qv7::live_texts
