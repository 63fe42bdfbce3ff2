#include "analysis/SaveAs.h"

#include "common/Format.h"
#include "common/Prompt.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <unistd.h>

namespace qv7 {

namespace {
// A copy of source in asidePath, flushed to the disk.
bool CopyAside(const std::string& source, const std::string& asidePath) {
    std::FILE* in = std::fopen(source.c_str(), "rb");
    if (!in)
        return false;
    std::FILE* out = std::fopen(asidePath.c_str(), "wb");
    if (!out) {
        std::fclose(in);
        return false;
    }
    bool ok = true;
    char buffer[1 << 16];
    std::size_t got = 0;
    while (ok && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        ok = std::fwrite(buffer, 1, got, out) == got;
    ok = ok && !std::ferror(in);
    std::fclose(in);
    ok = std::fflush(out) == 0 && ok;
    ok = ::fsync(::fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    return ok;
}
} // namespace

std::string DefaultSaveAsName(std::string_view modelName) {
    std::string name(modelName);
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return FormatText(kSaveAsNameFormat, name.c_str());
}

bool HasDataFileExtension(std::string_view path) {
    if (path.size() < 3)
        return false;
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
    const std::string aside = target + ".new~";
    if (source.empty() || !CopyAside(source, aside) ||
        std::rename(aside.c_str(), target.c_str()) != 0) {
        std::remove(aside.c_str());
        prompt.message(kErrFileNotSaved, PromptIcon::Exclamation);
        return SaveAsStatus::NotSaved;
    }
    return SaveAsStatus::Saved;
}

} // namespace qv7
