#pragma once
// The user's folders where shortcuts go: the applications menu and the desktop, as the
// freedesktop.org base directories and user directories name them.

#include <filesystem>

namespace qv7::setup {

// $XDG_DATA_HOME/applications, by default ~/.local/share/applications.
std::filesystem::path ApplicationsFolder();

// XDG_DESKTOP_DIR of the user's user-dirs.dirs, by default ~/Desktop.
std::filesystem::path DesktopFolder();

// The installation folder offered first: Quorvana7 in the home folder.
std::filesystem::path DefaultInstallFolder();

} // namespace qv7::setup
