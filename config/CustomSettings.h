#pragma once
// Named custom settings: the new setup block saved as a small KEY=value file in the
// workspace's "CustomSettings/" folder, so that one configuration can be put on many
// loggers. "ConfigFileList.inf" in the same folder lists the saved files, one
// "name.cnf" a line, in order of saving. The save and select dialogs only collect the
// name and show what these functions report.

#include "comm/SetupBlock.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv7 {

class Prompt;
class TextSource;
class Workspace;

namespace custom_settings_texts {
inline constexpr char kListOpenError[] = "ERROR: Unable to open custom settings file list";
inline constexpr char kFileCreateError[] = "ERROR: Unable to create custom settings file";
inline constexpr char kFileOpenError[] = "ERROR: Unable to open custom settings file";
inline constexpr char kDeleteListError[] = "ERROR: Unable to open custom Settings list file";
inline constexpr char kNameAlreadyPresent[] = "Name already present.\nPlease select another name.";
inline constexpr char kInvalidName[] = "ERROR: Invalid settings name.";
inline constexpr char kConfirmDelete[] = "Confirm deleting %s settings";
} // namespace custom_settings_texts

// The keys of a settings file, in the order they are written.
namespace custom_settings_keys {
inline constexpr char kUserCode[] = "USER_CODE=";
inline constexpr char kInstrDateTime[] = "INSTR_DATE_TIME=";
inline constexpr char kStartRecDateTime[] = "START_REC_DATE_TIME=";
inline constexpr char kStopRecDateTime[] = "STOP_REC_DATE_TIME=";
inline constexpr char kStartType[] = "START_TYPE=";
inline constexpr char kSampleTime[] = "STAMPLE_TIME=";
inline constexpr char kFlags[] = "FLAGS=";
inline constexpr char kFlagsExt[] = "FLAGS_EXT=";
inline constexpr char kConfig[] = "CONFIG=";
inline constexpr char kHtAlarm[] = "HT_ALARM=";
inline constexpr char kLtAlarm[] = "LT_ALARM=";
inline constexpr char kHt2Alarm[] = "HT2_ALARM=";
inline constexpr char kLt2Alarm[] = "LT2_ALARM=";
inline constexpr char kHrhAlarm[] = "HRH_ALARM=";
inline constexpr char kLrhAlarm[] = "LRH_ALARM=";
inline constexpr char kLockType[] = "LOCK_TYPE=";
inline constexpr char kDisplayType[] = "DISPLAY_TYPE=";
} // namespace custom_settings_keys

inline constexpr char kSettingsExtension[] = ".cnf";
// The name edit of the save dialog takes no more.
inline constexpr std::size_t kMaxSettingsNameLength = 120;

// --- The file format -------------------------------------------------------------------

// The 17 lines of a settings file for block, each ending in "\n". Model, serial number
// and firmware are not saved: a configuration carries no identity of its instrument.
std::string FormatCustomSettings(const SetupBlock& block);

// Applies one line of a settings file: a line that starts with one of the keys (after
// blanks) sets that field of next (INSTR_DATE_TIME also current's clock); any other line
// is ignored, so a file may hold the keys in any order, or only some of them. Texts are
// trimmed of blanks; numbers are the leading decimal integer (0 when there is none);
// FLAGS, FLAGS_EXT and CONFIG keep their low 8 bits. Returns whether the line held a key.
bool ApplyCustomSettingsLine(std::string_view line, SetupBlock& current, SetupBlock& next);

// Date-times as "%Y/%m/%d %H:%M:%S". A date-time that is not valid is written as
// "0000/00/00 00:00:00"; reading gives a valid value only for a real date and time
// (the time may be missing, or lack its seconds), and the invalid value otherwise.
std::string FormatSettingsDateTime(const SetupDateTime& t);
SetupDateTime ParseSettingsDateTime(std::string_view text);

// A value of the new block that the setup pages could never hold and the write chain
// would send: the key without its "=", the value as the file gives it, and what is allowed.
struct SettingOutOfRange {
    std::string key;
    std::string value;
    std::string allowed;

