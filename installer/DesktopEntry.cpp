/*
 * Builds the text of a freedesktop.org launcher and stores it. EntryValue escapes a string value;
 * ExecArgument quotes one command argument and then passes it through EntryValue; DesktopEntryText
 * joins these into the Name, Exec, Path and optional Icon lines; WriteDesktopEntry writes that
 * text atomically and then sets the mode.
 */
#include "installer/DesktopEntry.h"

#include "common/AtomicFile.h"

#include <string_view>

namespace qv7::setup {

namespace {

// Characters that make the launcher's own quoting necessary.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
// Characters that keep their meaning inside the quotes and need a backslash there.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

} // namespace

// Each backslash is doubled, and each tab, newline or carriage return becomes a two-character
// escape, so a\b becomes a\\b; every other byte is kept.
std::string EntryValue(const std::string& text) {
    std::string value;
    for (const char c : text) {
        if (c == '\\')
            value += "\\\\";
        else if (c == '\n')
            value += "\\n";
        else if (c == '\t')
            value += "\\t";
        else if (c == '\r')
            value += "\\r";
        else
            value += c;
    }
    return value;
}

// Trace for a$b: the $ asks for quotes and gets a backslash inside them, giving "a\$b" in quotes,
// and EntryValue then doubles that backslash to "a\\$b". An empty argument is quoted as "" so it
// stays one argument.
std::string ExecArgument(const std::string& argument) {
    std::string quoted;
    const bool needsQuotes =
        argument.empty() || argument.find_first_of(kReserved) != std::string::npos;
    for (const char c : argument) {
        if (needsQuotes && kEscapedInQuotes.find(c) != std::string_view::npos)
            quoted += '\\';
        // A lone % would start a field code, which a path never means.
        quoted += c == '%' ? std::string("%%") : std::string(1, c);
    }
    if (needsQuotes)
        quoted = "\"" + quoted + "\"";
    // The string value's escapes are undone before the quotes are read.
    return EntryValue(quoted);
}

std::string DesktopEntryText(const DesktopEntry& entry) {
    std::string exec;
    for (const auto& argument : entry.command)
        exec += (exec.empty() ? "" : " ") + ExecArgument(argument);
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Version=1.0\n"
                       "Name=" +
                       EntryValue(entry.name) + "\nExec=" + exec +
                       "\nPath=" + EntryValue(entry.workingFolder.string()) + "\n";
    if (!entry.icon.empty())
        text += "Icon=" + EntryValue(entry.icon.string()) + "\n";
    text += "Terminal=false\nCategories=Science;Utility;\n";
    return text;
}

// A non-zero result of the atomic write counts as failure. The mode rwxr-xr-x is set afterwards,
// so a false result can also leave a file that was written but is not executable.
bool WriteDesktopEntry(const std::filesystem::path& path, const DesktopEntry& entry) {
    if (WriteBinaryFileAtomically(path.string(), DesktopEntryText(entry)) != 0)
        return false;
    std::error_code error;
    std::filesystem::permissions(
        path,
        std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
            std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
            std::filesystem::perms::others_exec,
        error);
    return !error;
}

} // namespace qv7::setup
