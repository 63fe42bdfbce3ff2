/*
 * Deletes one archive after a yes/no prompt, in a fixed order: the element index, the element
 * files, the data folder, and then the archive's line in the list, which is rewritten atomically.
 * The list is read and the name checked against it before anything is asked or removed. Each
 * failure is shown through the prompt and returns Failed at once.
 */
#include "storage/ArchiveDeletion.h"

#include "common/AtomicFile.h"
#include "common/Format.h"
#include "common/Prompt.h"
#include "storage/ArchiveList.h"
#include "storage/ArchiveSplit.h"
#include "storage/DumpFileFormat.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace qv7 {

namespace {

// 0 when the file is gone, also when it was gone before; else errno.
int RemoveFile(const std::string& path) {
    // A file that is already missing counts as removed, so a second deletion after a partial one
    // passes over what is gone.
    if (std::remove(path.c_str()) == 0 || errno == ENOENT)
        return 0;
    return errno;
}

// The element files of the archive: those its index names, and any other "%s_%d.arc"
// file an interrupted split left in its folder.
bool IsElementOf(std::string_view file, std::string_view name) {
    constexpr std::string_view kExtension = ".arc";
    // The length test needs at least one digit between "_" and ".arc". For name "a", the file
    // "a_.arc" is 6 characters, equal to 1+1+4, and is refused. The file "a_3.arc" passes.
    if (file.size() <= name.size() + 1 + kExtension.size() || !file.starts_with(name) ||
        file[name.size()] != '_' || !file.ends_with(kExtension))
        return false;
    const std::string_view digits =
        file.substr(name.size() + 1, file.size() - name.size() - 1 - kExtension.size());
    return digits.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

ArchiveDeletion DeleteArchive(const std::string& archiveFolder, std::string_view name,
                              Prompt& prompt) {
    const ArchiveList list = ReadArchiveList(archiveFolder);
    if (!list.readable) {
        prompt.message(FormatText(kArchiveInfoOpenError, list.error), PromptIcon::Stop);
        return ArchiveDeletion::Failed;
    }
    const std::string text(name);
    if (!IsArchiveName(name) || !list.find(name)) {
        prompt.message(FormatText(kArchiveNotFound, text.c_str()), PromptIcon::Exclamation);
        return ArchiveDeletion::Failed;
    }
    if (!prompt.askYesNo(FormatText(kDeleteArchiveQuestion, text.c_str()), "Quorvana7",
                         PromptIcon::Exclamation))
        return ArchiveDeletion::NotConfirmed;

    const std::string folder = ArchiveDataFolder(archiveFolder, name);
    if (const int code = RemoveFile(ElementIndexPath(archiveFolder, name))) {
        prompt.message(FormatText(kDeleteIndexError, code), PromptIcon::Stop);
        return ArchiveDeletion::Failed;
    }
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!IsElementOf(it->path().filename().string(), name))
            continue;
        if (const int code = RemoveFile(it->path().string())) {
            prompt.message(FormatText(kDeleteElementsError, code), PromptIcon::Stop);
            return ArchiveDeletion::Failed;
        }
    }
    // A data folder that does not exist counts as one with no elements. Any other listing error
    // fails.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        prompt.message(FormatText(kDeleteElementsError, ec.value()), PromptIcon::Stop);
        return ArchiveDeletion::Failed;
    }
    // remove deletes only an empty folder. Any file left in it that is not an element of this
    // archive makes this step fail and keeps the folder.
    std::filesystem::remove(folder, ec);
    if (ec) {
        prompt.message(FormatText(kDeleteFolderError, ec.value()), PromptIcon::Stop);
        return ArchiveDeletion::Failed;
    }

    std::string rest;
    // Lines are copied as read, unparsable ones included, each with kLineEnd added back. Only the
    // parsed lines with this name are dropped.
    for (const auto& line : list.lines) {
        const auto parsed = ParseArchiveListLine(line);
        if (!parsed || parsed->name != name)
            rest += line + kLineEnd;
    }
    if (!WriteTextFileAtomically(archiveFolder + kArchiveListFile, rest)) {
        prompt.message(FormatText(kArchiveListWriteError, errno), PromptIcon::Stop);
        return ArchiveDeletion::Failed;
    }
    return ArchiveDeletion::Deleted;
}

} // namespace qv7
