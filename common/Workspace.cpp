/*
 * Fixes the workspace folder as a path prefix, creates its folders and the custom settings list at
 * startup, and reads the handbook entry from the settings file's first line.
 */
#include "common/Workspace.h"

#include "common/AppTexts.h"
#include "common/WorkspaceNames.h"
#include "common/Prompt.h"
#include "common/TextStream.h"
#include "common/TextTrim.h"

#include <algorithm>
#include <sys/stat.h>

namespace qv7 {

namespace {
void MakeFolder(const std::string& path) {
    // A folder that cannot be made is left for the file operations that need it to report.
    ::mkdir(path.c_str(), 0777);
}
} // namespace

Workspace::Workspace(std::string folder) : folder_(std::move(folder)) {
    // An empty folder becomes "./" and "data" becomes "data/", so path() can always just append.
    if (folder_.empty())
        folder_ = "./";
    else if (folder_.back() != '/')
        folder_ += '/';
}

std::string Workspace::path(std::string_view relative) const {
    // Plain concatenation: "CustomSettings/" under "data/" gives "data/CustomSettings/".
    return folder_ + std::string(relative);
}

Workspace BuildWorkspace(const std::string& folder, Prompt& prompt) {
    Workspace ws(folder);
    for (const char* sub : {names::kContMemoryFolder, names::kNormalMemoryFolder,
                            names::kPpcImportFolder, names::kCustomSettingsFolder})
        MakeFolder(ws.path(sub));

    // Opening for append creates the list when it is missing and leaves an existing list
    // untouched. Nothing is written to it.
    TextFileWriter list;
    if (!list.open(ws.path(std::string(names::kCustomSettingsFolder) + names::kConfigFileList),
                   TextFileWriter::Mode::Append))
        prompt.message(texts::kConfigListCreateError, PromptIcon::Exclamation);
    list.close();
    return ws;
}

std::string HandbookValueOfLine(std::string_view line) {
    const auto eq = line.find('=');
    // The key is compared after trimming, so " HANDBOOK =x" matches. A line without "=" gives an
    // empty result.
    if (eq == std::string_view::npos || Trim(line.substr(0, eq)) != texts::kHandbookKey)
        return {};
    std::string value(Trim(line.substr(eq + 1)));
    // Written on Windows with '\' separators.
    std::replace(value.begin(), value.end(), '\\', '/');
    return value;
}

std::string ReadHandbookPath(const Workspace& workspace, Prompt& prompt) {
    TextFileReader ini;
    if (!ini.open(workspace.path(names::kProgramSettingsFile))) {
        prompt.message(texts::kProgramSettingsOpenError);
        return {};
    }
    std::string first;
    // An empty settings file gives an empty path with no message.
    if (!ini.readLine(first))
        return {};
    return HandbookValueOfLine(first);
}

} // namespace qv7
