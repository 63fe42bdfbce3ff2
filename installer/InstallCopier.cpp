/*
 * Carries out an installation without any window. copy() puts the uninstaller, the fixed file
 * table, the handbook of the chosen language and two menu launchers into the target. finish() adds
 * the desktop launcher and makes every listed file writable by its owner. Failures are counted and
 * passed to the observer through Progress while the work goes on. The uninstall list in list_ is
 * shared: copy() creates it and records each path, and finish() appends to it and reads it back,
 * so finish() comes after copy().
 */
#include "installer/InstallCopier.h"

#include "common/AtomicFile.h"
#include "installer/DesktopEntry.h"
#include "installer/InstallNames.h"
#include "installer/UninstallList.h"
#include "installer/UserFolders.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <vector>

namespace qv7::setup {

namespace fs = std::filesystem;

namespace {

enum class From { Programs, Module, Data };

// One row of the copy: name is both the source and the target file name, showCaption says whether
// the observer is told, and failure is the message reported when the copy fails.
struct InstalledFile {
    From from;
    const char* name;
    bool showCaption;
    const char* failure;
};

// In the order of installation; the Windows runtime libraries have no counterpart here,
// the command line's picture module takes their place and their message.
constexpr InstalledFile kInstalledFiles[] = {
    {From::Programs, names::kProgram, true, kProgramCopyFailed},
    {From::Programs, names::kCommandLine, true, kProgramCopyFailed},
    {From::Data, "Quorvana7.ini", true, kProgramSettingsCopyFailed},
    {From::Data, "port.ini", true, kPortSettingsCopyFailed},
    {From::Data, "MFC_42.DLL", false, kConfigurationCopyFailed},
    {From::Data, "Instr_ContMem.txt", true, kConfigurationCopyFailed},
    {From::Module, names::kGraphModule, true, kLibraryCopyFailed},
    {From::Data, names::kIcon, true, kLibraryCopyFailed},
};

// A byte copy that keeps the source's permissions (a program stays executable) and is
// writable by its owner.
bool CopyInto(const fs::path& from, const fs::path& to) {
    if (CopyFileIntoPlace(from.string(), to.string()) != 0)
        return false;
    std::error_code error;
    const auto perms = fs::status(from, error).permissions();
    if (error)
        return false;
    fs::permissions(to, perms | fs::perms::owner_read | fs::perms::owner_write, error);
    return !error;
}

// A folder of the installation; true when it is there afterwards.
bool MakeFolder(const fs::path& folder) {
    std::error_code error;
    // The error is not checked, because a folder that already exists also passes the is_directory
    // test below, which alone decides the result.
    fs::create_directory(folder, error);
    return fs::is_directory(folder, error);
}

std::string Format(const char* format, const std::string& value) {
    std::vector<char> text(std::char_traits<char>::length(format) + value.size() + 1);
    std::snprintf(text.data(), text.size(), format, value.c_str());
    return text.data();
}

std::vector<fs::path> HandbookFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // Iteration stops at the first error, and a missing folder gives an empty list, which
    // copyHandbook reports as a failed copy. Paths are kept relative to folder and sorted, so the
    // copy order does not depend on the directory's order.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file())
            files.push_back(fs::relative(it->path(), folder));
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

struct InstallCopier::Progress {
    InstallObserver& observer;
    void copying(const std::string& caption) { observer.copying(caption); }
    void advanced() { observer.advanced(); }
    // Returns 1 so that callers report a failure and count it in one expression.
    int failed(const std::string& message) {
        observer.failed(message);
        return 1;
    }
};

FolderCreation CreateInstallFolder(const fs::path& folder) {
    std::error_code error;
    // create_directories returns true only when it made something. A false result falls to the
    // is_directory test, and anything else at that path, such as a plain file, gives Failed.
    if (fs::create_directories(folder, error))
        return FolderCreation::Created;
    if (fs::is_directory(folder, error))
        return FolderCreation::Exists;
    return FolderCreation::Failed;
}

// The target is made absolute and normalized, so the uninstall list and the launchers' Exec and
// Path lines hold absolute paths.
InstallCopier::InstallCopier(InstallSources sources, fs::path target, Language language)
    : sources_(std::move(sources)), target_(fs::absolute(target).lexically_normal()),
      language_(language) {}

fs::path InstallCopier::uninstallList() const {
    return target_ / names::kUninstallList;
}

int InstallCopier::stepCount() const {
    const auto handbook =
        HandbookFiles(sources_.languageFolder(language_) / names::kHelpFolder).size();
    // One step for the uninstaller, one per table row, one per handbook file and two for the menu
    // launchers, matching copy()'s advanced() calls; with eight rows and five handbook files that
    // is 1 + 8 + 5 + 2 = 16.
    return 1 + static_cast<int>(std::size(kInstalledFiles) + handbook) + 2;
}

void InstallCopier::record(const fs::path& path) {
    // Without an open list the path goes unrecorded. Each line is flushed so the list stays
    // current if the process stops partway.
    if (list_.is_open())
        list_ << path.string() << '\n' << std::flush;
}

int InstallCopier::copy(InstallObserver& observer) {
    Progress progress{observer};
    int failures = 0;
    list_.open(uninstallList(), std::ios::out | std::ios::trunc);
    if (!list_.is_open())
        failures += progress.failed(kUninstallListOpenFailed);

    const fs::path uninstaller = target_ / names::kUninstaller;
    if (!CopyInto(sources_.programs / names::kUninstaller, uninstaller))
        failures += progress.failed(kUninstallerCopyFailed);
    // The path is recorded even when its copy failed, and so are the paths of every later step.
    record(uninstaller);
    progress.advanced();

    for (const auto& file : kInstalledFiles) {
        const fs::path folder = file.from == From::Programs ? sources_.programs
                                : file.from == From::Module ? sources_.module
                                                            : sources_.data;
        if (file.showCaption)
            progress.copying(std::string(" ") + file.name);
        if (!CopyInto(folder / file.name, target_ / file.name))
            failures += progress.failed(file.failure);
        record(target_ / file.name);
        progress.advanced();
    }
    failures += copyHandbook(progress);
    failures += createMenuShortcuts(progress);
    list_.close();
    return failures;
}

int InstallCopier::copyHandbook(Progress& progress) {
    int failures = 0;
    const fs::path target = target_ / names::kHelpFolder;
    if (!MakeFolder(target))
        failures += progress.failed(kHelpFolderFailed);
    const fs::path source = sources_.languageFolder(language_) / names::kHelpFolder;
    const auto files = HandbookFiles(source);
    if (files.empty())
        failures += progress.failed(kHelpCopyFailed);
    for (const auto& file : files) {
        progress.copying(" " + file.filename().string());
        // The pictures' folder and any other below the handbook's.
        const fs::path folder = (target / file).parent_path();
        // A file directly in the handbook folder needs no folder of its own; a deeper one has its
        // parent made first.
        if (folder != target && !MakeFolder(folder))
            failures += progress.failed(kHelpImagesFolderFailed);
        if (!CopyInto(source / file, target / file))
            failures += progress.failed(kHelpCopyFailed);
        record(target / file);
        progress.advanced();
    }
    return failures;
}

int InstallCopier::createMenuShortcuts(Progress& progress) {
    int failures = 0;
    const fs::path menu = ApplicationsFolder() / names::kMenuFolder;
    std::error_code error;
    // The error is ignored; a menu folder that could not be made shows up as failed writes of the
    // launchers below.
    fs::create_directories(menu, error);
    // The uninstall launcher runs the copied installer with --uninstall, the target and --lang in
    // the installation's language, which is the form ParseSetupOptions accepts for the uninstall
    // mode.
    const DesktopEntry entries[] = {
        {names::kProgramShortcutName,
         {(target_ / names::kProgram).string()},
         target_,
         target_ / names::kIcon},
        {names::kUninstallShortcutName,
         {(target_ / names::kUninstaller).string(), names::kUninstallOption, target_.string(),
          names::kLanguageOption, language_ == Language::English ? "en" : "it"},
         target_,
         target_ / names::kIcon},
    };
    const char* files[] = {names::kProgramShortcut, names::kUninstallShortcut};
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        const fs::path path = menu / files[i];
        if (!WriteDesktopEntry(path, entries[i]))
            failures += progress.failed(Format(kShortcutFailed, path.string()));
        record(path);
        progress.advanced();
    }
    return failures;
}

int InstallCopier::finish(bool desktopShortcut, InstallObserver& observer) {
    Progress progress{observer};
    int failures = 0;
    if (desktopShortcut) {
        const fs::path path = DesktopFolder() / names::kProgramShortcut;
        // Append mode keeps what copy() wrote. The path is recorded before the launcher is
        // written, so the list names it even when the write fails. The list is closed again before
        // MakeListedFilesWritable reads it.
        list_.open(uninstallList(), std::ios::out | std::ios::app);
        record(path);
        list_.close();
        std::error_code error;
        fs::create_directories(path.parent_path(), error);
        const DesktopEntry entry{names::kProgramShortcutName,
                                 {(target_ / names::kProgram).string()},
                                 target_,
                                 target_ / names::kIcon};
        if (!WriteDesktopEntry(path, entry))
            failures += progress.failed(Format(kShortcutFailed, path.string()));
    }
    failures += MakeListedFilesWritable(uninstallList());
    return failures;
}

int MakeListedFilesWritable(const fs::path& list) {
    int failures = 0;
    for (const auto& path : ReadUninstallList(list)) {
        std::error_code error;
        // symlink_status does not follow links, so links, folders and paths that no longer exist
        // are skipped rather than counted.
        if (!fs::is_regular_file(fs::symlink_status(path, error)))
            continue;
        // perm_options::add keeps the file's other bits and only sets the owner's read and write.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                        error);
        failures += error ? 1 : 0;
    }
    return failures;
}

} // namespace qv7::setup
