#pragma once
// The data files opened last, newest first, for the File menu. Kept in the workspace as
// plain text, one path a line, like the program's other settings.

#include <string>
#include <vector>

namespace qv7 {

class Workspace;

inline constexpr char kRecentFilesName[] = "recent_files.txt";
inline constexpr char kRecentFilesMenu[] = "Recent files";

class RecentFiles {
  public:
    static constexpr std::size_t kMaxFiles = 8;

    // A missing or unreadable file gives an empty list.
    static RecentFiles Load(const Workspace& workspace);
    static RecentFiles Parse(const std::string& text);
    // Replaces the file atomically; false when it cannot be written.
    bool store(const Workspace& workspace) const;

    // path moves to the front; the oldest beyond kMaxFiles drops out.
    void add(const std::string& path);
    const std::vector<std::string>& paths() const { return paths_; }

  private:
    std::vector<std::string> paths_;
};

} // namespace qv7
