#pragma once
// The registry of instruments, "Instr_ContMem.txt": one line per instrument,
// "type;serial;user code#location;history file". Here: the look-ups by serial number
// that the connection and the title need, and what the Instrument Manager does to the
// registry: reading and rewriting all of it, registering an instrument with its folders
// and files, deleting one, changing a location.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv7 {

class Prompt;
class TextSource;
class Workspace;

struct RegistryEntry {
    std::string type;
    std::string serialNumber;
    std::string userCode;
    std::string location;
    std::string historyFile;
};

// Splits a registry line at its first three ";" and the "#" of the third field; nullopt
// when the line has fewer than three ";". A third field without "#" is all user code.
std::optional<RegistryEntry> ParseRegistryLine(std::string_view line);

inline constexpr char kNotRegistered[] = "-1";
inline constexpr char kRegistryOpenError[] = "ERROR: Unable to open Instr_ContMem file";

// The history file name of the instrument, trimmed; "-1" when it is not registered or
// the registry cannot be read (which is reported through prompt). A line whose names
// would lead out of the instrument's folder is not recognized (shown) and passed over.
std::string RegisteredFileName(const Workspace& workspace, std::string_view serialNumber,
                               Prompt& prompt);
// The registered location, trimmed; empty when its line has none; "-1" as above.
std::string RegisteredLocation(const Workspace& workspace, std::string_view serialNumber,
                               Prompt& prompt);

inline constexpr char kRegistryLineFormat[] = "%s;%s;%s#%s;%s\r\n";
inline constexpr char kHistoryFileExtension[] = ".dlg";
inline constexpr char kDefaultHistoryNameFormat[] = "%s_HistoryFile";
inline constexpr char kArchiveFolder[] = "Archive";

inline constexpr char kRegistryLineNotRecognized[] = "ERROR: Instrument file not recognized";
inline constexpr char kIncorrectSerialNumber[] = "ERROR: Incorrect Serial number";
inline constexpr char kEmptyLocationQuestion[] =
    "WARNING: Instrument location field is empty.\nTo recording data in compliance of EN12830 "
    "law, you must fill Instrumet location field.\nDo you want to fill it now?";
inline constexpr char kAlreadyRegistered[] = "Instrument or Instrument File already present";
inline constexpr char kNormalFolderError[] =
    "ERROR: Unable to create Normal Memory Instrument folder";
inline constexpr char kContFolderError[] =
    "ERROR: Unable to create Continuous Memory Instrument folder";
inline constexpr char kHistoryCreateError[] = "ERROR: Unable to create Instrument History file";
inline constexpr char kConfigurationCreateError[] =
    "ERROR: Unable to create Instrument configuration file.";
inline constexpr char kArchiveFolderError[] = "ERROR: Unable to create Archive folder";
inline constexpr char kConfirmDeleteFormat[] =
    "Confirm deleting :\rInstr. serial num : %s\rInstr. file name : %s";
inline constexpr char kDeleteHistoryErrorFormat[] =
    "ERROR: unable deleting Instr_History file .(Code %d)";
inline constexpr char kConfirmLocationChange[] = "Confirm modifing Instrument Location field ?";
// A ";" or "#" would split the registry line in the wrong place, a line break would
// split the line itself, a "*" would end the location early in every file header, and
// older readers take a header holding "////" for the start of the comment block.
inline constexpr char kLocationRefused[] =
    "ERROR: Instrument location cannot contain \";\", \"#\", \"*\", \"////\" or a line "
    "break.";
// The history file lies in the instrument's folder: its name is a name, not a path.
inline constexpr char kHistoryNameRefused[] =
    "ERROR: Instrument file name cannot contain \"/\", \"\\\" or a line break, nor be \".\" "
    "or \"..\".";
inline constexpr char kIdentityRefused[] =
    "ERROR: Instrument type and User Code cannot contain \";\", \"#\" or a line break.";

struct RegistryContents {
    bool readable = false; // false: shown; rows is empty
    std::vector<RegistryEntry> rows;
    // Lines with fewer than three ";", and lines whose serial number or history file name
    // would lead out of the instrument's folder (each shown once), are left out of rows.
    int unrecognizedLines = 0;
};

// Reads every row of the registry. A registry that does not exist yet is empty and no
// error; one that cannot be read is shown.
RegistryContents ReadRegistry(const Workspace& workspace, Prompt& prompt);
// The same from the registry's file or its bytes already in memory.
RegistryContents ReadRegistry(const TextSource& source, Prompt& prompt);

// The registry line of a row, "\r\n" included; ".dlg" is added to a file name without it.
std::string FormatRegistryLine(const RegistryEntry& entry);

// Replaces the registry with the rows, in their order, atomically. False (shown, old
// registry kept) on failure.
bool WriteRegistry(const Workspace& workspace, const std::vector<RegistryEntry>& rows,
                   Prompt& prompt);

// Exactly eight characters, all digits.
bool IsValidSerialNumber(std::string_view serialNumber);
// No ";", "#", "*", "////" or line break.
bool IsStorableLocation(std::string_view location);
// A name that stays inside the folder it is joined to: not empty, "." or "..", without
// "/", "\\" or control characters (blanks around it trimmed).
bool IsPlainFileName(std::string_view name);
// Whether the paths built from a row read from the registry stay inside the workspace:
// its serial number and history file name are plain names.
bool StaysInItsFolder(const RegistryEntry& entry);

// "%s_HistoryFile" with the serial number; empty without one.
std::string DefaultHistoryName(std::string_view serialNumber);

// The workspace-relative folder of an instrument's ring-memory files, with its '/'.
std::string InstrumentFolder(std::string_view serialNumber);
// The path of a registered instrument's history file.
std::string HistoryFilePath(const Workspace& workspace, const RegistryEntry& entry);

// Registers an instrument (entry.historyFile as typed, ".dlg" added): checks the serial
// number, asks about an empty location, refuses a serial number or history file name
// already registered, creates the instrument's folders, its history file (sealed when
// the location is sealable) and its empty configuration file, and adds the registry
// line last. An existing history or configuration file is kept as it is: it holds data.
// Every refusal and failure is shown; nullopt then, with whatever was created left on
// disk. On success the row as registered.
std::optional<RegistryEntry> RegisterInstrument(const Workspace& workspace, RegistryEntry entry,
                                                Prompt& prompt);

// Deletes rows[index] after confirmation: removes its history file (one already gone is
// fine), then the row, and rewrites the registry. Folders, dumps and archives stay.
// False when not confirmed or on failure (shown; row kept).
bool DeleteInstrument(const Workspace& workspace, std::vector<RegistryEntry>& rows,
                      std::size_t index, Prompt& prompt);

// Sets the location of rows[index] and rewrites the registry; a location that is not
// storable is refused (shown). False when refused or on failure (row unchanged).
bool ChangeLocation(const Workspace& workspace, std::vector<RegistryEntry>& rows, std::size_t index,
                    std::string_view location, Prompt& prompt);

} // namespace qv7
