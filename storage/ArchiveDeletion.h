#pragma once
// Deleting an archive from the archive viewer: its element index, its elements, its
// folder and its line in the archive list.

#include <string>
#include <string_view>

namespace qv7 {

class Prompt;

inline constexpr char kDeleteArchiveQuestion[] =
    "WARNING : If you delete selected archive you'll loose all data strored on it.\nConfirm "
    "Deleting archive %s";
inline constexpr char kDeleteIndexError[] = "ERROR: unable to delete archive list file. (Code %d)";
inline constexpr char kDeleteElementsError[] =
    "ERROR: unable to delete archive elements. (Code %d)";
inline constexpr char kDeleteFolderError[] = "ERROR: unable to delete archive folder. (Code %d)";
inline constexpr char kArchiveInfoOpenError[] = "ERROR: Unable to open ArchiveInfo file. (Code %d)";
inline constexpr char kArchiveListWriteError[] =
    "ERROR: Unable to open archive_list file. (Code %d)";

enum class ArchiveDeletion {
    Deleted,
    NotConfirmed,
    Failed, // shown; what was deleted before the failure stays deleted
};

// Asks, then deletes the archive named name in the instrument's "Archive" folder. A name
// that is no archive of the list is refused (shown) before anything is asked.
ArchiveDeletion DeleteArchive(const std::string& archiveFolder, std::string_view name,
                              Prompt& prompt);

} // namespace qv7
