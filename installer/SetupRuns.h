#pragma once
// The installer without its window: an unattended installation for scripts, and the
// uninstaller. Messages go to the error stream; the result is the exit code (0 all done,
// 1 done with failures, 2 nothing done).

#include "installer/InstallSources.h"
#include "installer/SetupOptions.h"

#include <filesystem>
#include <ostream>

namespace qv7::setup {

// As the wizard with its choices given: the folder must be new or empty, since nobody is
// there to agree to overwriting the settings and instrument list of an installation.
int RunUnattendedInstall(const SetupOptions& options, const InstallSources& sources,
                         std::ostream& errors);

int RunUninstall(const std::filesystem::path& installFolder, std::ostream& errors);

} // namespace qv7::setup
