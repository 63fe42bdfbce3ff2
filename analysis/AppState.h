#pragma once
// What the application object holds for the whole run and shares with every part of
// the program: the workspace, the handbook page, the connected instrument, the open data
// file. The GUI's application object and the command line each own exactly one; the link
// and the downloads see only its connected-instrument part.

#include "analysis/DataDocument.h"
#include "comm/ConnectedInstrument.h"
#include "comm/PortSettings.h"
#include "common/Workspace.h"
#include "extras/ApplicationLock.h"

#include <chrono>
#include <string>

namespace qv7 {

class Prompt;

struct AppState : ConnectedInstrument {
    Workspace workspace;
    std::string handbookPath; // relative to the workspace; empty when none
    std::string openFilePath; // empty when no data file is open
    std::chrono::system_clock::time_point startTime;
    // The serial port to connect through, read from "port.ini" at start-up.
    PortSettings portSettings;

    // The open data file: its report list, the rows and summary of the report shown.
    DataDocument document;
    // Locked, the commands that change a logger or the stored data are refused.
    ApplicationLock lock;
};

// Whether the application lock is open: the rule every command it gates asks, in the
// window and on the command line.
inline bool IsProgramUnlocked(const AppState& app) {
    return app.lock.isUnlocked();
}

// The start-up steps the GUI and the command line share, in their order: build the
// workspace in folder, read the handbook page, the application lock's state, read the
// port settings, note the start time.
void StartUp(AppState& app, const std::string& folder, Prompt& prompt);

} // namespace qv7
