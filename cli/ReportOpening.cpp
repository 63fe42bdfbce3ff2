/*
 * Checks the path, lists the data file into the application's document, and records the path as
 * open only when listing succeeds. It then passes back the file's identity when asked, checks the
 * report number and loads that report; each failure becomes an exit code.
 */
#include "cli/ReportOpening.h"

#include "analysis/AppState.h"
#include "analysis/DataDocument.h"
#include "analysis/DataFileOpening.h"
#include "cli/CliCommands.h"
#include "common/ConsolePrompt.h"

namespace qv7::cli {

int OpenReport(CliContext& ctx, const std::string& path, int entry, TitleInstrument* identity) {
    if (!CheckFileArgument(ctx.options.command, path))
        return kExitUsage;
    DataDocument& doc = ctx.app.document;
    const CheckedDataFile listed = ListCheckedDataFile(doc, path, ctx.prompt);
    ctx.app.openFilePath = listed.status == DocumentStatus::Ok ? path : std::string();
    if (listed.status != DocumentStatus::Ok)
        return ExitOfDocument(listed.status);
    if (identity)
        *identity = listed.identity;
    if (!CheckReportNumber(doc, entry, path))
        return kExitUsage;
    const DocumentStatus loaded = LoadEntry(doc, entry, ctx.prompt);
    return loaded == DocumentStatus::Ok ? kExitSuccess : ExitOfDocument(loaded);
}

} // namespace qv7::cli
