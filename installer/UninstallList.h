#pragma once
// The uninstall list of an installation folder, and the removal of what it names.

#include <filesystem>
#include <string>
#include <vector>

namespace qv7::setup {

// The listed paths, in the order of installation; line ends and empty lines dropped.
std::vector<std::filesystem::path> ReadUninstallList(const std::filesystem::path& list);

struct UninstallProblem {
    std::filesystem::path path;
    std::string reason;
};

struct UninstallOutcome {
    bool listFound = false;
    std::vector<UninstallProblem> problems; // what is still there, and why
};

// Removes every listed file, then the folders that the removal left empty within the
// installation folder and the menu folder of the shortcuts, then the list and the
// installation folder if nothing else is in it. What the user put there himself, such as
// the workspace the program made, stays. Only files inside the installation folder and
// the installer's own shortcuts are removed: a list edited to name other files removes
// none of them.
// The list stays while anything listed could not be removed, for another try.
UninstallOutcome Uninstall(const std::filesystem::path& installFolder);

} // namespace qv7::setup
