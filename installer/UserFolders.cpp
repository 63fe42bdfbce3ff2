/*
 * Works out the user's shortcut folders and the default installation folder from HOME, the XDG
 * base directory variables and the user-dirs.dirs file. Every lookup falls back to a folder in the
 * home folder.
 */
#include "installer/UserFolders.h"

#include "installer/InstallNames.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace qv7::setup {

namespace {

std::filesystem::path Home() {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the current working directory.
    return home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
}

// A base directory from its variable; relative values are invalid and ignored.
std::filesystem::path BaseFolder(const char* variable, const char* fallbackInHome) {
    const char* value = std::getenv(variable);
    if (value && *value == '/')
        return value;
    return Home() / fallbackInHome;
}

} // namespace

std::filesystem::path ApplicationsFolder() {
    return BaseFolder("XDG_DATA_HOME", ".local/share") / "applications";
}

std::filesystem::path DesktopFolder() {
    // Lines such as XDG_DESKTOP_DIR="$HOME/Schreibtisch"; only "$HOME/" or an absolute
    // path may begin the value.
    std::ifstream dirs(BaseFolder("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
    const std::string key = "XDG_DESKTOP_DIR=\"";
    for (std::string line; std::getline(dirs, line);) {
        // Only a line that begins with the key counts, so indented or commented lines are skipped.
        if (line.rfind(key, 0) != 0)
            continue;
        const auto end = line.find('"', key.size());
        if (end == std::string::npos)
            break;
        const std::string value = line.substr(key.size(), end - key.size());
        // "$HOME/Schreibtisch" becomes Home() followed by "Schreibtisch", since substr(6) drops
        // "$HOME/".
        if (value.rfind("$HOME/", 0) == 0)
            return Home() / value.substr(6);
        if (value == "$HOME")
            return Home();
        if (!value.empty() && value[0] == '/')
            return value;
        // The first matching line decides; a relative value, an empty value or an unclosed quote
        // gives ~/Desktop.
        break;
    }
    return Home() / "Desktop";
}

std::filesystem::path DefaultInstallFolder() {
    return Home() / names::kDefaultFolder;
}

} // namespace qv7::setup
