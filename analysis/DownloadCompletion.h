#pragma once
// What follows a finished download, the same for the window and the command line: the
// file that holds its data is listed, its first report loaded, and the seal checked.

namespace qv7 {

struct AppState;
class COverrunSummary;
struct DownloadOutcome;
class Prompt;
struct RingDumpOutcome;

struct CompletedDownload {
    bool loaded = false;    // the dump file is the open data file now
    bool sealed = false;    // sealing was in force
    bool compliant = false; // sealed and its seal verifies
};

// A partial normal-memory download is shown as not compliant. Nothing happens for a
// download the user stopped or that could not be written: its
// file stays partial, unsealed and unloaded.
CompletedDownload CompleteNormalDownload(AppState& app, const DownloadOutcome& outcome,
                                         Prompt& prompt);

struct CompletedRingDump {
    bool loaded = false;        // the history is the open data file now
    bool overrunEvents = false; // shown; the caller opens the overrun summary
    bool archiveNeeded = false; // shown; the caller opens the archive dialog
};

// After a ring dump the instrument's history is listed and loaded, its seal checked, and
// scanned for overrun events (into events).
CompletedRingDump CompleteRingDump(AppState& app, const RingDumpOutcome& outcome,
                                   COverrunSummary& events, Prompt& prompt);

} // namespace qv7
