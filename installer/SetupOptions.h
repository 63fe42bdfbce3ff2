#pragma once
// The installer's command line: the wizard, the unattended installation for scripts, or
// the uninstaller.

#include "installer/SetupTexts.h"

#include <string>
#include <vector>

namespace qv7::setup {

struct SetupOptions {
    enum class Mode { Wizard, Unattended, Uninstall };
    Mode mode = Mode::Wizard;
    Language language = Language::English;
    std::string target;
    bool desktopShortcut = false;
    bool unattended = false; // the uninstaller asks nothing
    bool help = false;
    std::string error; // non-empty: the command line is not one of the usages
};

SetupOptions ParseSetupOptions(const std::vector<std::string>& arguments);

} // namespace qv7::setup
