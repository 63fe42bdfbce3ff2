#pragma once
// The history file of a ring-memory instrument: every continuous dump of the instrument,
// one after the other under its separator line, sealed as a whole. Also the small
// configuration file that tells whether a new dump was recorded with other settings than
// the data already stored.

#include "storage/Seal.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qv7 {

class Prompt;

// Past this size a history file must be archived before it takes another dump; a file of
// exactly this size still takes one.
inline constexpr std::uintmax_t kHistoryFileSizeLimit = 6000000;

inline constexpr char kDumpSeparatorFormat[] = "#### %s ####\r\n";

inline constexpr char kHistoryTooLargeBeforeDump[] =
    "WARNING: History file too large.Now you must archive it  before dumping new data";
inline constexpr char kHistoryTooLargeAfterAppend[] =
    "WARNING: History file too large.Now you must archive it";
inline constexpr char kHistoryPriorVersionWarning[] =
    "WARNING:\nHistory file has been created by using a prior Quorvana7 version with respect to "
    "the 2.5.\nDowloaded data will not be  saved in compliances with EN12830";
inline constexpr char kHistoryNotCompliantQuestion[] =
    "WARNING:\nHistoy file not compliant to EN12830.Do you want to continue ?";
inline constexpr char kConfigurationChangedQuestion[] =
    "Current dump has different parameter compared with data already stored.\nPress OK to "
    "archive old data or CANCEL to delete old data.";
// Archives are not kept yet: the stored data stay where they are.
inline constexpr char kArchiveUnavailableWarning[] =
    "WARNING: Archiving is not available: the data already stored stay in the History file, "
    "and the new dump is stored after them.";
inline constexpr char kDumpNotStoredFormat[] =
    "WARNING: The dump was not stored in the History file; its samples stay in %s.";
inline constexpr char kHistoryRecreateError[] =
    "ERROR: Unable to create Instrument History file for new data";
inline constexpr char kDumpOpenError[] = "ERROR: Unable to open current dump file";
inline constexpr char kHistoryOpenError[] = "ERROR: Unable to open history file.";
inline constexpr char kHistoryStoreErrorFormat[] = "Error : unable open storing file (code %d)";
inline constexpr char kAlreadyStoredFormat[] = "WARNING: File %s alredy stored.";
inline constexpr char kConfigurationReadError[] =
    "ERROR: Unable to Open Instrument configuration file.";
inline constexpr char kConfigurationWriteError[] = "Unable to save instrument parameter";

inline constexpr char kConfigurationFileFormat[] = "%s_ConfigFile.cnf";
inline constexpr char kSampleTimeKey[] = "SAMPLE_TIME";
inline constexpr char kChannelStoredKey[] = "CHANNEL_STORED";

// The instrument a history file belongs to, as its header line names it.
struct HistoryIdentity {
    std::string model;
    std::string serialNumber;
    std::string userCode; // as the instrument holds it, blanks included
    std::string location;
};

// The first three lines of a history file: the header line, the "CONT MEMORY REPORT"
// line and an empty line.
std::string HistoryFileHead(const HistoryIdentity& identity);

// Writes a history file holding only its first three lines, sealed when seal is set.
// An existing file is replaced only once the new one is complete.
bool CreateHistoryFile(const std::string& path, const HistoryIdentity& identity, bool seal);

// Whether the file is larger than the limit; a missing file is not.
bool HistoryFileTooLarge(const std::string& path);

// Before a dump starts: false (and the warning shown) when the history must be archived
// first.
bool HistoryAcceptsDump(const std::string& path, Prompt& prompt);

// Before a dump is appended: decides the sealing of the history from its own header and
// seal, whatever earlier files left in state. A header of a version before 2.5 is shown
// and turns sealing off; a seal that does not verify asks whether to go on (No gives
// false: the append is abandoned; Yes turns sealing off so that the file stays unsealed).
bool PrepareHistoryAppend(ComplianceState& state, const std::string& historyPath, Prompt& prompt);

// The instrument settings a dump was recorded with.
struct RecordingConfiguration {
    int sampleTime = 0;
    int channelStored = 0;
};

std::string ConfigurationFileName(std::string_view serialNumber);

// True when the configuration file held values and they differ from current. An empty
// file (a newly registered instrument) holds no values and so never differs.
bool ConfigurationDiffers(const std::string& path, const RecordingConfiguration& current,
                          Prompt& prompt);
// Rewrites the file with the current values; a failure is shown.
bool StoreConfiguration(const std::string& path, const RecordingConfiguration& current,
                        Prompt& prompt);
// Both: the comparison, then the current values stored unless they were equal.
bool CompareAndStoreConfiguration(const std::string& path, const RecordingConfiguration& current,
                                  Prompt& prompt);

// What becomes of the stored data when a dump was recorded with other settings.
enum class ConfigurationChangeAnswer {
    KeepStoredData,    // the dump is stored after them (archiving them first where it exists)
    DiscardStoredData, // the history starts again with the dump
    StoreNothing,      // the history stays as it is and the dump is not stored
};

struct AppendRequest {
    std::string dumpPath;     // the continuous dump file
    std::string historyPath;  // the history file
    std::string configPath;   // the configuration file; empty: no comparison
    HistoryIdentity identity; // for a history recreated without its old data
    RecordingConfiguration configuration;
    bool seal = false;               // seal the history after the append
    bool fromHandheldImport = false; // a dump already stored is then not appended again
    // Called when the settings changed and the user chose to archive the stored data
    // first; true when they were archived. False (the archive was given up) stores
    // nothing: the dump would join data of other settings. Without it the new dump is
    // appended to the stored data.
    std::function<bool()> archiveStoredData;
    // Decides when the settings changed; without it the user is asked (OK keeps the
    // stored data, Cancel discards them).
    std::function<ConfigurationChangeAnswer()> onConfigurationChanged;
};

struct AppendResult {
    enum class Status {
        Appended,      // the separator and the new samples were appended
        NothingNew,    // every sample of the dump was already stored
        AlreadyStored, // a handheld dump whose separator is already in the history
        NotStored,     // other settings, and the stored data were to stay alone (shown)
        Failed,        // shown to the user; the history is unchanged
    };
    Status status = Status::Failed;
    std::string identification; // the dump's, from its first line
    int appendedSamples = 0;
    bool tooLarge = false; // shown; the caller opens the archive dialog
};

// Appends a continuous dump to the history file. Samples the history already holds are
// not appended again: when the dump holds the history's last sample line, only what
// follows its first occurrence is new; otherwise the whole dump is. The history file is
// rewritten aside and renamed into place, sealed when request.seal is set. The settings
// of the dump are stored in the configuration file only once the dump is stored, so a
// dump that was not stored is compared again when it is recovered.
AppendResult AppendDumpToHistory(const AppendRequest& request, Prompt& prompt);

} // namespace qv7