    friend bool operator==(const SettingOutOfRange&, const SettingOutOfRange&) = default;
};

// The values in which next differs from current and that "Apply All" would send to an
// instrument of kind, but that lie outside the setup pages' rules: thresholds beyond
// -999.9 to 999.9, an interval code, start, lock or display type the pages do not offer,
// a user code over 16 characters, a date outside the logger's years 2000 to 2255. A
// custom settings file is edited by hand; such a value must be refused before anything
// is sent, not arrive as another value. A date that was never set is no value to send
// and is not listed here.
std::vector<SettingOutOfRange> SettingsOutOfRange(const SetupBlock& current, const SetupBlock& next,
                                                  int kind);

// --- Names -----------------------------------------------------------------------------

// Whether name can be used as a file name in the settings folder: not empty, at most
// kMaxSettingsNameLength characters, no '/', '\\', "..", NUL or control character, not
// starting with '.'. The name typed in the save dialog, or read back from the list file,
// becomes a path; anything else could write or delete a file outside the folder.
bool IsSafeSettingsName(std::string_view name);

// The check of the save dialog's OK: the message to show (exclamation icon; the dialog
// stays open), or nullptr when name may be saved. The duplicate test is exact and
// case-sensitive against the listed names, so "Summer" beside "summer", or "summer.cnf"
// beside "summer", passes.
const char* CheckNewSettingsName(std::string_view name, const std::vector<std::string>& listed);

// The file a name is saved under: the name with ".cnf" appended unless it holds ".cnf".
std::string SettingsFileName(std::string_view name);

// The names of a list file's text: of each line holding ".", the part before its first
// "."; other lines are skipped.
std::vector<std::string> SettingsNamesOfList(std::string_view listText);

// --- Operations ------------------------------------------------------------------------

// The names the dialogs show, read afresh each time a dialog opens. A list file that
// cannot be read shows kListOpenError (exclamation) and gives an empty list.
std::vector<std::string> ReadSettingsList(const Workspace& workspace, Prompt& prompt);

enum class SaveStatus {
    Saved,
    InvalidName,    // kInvalidName; nothing written
    FileNotCreated, // kFileCreateError; the list is unchanged
    NotListed,      // kListOpenError; the file is written but not listed
};

struct SaveResult {
    SaveStatus status = SaveStatus::Saved;
    std::string fileName;          // the file written, "name.cnf"
    const char* message = nullptr; // to show with an exclamation icon; null when saved
};

// Writes next to the settings folder under SettingsFileName(name), replacing a file of
// that name atomically, and appends the file name to the list. The caller has checked
// the name with CheckNewSettingsName; unsafe names are refused here again.
SaveResult SaveCustomSettings(const Workspace& workspace, const std::string& name,
                              const SetupBlock& next);

// Loads "name.cnf" (name as listed) into next, and its INSTR_DATE_TIME into current's
// clock too, so that "Apply All" sends that clock unless the date page asks for the PC's.
// A file that cannot be opened or read shows kFileOpenError (exclamation), an unsafe
// name kInvalidName; both blocks then stay as they were and the result is false.
bool LoadCustomSettings(const Workspace& workspace, const std::string& name, SetupBlock& current,
                        SetupBlock& next, Prompt& prompt);
// The same from a settings file or its bytes already in memory, whatever its name.
bool LoadCustomSettings(const TextSource& source, SetupBlock& current, SetupBlock& next,
                        Prompt& prompt);

enum class DeleteResult {
    Declined,       // the user answered No; nothing changed
    Deleted,        // file and list line gone; the dialog closes
    InvalidName,    // kInvalidName shown; nothing changed
    ListNotUpdated, // the file is gone but the list keeps its line; kDeleteListError shown
};

// Asks kConfirmDelete, deletes "name.cnf" and rewrites the list without its line. The
// list is written aside and renamed over the old one, so a failure leaves it whole.
DeleteResult DeleteCustomSettings(const Workspace& workspace, const std::string& name,
                                  Prompt& prompt);

} // namespace qv7
