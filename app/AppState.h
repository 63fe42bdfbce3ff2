#pragma once
// What the application object holds for the whole run and shares with every part of
// the program: the workspace, the handbook page, the open data file. The GUI's
// application object and the command line each own exactly one.

#include "app/Workspace.h"

#include <chrono>
#include <string>

namespace qv7 {

class Prompt;

struct AppState {
    Workspace workspace;
    std::string handbookPath; // relative to the workspace; empty when none
    std::string openFilePath; // empty when no data file is open
    std::chrono::system_clock::time_point startTime;
};

// The start-up steps the GUI and the command line share, in their order: build the
// workspace in folder, read the handbook page, note the start time.
void StartUp(AppState& app, const std::string& folder, Prompt& prompt);

} // namespace qv7
