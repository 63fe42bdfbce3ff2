#pragma once
// The installation itself, apart from any window: the installation folder, the copy of
// the programs, settings files and handbook, the applications-menu shortcuts, the
// uninstall list, and at the end the desktop shortcut and the files made writable. Every
// failure is reported and the installation goes on, as the Windows installer did; only
// the folder itself is a reason to stop, and the caller decides.

#include "installer/InstallSources.h"
#include "installer/SetupTexts.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace qv7::setup {

enum class FolderCreation { Created, Exists, Failed };

FolderCreation CreateInstallFolder(const std::filesystem::path& folder);

// What the copy reports as it goes; the wizard shows it, the unattended mode prints the
// failures.
class InstallObserver {
  public:
    virtual ~InstallObserver() = default;
    // The file about to be copied, with its caption (" quorvana7"); empty leaves the
    // caption as it was.
    virtual void copying(const std::string& caption) = 0;
    // One step of stepCount() done.
    virtual void advanced() = 0;
    virtual void failed(const std::string& message) = 0;
};

class InstallCopier {
  public:
    InstallCopier(InstallSources sources, std::filesystem::path target, Language language);

    // How many times copy() advances.
    int stepCount() const;
    // Copies everything into the installation folder, which exists, and writes the
    // uninstall list. The number of failures.
    int copy(InstallObserver& observer);
    // The final step: the desktop shortcut when asked for, then every listed file made
    // writable by its owner. The number of failures.
    int finish(bool desktopShortcut, InstallObserver& observer);

    std::filesystem::path uninstallList() const;

  private:
    struct Progress;
    void record(const std::filesystem::path& path);
    int copyHandbook(Progress& progress);
    int createMenuShortcuts(Progress& progress);

    InstallSources sources_;
    std::filesystem::path target_;
    Language language_;
    std::ofstream list_;
};

// Adds the owner's write permission to each file of an uninstall list, so that files
// that came from read-only media can be changed and removed later. The number of files
// that could not be changed.
int MakeListedFilesWritable(const std::filesystem::path& list);

} // namespace qv7::setup
