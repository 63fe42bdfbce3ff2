/*
 * Resolves where the copy reads from, relative to the installer's own folder.
 */
#include "installer/InstallSources.h"

#include "installer/InstallNames.h"

namespace qv7::setup {

std::filesystem::path InstallSources::languageFolder(Language language) const {
    return data / (language == Language::English ? names::kEnglishFolder : names::kItalianFolder);
}

InstallSources SourcesBeside(const std::filesystem::path& installerPath,
                             const std::filesystem::path& moduleFromPrograms,
                             const std::filesystem::path& dataFromPrograms) {
    const std::filesystem::path programs = installerPath.parent_path();
    // lexically_normal folds the dots: programs /opt/q/bin with ../share/q gives /opt/q/share/q.
    return {programs, (programs / moduleFromPrograms).lexically_normal(),
            (programs / dataFromPrograms).lexically_normal()};
}

} // namespace qv7::setup
