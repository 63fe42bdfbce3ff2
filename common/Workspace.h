#pragma once
// The workspace: the folder the program was started from, with its folders and plain
// text settings files. Every Part that touches a file builds its path from here.

#include <string>
#include <string_view>

namespace qv7 {

class Prompt;

class Workspace {
  public:
    Workspace() = default;
    // folder may be given with or without its trailing separator.
    explicit Workspace(std::string folder);

    // The folder, always ending in '/'.
    const std::string& folder() const { return folder_; }
    std::string path(std::string_view relative) const;

  private:
    std::string folder_;
};

// Builds the workspace in folder: creates its four folders (an existing one is no
// error), makes sure the custom settings list exists, and reports a list that cannot
// be created through prompt. Never stops the program.
Workspace BuildWorkspace(const std::string& folder, Prompt& prompt);

// The handbook page named by the first line of the program settings file, as a path
// relative to the workspace with '/' separators; empty when that line is not the
// handbook line. Reports a missing settings file through prompt.
std::string ReadHandbookPath(const Workspace& workspace, Prompt& prompt);

// The handbook value of one settings line ("HANDBOOK = Help_Quorvana7\HomeQV7.htm"),
// or empty when the line is not the handbook line.
std::string HandbookValueOfLine(std::string_view line);

} // namespace qv7
