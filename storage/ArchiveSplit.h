#pragma once
// "Split && Archive data": the older data of an instrument's history file move into a
// named archive of element files, one per download or period, and the period still in
// progress goes back into a fresh history file (the completion).
//
// The history file is replaced only after every element, the element index and the
// archive list are in place, each written aside and renamed: at every moment each sample
// is in the history file, in a complete archive, or in both.

#include "storage/ArchivePeriods.h"
#include "storage/HistoryFile.h"
#include "storage/SampleRecords.h"

#include <string>

namespace qv7 {

class Prompt;
class Workspace;
struct RegistryEntry;

inline constexpr char kArchiveDataFolderError[] = "ERRPR: Unable to create archive folder. Code=%d";
inline constexpr char kArchiveElementError[] =
    "ERROR: Unable to create next file of archive (file %s) ";
inline constexpr char kArchiveListOpenError[] = "ERROR: Unable to open ArchiveInfo.inf";
inline constexpr char kArchiveListCreateError[] = "ERROR: Unable to create new archive list file";
inline constexpr char kArchiveHistoryOpenError[] =
    "ERROR: Unable to open Instrument_History file or first file of archive.";
inline constexpr char kArchiveHistoryWriteError[] = "ERROR: Unable to open Instr_History file";
inline constexpr char kLastElementOpenError[] = "ERROR: Unable to open last archive element file";
inline constexpr char kLastElementDeleteError[] = "Unable to delete LAST ARCHIVE ELEMENT. Code=%d";
inline constexpr char kArchiveConfigurationError[] =
    "ERROR: Unable to Create Instrument configuration file.";
inline constexpr char kArchivingSuccessful[] = "Archiving successful";
inline constexpr char kArchiveReportHeading[] = "Report0\r\n";

// Refusals of names and texts that would leave the archive folder or break the list.
inline constexpr char kArchiveNameRefused[] =
    "ERROR: Archive name not valid: it cannot be empty, \".\" or \"..\", begin or end with a "
    "blank, or hold \"/\", \"\\\", \";\" or a line break.";
inline constexpr char kArchiveTextRefused[] =
    "ERROR: \"Date Time\" cannot hold \";\", and neither it nor the note can hold a line break.";
inline constexpr char kArchiveExists[] = "ERROR: Archive %s already exists";
inline constexpr char kArchiveNotFound[] = "ERROR: Archive %s not found";

// The instrument whose history file is split.
struct ArchiveInstrument {
    HistoryIdentity identity; // for the headers of the elements and the new history file
    std::string historyPath;
    std::string archiveFolder; // the instrument's "Archive" folder, with its '/'
    std::string configPath;    // recreated in the "Close DRF and archive" mode
    // False when the instrument's folder or its archive folder is a planted link: nothing
    // is written through it.
    bool ownFolders = true;
};

ArchiveInstrument ArchiveInstrumentOf(const Workspace& workspace, const RegistryEntry& entry);

struct SplitOptions {
    StoreType storeType = StoreType::DownloadDate;
    std::string archiveName;
    bool addToExisting = false;
    // "Close DRF and archive": every element is kept, nothing goes back to the history.
    bool closeMode = false;
    std::string dateTime; // field 5 of the archive list
    std::string note;
};

struct SplitResult {
    bool done = false; // false: refused or failed, shown; the history file is as it was
    int elementsKept = 0;
    int samplesBack = 0; // samples of the period still in progress, back in the history
    bool sealed = false; // the elements and the new history carry a seal
};

// Splits and completes. The files are sealed when the location is sealable and the
// history's own seal verifies: a history changed by hand must not turn into compliant
// archives.
SplitResult SplitAndArchive(const ArchiveInstrument& instrument, const SplitOptions& options,
                            CArchivePendingOperation& pending, Prompt& prompt);

// Rewrites the history file with its header, the comment block and, unless it was
// restored already, the samples of the pending last element, then deletes that element
// and says "Archiving successful". False (shown) when the history could not be replaced;
// it is then as it was.
bool CompleteArchive(const ArchiveInstrument& instrument, CArchivePendingOperation& pending,
                     bool seal, Prompt& prompt);

} // namespace qv7
