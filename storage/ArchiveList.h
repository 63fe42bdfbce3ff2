#pragma once
// The archives of an instrument as they lie on disk: the archive list "ArchiveInfo.inf"
// in the instrument's "Archive" folder (one line per archive), and per archive a folder
// of element files with its element index (one line per element file and its first
// time stamp).

#include "storage/ArchivePeriods.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv7 {

class Workspace;

inline constexpr char kArchiveListFile[] = "ArchiveInfo.inf";
inline constexpr char kArchiveListLineFormat[] = "%s;%s;%s;%s;%s;%s;%d;%s\r\n";
inline constexpr char kDefaultArchiveNameFormat[] = "archive%d";
// The lines that count towards the default name.
inline constexpr char kDefaultArchiveNameWord[] = "archive";
inline constexpr char kElementFileFormat[] = "%s_%d.arc";
inline constexpr char kElementIndexExtension[] = ".inf";
inline constexpr char kElementIndexLineFormat[] = "%s;%s\r\n";
inline constexpr char kEmptyArchive[] = "Empty Archive";
// The fields of an archive list line before its note.
inline constexpr int kArchiveListSeparators = 7;

inline constexpr char kNoArchivesFound[] = "No Archives found";
inline constexpr char kNoDataInArchive[] = "No data found on selected Archive";
inline constexpr char kNotArchiveFile[] = "Not Archive file";

// One line of the archive list.
struct ArchiveListLine {
    std::string type;
    std::string serialNumber;
    std::string userCode;
    std::string name;
    std::string dateTime;  // as typed in the dialog
    std::string storeCode; // "0" to "5", kept as text so a rewrite copies it as it was
    int elements = 0;      // kept in the archive
    std::string note;      // to the end of the line, ";" included
};

// nullopt for a line with fewer than seven ";".
std::optional<ArchiveListLine> ParseArchiveListLine(std::string_view line);
// The line with its "\r\n".
std::string FormatArchiveListLine(const ArchiveListLine& line);
// The store type name of the line ("Days"...), or its code as it stands when unknown.
std::string StoreTypeText(const ArchiveListLine& line);
// "name;date;store type;elements;note", as the archive viewer shows a row.
std::string ArchiveViewerRow(const ArchiveListLine& line);

struct ArchiveList {
    bool readable = true;           // false: the list exists and cannot be read
    int error = 0;                  // errno when it cannot be read
    std::vector<std::string> lines; // every line as read, line end removed
    std::vector<ArchiveListLine> archives;
    // The archive of that name; nullptr when there is none.
    const ArchiveListLine* find(std::string_view name) const;
};

// The instrument's "Archive" folder, with its '/'.
std::string ArchiveFolderPath(const Workspace& workspace, std::string_view serialNumber);
// A missing list is an empty one.
ArchiveList ReadArchiveList(const std::string& archiveFolder);
// "archive%d" numbered by the lines of the list that hold "archive"; when an archive of
// that name exists already, the next number that is free.
std::string DefaultArchiveName(const ArchiveList& list);

// A name that can be an archive: a plain file name (it never leaves the archive folder)
// without ";" (it is a field of the list).
bool IsArchiveName(std::string_view name);

std::string ArchiveDataFolder(const std::string& archiveFolder, std::string_view name);
std::string ElementIndexPath(const std::string& archiveFolder, std::string_view name);
std::string ElementFileName(std::string_view name, int number);

struct ElementIndexEntry {
    std::string file;      // the element file's name, in the archive's folder
    std::string firstTime; // its first time stamp, or "Empty Archive"
};

struct ElementIndex {
    bool readable = false;
    std::vector<ElementIndexEntry> entries; // lines without ";" are left out
    // The entries that name an element holding data.
    std::vector<ElementIndexEntry> elements() const;
};

ElementIndex ReadElementIndex(const std::string& path);

} // namespace qv7
