#pragma once
// The keyboard and the status bar's side of the commands: the standard shortcut a user of
// desktop software presses without looking, and the short help text shown while a menu
// command is hovered.

#include <string_view>

namespace qv7 {

struct CommandKeys {
    int id;
    std::string_view shortcut; // portable key text ("Ctrl+O"), empty for none
    std::string_view help;     // status-bar text
};

// One row per command of the command map that has keys or a help text.
const CommandKeys* FindCommandKeys(int id);

} // namespace qv7
