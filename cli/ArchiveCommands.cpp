// Sorting a history file by period, and the archives of a registered instrument: split,
// list and delete, for scheduled archiving.

#include "analysis/AppState.h"
#include "analysis/DocumentTexts.h"
#include "analysis/HistorySort.h"
#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "common/Codepage.h"
#include "common/ConsolePrompt.h"
#include "common/Format.h"
#include "storage/ArchiveController.h"
#include "storage/ArchiveDeletion.h"
#include "storage/ArchiveList.h"
#include "storage/ArchiveSplit.h"
#include "storage/InstrumentRegistry.h"

#include <cstdio>
#include <optional>

namespace qv7::cli {

namespace {

inline constexpr char kSortUsage[] = "sort takes FILE --by download|hour|day|week|month|year";
inline constexpr char kArchiveUsage[] =
    "archive takes split SERIAL --store download|hour|day|week|month|year [--name NAME | --add "
    "NAME] [--date-time TEXT] [--note TEXT] [--close], list SERIAL, or delete SERIAL NAME";
// Filled in with the serial by FormatText when the registry is readable but has no row for it.
inline constexpr char kNotRegisteredFormat[] = "instrument %s is not registered";
inline constexpr char kNoSamplesFormat[] = "%s holds no samples";

// The words of the store types, in the order of their codes.
constexpr const char* kPeriodWords[kStoreTypeCount] = {"download", "hour",  "day",
                                                       "week",     "month", "year"};

// Null stands for an absent option and gives nullopt. Otherwise the word's index in kPeriodWords
// is the code handed to StoreTypeOfCode, so "week" gives code 3. Matching is exact, so "Week" is
// rejected.
std::optional<StoreType> PeriodOfWord(const std::string* word) {
    if (!word)
        return std::nullopt;
    for (int code = 0; code < kStoreTypeCount; ++code)
        if (*word == kPeriodWords[code])
            return StoreTypeOfCode(code);
    return std::nullopt;
}

int RunSort(CliContext& ctx) {
    const auto parsed = ParseArguments(ctx.options.arguments, {{}, {"--by"}, 1});
    // When parsing fails arguments is empty and period stays nullopt, so the check below stops
    // before arguments is dereferenced.
    const auto period =
        parsed.arguments ? PeriodOfWord(parsed.arguments->value("--by")) : std::nullopt;
    if (!period || parsed.arguments->plain.empty()) {
        Complain(kSortUsage);
        return kExitUsage;
    }
    const std::string& path = parsed.arguments->plain[0];
    if (!CheckFileArgument(ctx.options.command, path))
        return kExitUsage;
    const SectionListing listing = ListSectionsBy(path, *period);
    // Unreadable and empty files end differently: an unreadable one is shown through the prompt
    // and exits with the usage code, while one with no samples exits as failed.
    if (listing.status == ListStatus::Unreadable) {
        ctx.prompt.message(kErrOpenSelectedFile, PromptIcon::Exclamation);
        return kExitUsage;
    }
    if (listing.status == ListStatus::NoData) {
        Complain(FormatText(kNoSamplesFormat, path.c_str()));
        return kExitFailed;
    }
    for (const auto& row : SectionListRows(listing))
        std::fprintf(ctx.out, "%s\n", Cp1252ToUtf8(row).c_str());
    return kExitSuccess;
}

// The registry row of the serial number; nullopt (told) when there is none.
std::optional<RegistryEntry> RegisteredInstrument(CliContext& ctx, const std::string& serial) {
    // The workspace is started first, because the registry is read from ctx.app.workspace.
    StartWorkspace(ctx);
    const RegistryContents registry = ReadRegistry(ctx.app.workspace, ctx.prompt);
    auto entry = FindRegisteredInstrument(ctx.app.workspace, registry, serial);
    // An unreadable registry gets no "not registered" complaint here, so only a readable registry
    // that lacks the serial is reported.
    if (!entry && registry.readable)
        Complain(FormatText(kNotRegisteredFormat, serial.c_str()));
    return entry;
}

// Splits as the dialog would with these options; on success prints the new archive's row
// of the list to out.
bool Split(CliContext& ctx, const ArchiveInstrument& instrument, const SplitOptions& options,
           std::FILE* out) {
    if (!ArchiveHistory(instrument, options, ctx.prompt).done)
        return false;
    const ArchiveList list = ReadArchiveList(instrument.archiveFolder);
    // The row is looked up again by archive name in the freshly read list; when it is absent
    // nothing is printed, yet the split still counts as done.
    if (const ArchiveListLine* line = list.find(options.archiveName))
        std::fprintf(out, "%s\n", Cp1252ToUtf8(ArchiveViewerRow(*line)).c_str());
    return true;
}

int RunSplit(CliContext& ctx, const std::vector<std::string>& args) {
    const auto parsed = ParseArguments(
        args, {{"--close"}, {"--store", "--name", "--add", "--date-time", "--note"}, 1});
    const auto store =
        parsed.arguments ? PeriodOfWord(parsed.arguments->value("--store")) : std::nullopt;
    // A store word and a serial are required, and --name and --add exclude each other.
    if (!store || parsed.arguments->plain.empty() ||
        (parsed.arguments->value("--name") && parsed.arguments->value("--add"))) {
        Complain(kArchiveUsage);
        return kExitUsage;
    }
    const ParsedArguments& a = *parsed.arguments;
    const auto entry = RegisteredInstrument(ctx, a.plain[0]);
    if (!entry)
        return kExitFailed;
    const ArchiveInstrument instrument = ArchiveInstrumentOf(ctx.app.workspace, *entry);
    // Options start from the instrument's defaults for the store type; only what was given on the
    // command line overrides them.
    SplitOptions options = DefaultSplitOptions(instrument, *store);
    options.closeMode = a.has("--close");
    options.addToExisting = a.value("--add") != nullptr;
    // With --add, addToExisting is set and the name comes from --add; otherwise it comes from
    // --name when given. Command-line text is UTF-8 and is converted to code page 1252 before it
    // is stored in the options.
    if (const std::string* name = a.value(options.addToExisting ? "--add" : "--name"))
        options.archiveName = Utf8ToCp1252(*name);
    if (const std::string* dateTime = a.value("--date-time"))
        options.dateTime = Utf8ToCp1252(*dateTime);
    if (const std::string* note = a.value("--note"))
        options.note = Utf8ToCp1252(*note);
    return Split(ctx, instrument, options, ctx.out) ? kExitSuccess : kExitFailed;
}

int RunList(CliContext& ctx, const std::vector<std::string>& args) {
    // list takes only the serial; anything more or less is a usage error.
    if (args.size() != 1) {
        Complain(kArchiveUsage);
        return kExitUsage;
    }
    const auto entry = RegisteredInstrument(ctx, args[0]);
    if (!entry)
        return kExitFailed;
    // The folder is built from the workspace and the serial as typed, not from the registry row,
    // which only proves that the instrument is registered.
    const ArchiveList list = ReadArchiveList(ArchiveFolderPath(ctx.app.workspace, args[0]));
    if (!list.readable) {
        ctx.prompt.message(kArchiveListOpenError, PromptIcon::Stop);
        return kExitUsage;
    }
    // An empty list is told on the prompt and ends as failed, not as success.
    if (list.archives.empty()) {
        ctx.prompt.message(kNoArchivesFound, PromptIcon::Information);
        return kExitFailed;
    }
    for (const auto& archive : list.archives)
        std::fprintf(ctx.out, "%s\n", Cp1252ToUtf8(ArchiveViewerRow(archive)).c_str());
    return kExitSuccess;
}

int RunDelete(CliContext& ctx, const std::vector<std::string>& args) {
    // delete takes the serial and the archive name; the name is converted to code page 1252 before
    // DeleteArchive gets it, and any result but Deleted ends as failed.
    if (args.size() != 2) {
        Complain(kArchiveUsage);
        return kExitUsage;
    }
    const auto entry = RegisteredInstrument(ctx, args[0]);
    if (!entry)
        return kExitFailed;
    const ArchiveDeletion deletion = DeleteArchive(ArchiveFolderPath(ctx.app.workspace, args[0]),
                                                   Utf8ToCp1252(args[1]), ctx.prompt);
    return deletion == ArchiveDeletion::Deleted ? kExitSuccess : kExitFailed;
}

int RunArchive(CliContext& ctx) {
    const auto& args = ctx.options.arguments;
    if (args.empty()) {
        Complain(kArchiveUsage);
        return kExitUsage;
    }
    // The subcommand word is dropped, so each handler gets only what follows it: "archive list
    // SERIAL" hands RunList just the serial.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "split")
        return RunSplit(ctx, rest);
    if (args[0] == "list")
        return RunList(ctx, rest);
    if (args[0] == "delete")
        return RunDelete(ctx, rest);
    Complain(kArchiveUsage);
    return kExitUsage;
}

} // namespace

// Maps a period word to the integer value of its StoreType, or to -1 for an unknown word or an
// empty one.
int ArchivePeriodCode(const std::string& word) {
    const auto period = PeriodOfWord(&word);
    return period ? static_cast<int>(*period) : -1;
}

bool ArchiveHistoryOf(CliContext& ctx, const std::string& serial, int periodCode) {
    // An invalid code yields no store type, and the registry is then not read at all.
    const auto store = StoreTypeOfCode(periodCode);
    const auto entry = store ? RegisteredInstrument(ctx, serial) : std::nullopt;
    if (!entry)
        return false;
    const ArchiveInstrument instrument = ArchiveInstrumentOf(ctx.app.workspace, *entry);
    // Uses the store type's default options and prints the new archive's row to stderr rather than
    // to out.
    return Split(ctx, instrument, DefaultSplitOptions(instrument, *store), stderr);
}

const std::vector<CliCommand>& ArchiveCommands() {
    static const std::vector<CliCommand> commands = {
        {"sort", "FILE --by PERIOD",
         "list a history file's sections by download, hour, day, week, month or year, as "
         "Sort Data does",
         RunSort},
        {"archive", "split|list|delete SERIAL ...",
         "split a registered instrument's history into an archive (split SERIAL --store "
         "PERIOD [--name NAME | --add NAME] [--date-time TEXT] [--note TEXT] [--close]), list "
         "its archives as name;date;store type;sections;note (list SERIAL), or delete one "
         "(delete SERIAL NAME)",
         RunArchive},
    };
    return commands;
}

} // namespace qv7::cli
