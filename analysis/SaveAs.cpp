/*
 * Offers a default name for a copy of the open data file and copies the file to a path the user
 * chose, after checking its extension. Each failure is shown through the prompt and returned as a
 * status.
 */
#include "analysis/SaveAs.h"

#include "common/AtomicFile.h"
#include "common/Format.h"
#include "common/Prompt.h"

#include <algorithm>
#include <cctype>

namespace qv7 {

std::string DefaultSaveAsName(std::string_view modelName) {
    std::string name(modelName);
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return FormatText(kSaveAsNameFormat, name.c_str());
}

bool HasDataFileExtension(std::string_view path) {
    if (path.size() < 3)
        return false;
    // Only the last three characters are lowered and compared, so "REPORT.DLG" gives "dlg" and
    // passes. A path shorter than three characters fails before any substring is taken.
    std::string tail(path.substr(path.size() - 3));
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == "txt" || tail == "dlg";
}

SaveAsStatus SaveDataFileAs(const std::string& source, const std::string& target, Prompt& prompt) {
    if (!HasDataFileExtension(target)) {
        prompt.message(kErrBadFileExtension, PromptIcon::Stop);
        return SaveAsStatus::BadExtension;
    }
    // An empty source means no file is open, so no copy is tried. Otherwise any nonzero result
    // from CopyFileIntoPlace counts as a failed save.
    if (source.empty() || CopyFileIntoPlace(source, target) != 0) {
        prompt.message(kErrFileNotSaved, PromptIcon::Exclamation);
        return SaveAsStatus::NotSaved;
    }
    return SaveAsStatus::Saved;
}

} // namespace qv7
