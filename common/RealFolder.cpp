/*
 * Walks a relative folder path one component at a time, growing the prefix checked so far and
 * testing each prefix with lstat, so that a symbolic link at any level fails the check.
 */
#include "common/RealFolder.h"

#include <string>
#include <sys/stat.h>

namespace qv7 {

bool IsRealFolder(const Workspace& workspace, std::string_view relative) {
    std::string partial;
    std::size_t start = 0;
    while (start < relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos)
            end = relative.size();
        const std::string_view component = relative.substr(start, end - start);
        start = end + 1;
        // Empty components from a leading, trailing or doubled "/" are skipped, so "a//b/" checks
        // "a" and then "a/b".
        if (component.empty())
            continue;
        if (component == "." || component == "..")
            return false;
        if (!partial.empty())
            partial += '/';
        partial += component;
        struct stat st {};
        // lstat describes a link itself rather than its target, so a link to a directory fails
        // S_ISDIR.
        if (::lstat(workspace.path(partial).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return false;
    }
    // A relative that is empty or only separators checks nothing and gives true.
    return true;
}

} // namespace qv7
