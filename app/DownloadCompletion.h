#pragma once
// What follows a finished normal-memory download, the same for the window and the
// command line: the dump file is sealed when the instrument has a registered location,
// its reports are listed, the first one is loaded, and the seal is checked.

namespace qv7 {

struct AppState;
struct DownloadOutcome;
class Prompt;

struct CompletedDownload {
    bool loaded = false;    // the dump file is the open data file now
    bool sealed = false;    // sealing was in force
    bool compliant = false; // sealed and its seal verifies
};

// Nothing happens for a download the user stopped: its file stays partial and unsealed.
CompletedDownload CompleteNormalDownload(AppState& app, const DownloadOutcome& outcome,
                                         Prompt& prompt);

} // namespace qv7
