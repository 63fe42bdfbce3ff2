#pragma once
// Where an installation is copied from: the folder of the programs (this installer's own
// folder), the folder of the command line's picture module, and the data folder with the
// settings files, the welcome texts and the handbook, as `cmake --install` lays them out.

#include "installer/SetupTexts.h"

#include <filesystem>

namespace qv7::setup {

struct InstallSources {
    std::filesystem::path programs;
    std::filesystem::path module;
    std::filesystem::path data;

    // The folder of the texts and handbook of one language.
    std::filesystem::path languageFolder(Language language) const;
};

// The sources of an installed installer, found from its own path; the relative folders
// are those of the installed tree, so that it may move as a whole.
InstallSources SourcesBeside(const std::filesystem::path& installerPath,
                             const std::filesystem::path& moduleFromPrograms,
                             const std::filesystem::path& dataFromPrograms);

} // namespace qv7::setup
