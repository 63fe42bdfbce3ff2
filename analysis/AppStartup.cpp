/*
 * Fills an AppState at start-up; the workspace is built first because the handbook path, the lock
 * and the port settings are all read from it.
 */
#include "analysis/AppState.h"

#include "common/Prompt.h"

namespace qv7 {

void StartUp(AppState& app, const std::string& folder, Prompt& prompt) {
    app.workspace = BuildWorkspace(folder, prompt);
    app.handbookPath = ReadHandbookPath(app.workspace, prompt);
    app.lock.start(app.workspace);
    app.portSettings = ReadPortSettings(app.workspace, prompt);
    app.startTime = std::chrono::system_clock::now();
}

} // namespace qv7
