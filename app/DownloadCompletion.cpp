/*
 * Finishes a normal-memory download: when sealing is in force the dump file is sealed, then it is
 * opened as the data file, and only after a successful open is its seal verified and the result
 * stored as the app's compliance.
 */
#include "app/DownloadCompletion.h"

#include "analysis/DataDocument.h"
#include "app/AppState.h"
#include "common/Prompt.h"
#include "storage/DataFile.h"
#include "storage/NormalDownload.h"
#include "storage/Seal.h"

namespace qv7 {

CompletedDownload CompleteNormalDownload(AppState& app, const DownloadOutcome& outcome,
                                         Prompt& prompt) {
    CompletedDownload done;
    if (!outcome.shouldLoad())
        return done;
    const std::string& path = outcome.dumpFilePath;
    done.sealed = outcome.sealingInForce;
    if (done.sealed)
        SealIfInForce(ComplianceState{true, false}, path, prompt);

    // A failed open returns with loaded and compliant false and openFilePath unchanged, though
    // sealed may already be set.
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
    }
    return done;
}

} // namespace qv7
