/*
 * Loads the file a finished download produced into app.document, records it as the open file and
 * sets app.compliant from its seal. A normal download's seal is checked only if the download
 * sealed the file, while a ring dump's is checked when sealing is in force, and the dump is then
 * scanned for overrun events. Both return their default flags when nothing should load or the file
 * does not open.
 */
#include "analysis/DownloadCompletion.h"

#include "analysis/DataDocument.h"
#include "analysis/OverrunScan.h"
#include "common/Prompt.h"
#include "analysis/AppState.h"
#include "storage/ContinuousDump.h"
#include "storage/DataFile.h"
#include "storage/NormalDownload.h"
#include "storage/Seal.h"

namespace qv7 {

CompletedDownload CompleteNormalDownload(AppState& app, const DownloadOutcome& outcome,
                                         Prompt& prompt) {
    CompletedDownload done;
    if (!outcome.shouldLoad())
        return done;
    // The download sealed the file as it put it in place; a partial one is shown as it
    // came, never sealed.
    const std::string& path = outcome.dataFilePath;
    done.sealed = outcome.sealed;

    // On failure app.openFilePath and app.compliant keep their previous values.
    if (OpenDataFile(app.document, path, prompt) != DocumentStatus::Ok)
        return done;
    app.openFilePath = path;
    done.loaded = true;

    if (done.sealed) {
        ComplianceState state{true, false};
        done.compliant = CheckSeal(state, path, prompt);
        if (!done.compliant)
            prompt.message(kNotCompliantWarning, PromptIcon::Exclamation);
        app.compliant = done.compliant;
    } else if (outcome.sealingInForce) {
        prompt.message(kNotCompliantWarning, PromptIcon::Exclamation);
        app.compliant = false;
    }
    return done;
}

CompletedRingDump CompleteRingDump(AppState& app, const RingDumpOutcome& outcome,
                                   COverrunSummary& events, Prompt& prompt) {
    CompletedRingDump done;
    if (!outcome.shouldLoad())
        return done;
    // Set before opening, so an archive is still asked for when the history cannot be opened.
    done.archiveNeeded = outcome.append.tooLarge;
    if (OpenDataFile(app.document, outcome.historyPath, prompt) != DocumentStatus::Ok)
        return done;
    app.openFilePath = outcome.historyPath;
    done.loaded = true;
    // Reset first, so that the history stays not compliant when sealing is off.
    app.compliant = false;
    if (outcome.compliance.sealing) {
        ComplianceState state{true, false};
        app.compliant = CheckSeal(state, outcome.historyPath, prompt);
        if (!app.compliant)
            prompt.message(kNotCompliantWarning, PromptIcon::Exclamation);
    }
    // Only a result of 1 counts as events found; any other value shows nothing.
    if (DetectOverrunEvents(app.document, events, prompt) == 1) {
        prompt.message(texts::kOverrunEventsDetected, PromptIcon::Exclamation);
        done.overrunEvents = true;
    }
    return done;
}

} // namespace qv7
