#pragma once
// Shortcuts of the desktop (freedesktop.org desktop entries): a launcher that starts a
// program in a working folder, as the Windows shortcuts did.

#include <filesystem>
#include <string>
#include <vector>

namespace qv7::setup {

struct DesktopEntry {
    std::string name;
    std::vector<std::string> command; // the program and its arguments
    std::filesystem::path workingFolder;
    std::filesystem::path icon; // empty: none
};

// One argument of an Exec line, quoted when it holds a character the launcher would
// otherwise take apart, and escaped for a string value.
std::string ExecArgument(const std::string& argument);

// A string value of an entry: backslashes and line breaks escaped.
std::string EntryValue(const std::string& text);

// The whole text of the .desktop file.
std::string DesktopEntryText(const DesktopEntry& entry);

// Writes the entry as an executable file (desktops start only launchers marked so).
// False when it cannot be written.
bool WriteDesktopEntry(const std::filesystem::path& path, const DesktopEntry& entry);

} // namespace qv7::setup
