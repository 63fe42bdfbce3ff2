/*
 * Reads an installation's uninstall list and removes what it names, keeping to files inside the
 * installation folder and to the installer's two shortcuts. Each listed path is checked first. It
 * must be absolute and free of "..", and it must lie inside the folder or carry a shortcut name.
 * Refused or failed paths become problems. The folders that the removals may have emptied are then
 * tried deepest first. The list and the folder go only when no problem was recorded.
 */
#include "installer/UninstallList.h"

#include "installer/InstallNames.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <system_error>

namespace qv7::setup {

namespace fs = std::filesystem;

namespace {

constexpr char kNotInstalled[] = "not a file of this installation";

// The check is lexical: "/i/Q/bin/x" against "/i/Q" gives "bin/x" and is inside, while "/i/Other"
// gives "../Other" and the folder itself gives ".". A relative path against an absolute folder
// gives an empty result, and each of these last cases counts as outside.
bool Inside(const fs::path& path, const fs::path& folder) {
    const auto rel = path.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

// The shortcuts the installer makes outside its folder, by their names.
bool IsShortcut(const fs::path& path) {
    const auto name = path.filename();
    return name == names::kProgramShortcut || name == names::kUninstallShortcut;
}

// Whether the path is only a name in the folder; ".." anywhere would let a list reach out.
bool Plain(const fs::path& path) {
    return path.is_absolute() &&
           std::none_of(path.begin(), path.end(), [](const fs::path& p) { return p == ".."; });
}

} // namespace

std::vector<fs::path> ReadUninstallList(const fs::path& list) {
    std::vector<fs::path> paths;
    std::ifstream in(list);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        if (!line.empty())
            paths.emplace_back(line);
    }
    return paths;
}

UninstallOutcome Uninstall(const fs::path& installFolder) {
    UninstallOutcome outcome;
    // Listed paths are absolute, so the folder is made absolute and normalized for Inside's
    // lexical comparison to line up.
    const fs::path folder = fs::absolute(installFolder).lexically_normal();
    const fs::path list = folder / names::kUninstallList;
    std::error_code error;
    // A missing list leaves listFound false and touches nothing.
    if (!fs::is_regular_file(list, error))
        return outcome;
    outcome.listFound = true;

    std::set<fs::path> emptied;
    for (const auto& path : ReadUninstallList(list)) {
        if (!Plain(path) || !(Inside(path, folder) || IsShortcut(path))) {
            outcome.problems.push_back({path, kNotInstalled});
            continue;
        }
        // symlink_status does not follow links, so a listed symbolic link is removed itself, never
        // its target.
        const auto status = fs::symlink_status(path, error);
        if (fs::is_directory(status)) {
            outcome.problems.push_back({path, kNotInstalled});
            continue;
        }
        // A listed path that is already gone is not a problem; it counts as removed.
        if (fs::exists(status) && !fs::remove(path, error)) {
            outcome.problems.push_back({path, error.message()});
            continue;
        }
        // Ancestors strictly inside the folder are collected; the folder itself stops the loop,
        // because Inside rejects ".".
        for (fs::path parent = path.parent_path(); Inside(parent, folder);
             parent = parent.parent_path())
            emptied.insert(parent);
        if (!Inside(path, folder) && path.parent_path().filename() == names::kMenuFolder)
            emptied.insert(path.parent_path());
    }
    // Deepest first, so that a folder is empty when its turn comes; one the user still
    // keeps something in stays.
    for (auto it = emptied.rbegin(); it != emptied.rend(); ++it)
        if (fs::is_directory(*it, error) && fs::is_empty(*it, error))
            fs::remove(*it, error);
    if (outcome.problems.empty()) {
        fs::remove(list, error);
        if (fs::is_empty(folder, error))
            fs::remove(folder, error);
    }
    return outcome;
}

} // namespace qv7::setup
