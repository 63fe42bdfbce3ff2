#pragma once
// What follows a finished normal-memory download, the same for the window and the
// command line: the file that holds its data is listed, its first report loaded, and
// the seal checked. A partial download is shown as not compliant.

namespace qv7 {

struct AppState;
struct DownloadOutcome;
class Prompt;

struct CompletedDownload {
    bool loaded = false;    // the dump file is the open data file now
    bool sealed = false;    // sealing was in force
    bool compliant = false; // sealed and its seal verifies
};

// Nothing happens for a download the user stopped or that could not be written: its
// file stays partial, unsealed and unloaded.
CompletedDownload CompleteNormalDownload(AppState& app, const DownloadOutcome& outcome,
                                         Prompt& prompt);

} // namespace qv7
