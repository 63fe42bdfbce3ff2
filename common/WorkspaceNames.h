#pragma once
// Names of the workspace's folders and files, and the other texts the whole program
// shares. Every path is the workspace folder (with its trailing separator) plus one of
// these relative names.

namespace qv7::names {

inline constexpr char kContMemoryFolder[] = "ContMemoryFiles/";
inline constexpr char kNormalMemoryFolder[] = "NormalMemoryFiles/";
inline constexpr char kPpcImportFolder[] = "PPC_Import/";
inline constexpr char kCustomSettingsFolder[] = "CustomSettings/";
inline constexpr char kLogCalibrationFolder[] = "LogCalibration/";

inline constexpr char kConfigFileList[] = "ConfigFileList.inf"; // in kCustomSettingsFolder
// The Windows program appended "\Quorvana7.ini" to a folder that already ended in a
// separator; the doubled separator is harmless, the name is what matters.
inline constexpr char kProgramSettingsFile[] = "Quorvana7.ini";
inline constexpr char kPortSettingsFile[] = "port.ini";
inline constexpr char kComPortsFile[] = "comports.ini";
inline constexpr char kInstrumentRegistry[] = "Instr_ContMem.txt";
inline constexpr char kPpcImportTemp[] = "PPCImport_file.tmp";
inline constexpr char kDumpFile[] = "dump_file.dlg";
inline constexpr char kRecordingTemp[] = "rec_tmp.dlg";
inline constexpr char kPasswordFile[] = "MFC_42.DLL";
inline constexpr char kSealKeyFile[] = "Mscp60.dll.";
inline constexpr char kDumpFileBin[] = "DUMP_FILE_BIN.bin";
inline constexpr char kRecoverContDump[] = "RecoverContDump.txt";

// Reserved sample texts.
inline constexpr char kSensorError[] = "_err";
inline constexpr char kOverRange[] = "_ofl";
inline constexpr char kUnderRange[] = "_und";
inline constexpr char kNotRecorded[] = "---- --";
inline constexpr char kMinusInfinity[] = "-9999999";
inline constexpr char kPlusInfinity[] = "9999999";

// Register and parameter letters of the setup commands.
inline constexpr char kRegA[] = "A";
inline constexpr char kRegB[] = "B";
inline constexpr char kRegC[] = "C";
inline constexpr char kRegD[] = "D";
inline constexpr char kRegE[] = "E";
inline constexpr char kRegF[] = "F";
inline constexpr char kRegG[] = "G";
inline constexpr char kRegU[] = "U";
inline constexpr char kRegV[] = "V";

inline constexpr char kDigit0[] = "0";
inline constexpr char kDigit1[] = "1";
inline constexpr char kDigit2[] = "2";
inline constexpr char kDigit3[] = "3";
inline constexpr char kDigit4[] = "4";
inline constexpr char kDigit9[] = "9";

inline constexpr char kCode01[] = "01";
inline constexpr char kCode02[] = "02";
inline constexpr char kCode03[] = "03";

} // namespace qv7::names
