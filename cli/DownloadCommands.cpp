// The download and the registry a ring download stores by.

#include "analysis/AppState.h"
#include "analysis/DownloadCompletion.h"
#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "comm/CommandNumbers.h"
#include "comm/InstrumentInfo.h"
#include "common/AtomicFile.h"
#include "common/Codepage.h"
#include "common/ConsolePrompt.h"
#include "storage/ContinuousDump.h"
#include "storage/DownloadProgress.h"
#include "storage/DownloadRouter.h"
#include "storage/InstrumentRegistry.h"
#include "storage/NormalDownload.h"

#include <cstdio>
#include <optional>
#include <unistd.h>

namespace qv7::cli {

namespace {

inline constexpr char kDownloadUsage[] =
    "download takes [-o FILE] [--choice 1|2] [--emergency] [--discard-history | --archive-by "
    "download|hour|day|week|month|year]";
inline constexpr char kRegisterUsage[] = "register takes LOCATION";

// A command line runs unattended: data stored with other settings are deleted only when
// both options ask for it, never on an answer alone.
constexpr char kKeepHistoryHint[] =
    "The dump was recorded with other settings (sampling interval or stored channels) than "
    "the data in the History file.\nThe History file is kept as it is. To delete its data and "
    "start it again with this dump, run the download again with --yes and --discard-history.";
constexpr char kArchiveFirstNote[] =
    "The dump was recorded with other settings than the data in the History file: the stored "
    "data are archived first, as --archive-by asks.";
constexpr char kDiscardHistoryNote[] =
    "The dump was recorded with other settings than the data in the History file: the stored "
    "data are deleted, as --discard-history asks.";

int RunDownload(CliContext& ctx) {
    const auto parsed = ParseArguments(ctx.options.arguments, {{"--emergency", "--discard-history"},
                                                               {"-o", "--choice", "--archive-by"}});
    std::optional<int> choice;
    int archivePeriod = -1;
    bool usable = parsed.arguments.has_value();
    if (usable)
        if (const std::string* text = parsed.arguments->value("--choice")) {
            choice = ParseWholeNumber(*text, 1, 2);
            usable = choice.has_value();
        }
    if (usable)
        if (const std::string* word = parsed.arguments->value("--archive-by")) {
            archivePeriod = ArchivePeriodCode(*word);
            // Archiving the stored data and deleting them are two answers to one question.
            usable = archivePeriod >= 0 && !parsed.arguments->has("--discard-history");
        }
    if (!usable) {
        Complain(kDownloadUsage);
        return kExitUsage;
    }
    const ParsedArguments& args = *parsed.arguments;
    const std::string copyTo = args.value("-o") ? *args.value("-o") : std::string();
    const bool emergency = args.has("--emergency");
    const bool discardHistory = args.has("--discard-history");
    if (emergency && RefusedWhileLocked(ctx, "download --emergency"))
        return kExitFailed;
    CliSession session(ctx.app, ctx.prompt);
    if (!Connect(ctx, session))
        return kExitUsage;

    const DumpFileIdentity identity = ConnectedIdentity(ctx.app);

    NormalDownload normal(session.link(), ctx.prompt);
    ContinuousDump ring(session.link(), ctx.app.workspace, ctx.app, ctx.prompt);
    DownloadRouter router(session.link(), ctx.app, normal, ring);

    const bool showProgress = ::isatty(STDERR_FILENO);
    DownloadProgress progress;
    progress.baudRate = ctx.app.portSettings.baudRate;
    // A normal memory's pages in use tell how long the rest of the download takes.
    if (showProgress && session.link().queue(kCmdReadUsedPages) &&
        session.run() == CliSession::RunEnd::Done)
        progress.pagesTotal = ctx.app.currentBlock.usedPages & 0xFFFF;
    normal.onStatusUpdate = [&](bool) {
        if (!showProgress)
            return;
        progress.pages = normal.pagesReceived();
        progress.samples = normal.samplesStored();
        std::fprintf(stderr, "\r%s", FormatDownloadProgress(progress).c_str());
    };
    ring.onStatusUpdate = [&](bool) {
        if (showProgress)
            std::fprintf(stderr, "\rPages downloaded: %d  Records downloaded: %s ",
                         ring.pageCount(), ring.recordsText().c_str());
    };
    // The choice window's preselected answer, unless the command line names one.
    ring.onChoose = [&](const RingChoiceView& view) -> std::optional<int> {
        // What the choice window shows, then its answer.
        std::string shown = view.warning;
        if (view.pagesVisible)
            shown += "\n" + view.pages;
        const int taken = choice.value_or(1);
        if (!view.okEnabled || !view.accepts(taken)) {
            ctx.prompt.message(shown + "\nNothing is dumped.", PromptIcon::Exclamation);
            return std::nullopt;
        }
        ctx.prompt.message(shown + "\n" + (taken == 1 ? view.choice1 : view.choice2),
                           PromptIcon::None);
        return taken;
    };
    ring.onRegisterInstrument = [&](const DumpFileIdentity&) {
        ctx.prompt.message(kRegistrationUnavailable, PromptIcon::Information);
    };
    ring.onConfigurationChanged = [&] {
        if (archivePeriod >= 0) {
            ctx.prompt.message(kArchiveFirstNote, PromptIcon::Information);
            return ConfigurationChangeAnswer::KeepStoredData;
        }
        if (discardHistory && ctx.options.answer == true) {
            ctx.prompt.message(kDiscardHistoryNote, PromptIcon::Exclamation);
            return ConfigurationChangeAnswer::DiscardStoredData;
        }
        ctx.prompt.message(kKeepHistoryHint, PromptIcon::Stop);
        return ConfigurationChangeAnswer::StoreNothing;
    };
    // Only asked for once the settings were found to differ, so an archive is made only
    // when it is needed.
    if (archivePeriod >= 0)
        ring.onArchiveStoredData = [&] {
            return ArchiveHistoryOf(ctx, ctx.app.currentBlock.serialNumber, archivePeriod);
        };
    if (emergency && !ring.emergencyEnabled())
        ring.toggleEmergencyDump();

    std::optional<DownloadOutcome> outcome;
    std::optional<RingDumpOutcome> ringOutcome;
    normal.onFinished = [&](const DownloadOutcome& o) { outcome = o; };
    ring.onFinished = [&](const RingDumpOutcome& o) { ringOutcome = o; };

    if (!normal.start(identity, DumpFilePath(ctx.app.workspace, session.port())))
        return kExitFailed;
    // Ends with the download, or when the link has nothing more to do: refused (a
    // recording normal logger, an unregistered ring logger, a choice that queued nothing,
    // a status read that failed), or a logger that refused a page command.
    const CliSession::RunEnd end = session.run([&] { return outcome || ringOutcome; });
    const bool lost = end == CliSession::RunEnd::Lost;
    if (showProgress)
        std::fprintf(stderr, "\n");
    // Pages so far are kept, as after a time-out.
    if (!outcome && normal.isDumping())
        normal.onDumpInterrupted();
    if (!ringOutcome && ring.isDumping())
        ring.onDumpInterrupted();
    session.disconnect();

    // Anything less than all the logger holds is a failure (a time-out or a refusal on the
    // logger's side); a logger that went away is a connection error.
    const int incomplete = lost ? kExitUsage : kExitFailed;
    std::string dataFile;
    bool whole = false;
    if (outcome) {
        const CompletedDownload done = CompleteNormalDownload(ctx.app, *outcome, ctx.prompt);
        if (!done.loaded)
            return incomplete;
        dataFile = outcome->dataFilePath;
        whole = outcome->complete;
    } else if (ringOutcome) {
        COverrunSummary events;
        const CompletedRingDump done = CompleteRingDump(ctx.app, *ringOutcome, events, ctx.prompt);
        if (!done.loaded)
            return incomplete;
        for (const auto& line : events.lines)
            std::fprintf(stderr, "Overrun: %s\n", Cp1252ToUtf8(line).c_str());
        dataFile = ringOutcome->historyPath;
        // The pages that came are in the history all the same, but a dump cut off holds
        // less than the logger recorded.
        whole = ringOutcome->end == RingDumpOutcome::End::Finished;
    } else {
        return incomplete; // refused: nothing was dumped, no file was touched
    }
    for (const auto& row : ctx.app.document.listRows())
        std::fprintf(ctx.out, "%s\n", Cp1252ToUtf8(row).c_str());
    // The copy is the download's result: a partial one would pass for a whole one.
    if (!whole)
        return incomplete;
    // A device or pipe named by -o is written through, never replaced by a file.
    if (!copyTo.empty() && CopyFileIntoPlace(dataFile, copyTo) != 0) {
        std::fprintf(stderr, "quorvana7-cli: cannot write %s\n", copyTo.c_str());
        return kExitUsage;
    }
    return kExitSuccess;
}

// Registers the connected instrument with a location, as the Instrument Manager's
// "Register Instr." does for it.
int RunRegister(CliContext& ctx) {
    if (ctx.options.arguments.size() != 1) {
        Complain(kRegisterUsage);
        return kExitUsage;
    }
    if (RefusedWhileLocked(ctx, "register"))
        return kExitFailed;
    CliSession session(ctx.app, ctx.prompt);
    if (!Connect(ctx, session))
        return kExitUsage;
    session.disconnect();
    RegistryEntry entry;
    entry.type = ctx.app.currentBlock.model;
    entry.serialNumber = ctx.app.currentBlock.serialNumber;
    entry.userCode = ctx.app.currentBlock.userCode;
    entry.location = Utf8ToCp1252(ctx.options.arguments[0]);
    entry.historyFile = DefaultHistoryName(entry.serialNumber);
    const auto registered = RegisterInstrument(ctx.app.workspace, entry, ctx.prompt);
    if (!registered)
        return kExitFailed;
    std::fprintf(ctx.out, "%s\n", Cp1252ToUtf8(FormatRegistryLine(*registered)).c_str());
    return kExitSuccess;
}

int RunInstruments(CliContext& ctx) {
    if (!NoArguments(ctx))
        return kExitUsage;
    StartWorkspace(ctx);
    const RegistryContents registry = ReadRegistry(ctx.app.workspace, ctx.prompt);
    if (!registry.readable)
        return kExitUsage;
    for (const auto& row : registry.rows)
        std::fprintf(ctx.out, "%s;%s;%s;%s;%s\n", Cp1252ToUtf8(row.type).c_str(),
                     row.serialNumber.c_str(), Cp1252ToUtf8(row.userCode).c_str(),
                     Cp1252ToUtf8(row.location).c_str(), Cp1252ToUtf8(row.historyFile).c_str());
    return kExitSuccess;
}

} // namespace

const std::vector<CliCommand>& DownloadCommands() {
    static const std::vector<CliCommand> commands = {
        {"download",
         "[-o FILE] [--choice 1|2] [--emergency] [--discard-history | --archive-by "
         "download|hour|day|week|month|year]",
         "download the logger's memory as Download Data does (a ring memory into its history; "
         "a ring dump recorded with other settings than the history's data is not stored, "
         "unless --archive-by moves those data into a new archive first, or --yes "
         "--discard-history deletes them)",
         RunDownload},
        {"register", "LOCATION",
         "register the connected instrument with its location, as the Instrument Manager does",
         RunRegister},
        {"instruments", "", "list the registered instruments", RunInstruments},
    };
    return commands;
}

} // namespace qv7::cli
