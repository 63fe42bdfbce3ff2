#pragma once
// What the application object holds for the whole run and shares with every part of
// the program: the workspace, the handbook page, the open data file. The GUI's
// application object and the command line each own exactly one.

#include "analysis/DataDocument.h"
#include "common/Workspace.h"
#include "comm/CMLInstrument.h"
#include "comm/PortSettings.h"
#include "comm/SetupBlock.h"

#include <chrono>
#include <memory>
#include <string>

namespace qv7 {

class Prompt;

struct AppState {
    Workspace workspace;
    std::string handbookPath; // relative to the workspace; empty when none
    std::string openFilePath; // empty when no data file is open
    std::chrono::system_clock::time_point startTime;
    // The serial port to connect through, read from "port.ini" at start-up.
    PortSettings portSettings;

    // The instrument connected, or of the open file; null when none.
    std::unique_ptr<CMLInstrument> instrument;
    // The configuration as last read from the instrument, and as the user edits it.
    SetupBlock currentBlock;
    SetupBlock newBlock;
    // The registered location of the connected instrument; "-1" when not registered.
    std::string location = "-1";
    // Whether the data shown are compliant with EN 12830 (a registered location).
    bool compliant = false;
    // The open data file: its report list, the rows and summary of the report shown.
    DataDocument document;
};

// The start-up steps the GUI and the command line share, in their order: build the
// workspace in folder, read the handbook page, read the port settings, note the start
// time.
void StartUp(AppState& app, const std::string& folder, Prompt& prompt);

} // namespace qv7
