/*
 * Reads, writes and updates the list of recently opened data files kept in the workspace. Parse
 * and add both keep the list free of blank entries and duplicates, newest first and at most
 * kMaxFiles long; store writes it back one path a line.
 */
#include "app/RecentFiles.h"

#include "common/AtomicFile.h"
#include "common/TextStream.h"
#include "common/Workspace.h"

#include <algorithm>
#include <sstream>

namespace qv7 {

RecentFiles RecentFiles::Parse(const std::string& text) {
    RecentFiles recent;
    std::istringstream in(text);
    std::string line;
    // Reading stops once kMaxFiles paths are held; blank and repeated lines are not counted, so
    // later lines can still fill the list. Trailing CR and LF are cut so CRLF files parse the
    // same.
    while (std::getline(in, line) && recent.paths_.size() < kMaxFiles) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        if (!line.empty() &&
            std::find(recent.paths_.begin(), recent.paths_.end(), line) == recent.paths_.end())
            recent.paths_.push_back(line);
    }
    return recent;
}

RecentFiles RecentFiles::Load(const Workspace& workspace) {
    std::string text;
    if (!ReadTextFile(workspace.path(kRecentFilesName), text))
        return {};
    return Parse(text);
}

bool RecentFiles::store(const Workspace& workspace) const {
    AtomicTextFile file(workspace.path(kRecentFilesName));
    if (!file.open())
        return false;
    for (const auto& path : paths_)
        file.write(path + "\n");
    return file.commit();
}

void RecentFiles::add(const std::string& path) {
    if (path.empty())
        return;
    // Removing before inserting moves a known path to the front instead of listing it twice:
    // adding B to A, B, C gives B, A, C.
    paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > kMaxFiles)
        paths_.resize(kMaxFiles);
}

} // namespace qv7
