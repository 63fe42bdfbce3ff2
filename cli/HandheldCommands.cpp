// The import of the downloads a handheld made in the field, from its store folder.

#include "analysis/AppState.h"
#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "common/AtomicFile.h"
#include "common/Codepage.h"
#include "common/ConsolePrompt.h"
#include "common/Format.h"
#include "extras/HandheldImport.h"
#include "extras/HandheldTexts.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace qv7::cli {

namespace {

inline constexpr char kImportUsage[] = "import-handheld takes STORE_DIR [--select NAME,...]";
inline constexpr char kNotAFolder[] = "import-handheld: %s is not a folder";
inline constexpr char kNotListed[] = "import-handheld: %s is not in the store's list";

// Empty pieces are kept: "a,,b" gives "a", "", "b", and an empty text gives one empty name.
// Looping while start is at most the size makes "a," end with an empty name too. Each name is
// turned from UTF-8 into CP1252 so it can be compared with the list's file names.
std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        names.push_back(Utf8ToCp1252(text.substr(start, comma - start)));
        start = comma + 1;
    }
    return names;
}

void PrintResult(std::FILE* out, const HandheldImportResult& file) {
    using Status = HandheldImportResult::Status;
    // fileName and path are held in CP1252 and turned into UTF-8 for the terminal.
    const std::string name = Cp1252ToUtf8(file.fileName);
    const std::string path = Cp1252ToUtf8(file.path);
    switch (file.status) {
    case Status::Imported:
        std::fprintf(out, "%s: imported into %s (%d samples)\n", name.c_str(), path.c_str(),
                     file.samples);
        break;
    case Status::Appended:
        std::fprintf(out, "%s: %d new samples appended to %s\n", name.c_str(), file.samples,
                     path.c_str());
        break;
    case Status::NothingNew:
        std::fprintf(out, "%s: %s already holds every sample\n", name.c_str(), path.c_str());
        break;
    case Status::AlreadyStored:
        std::fprintf(out, "%s: already stored in %s\n", name.c_str(), path.c_str());
        break;
    case Status::Kept:
        std::fprintf(out, "%s: not imported, %s kept as it was\n", name.c_str(), path.c_str());
        break;
    case Status::Refused:
    // Refused and Failed share one line that names no path.
    case Status::Failed:
        std::fprintf(out, "%s: not imported\n", name.c_str());
        break;
    }
}

int RunImportHandheld(CliContext& ctx) {
    const auto parsed = ParseArguments(ctx.options.arguments, {{}, {"--select"}, 1});
    // Exactly one plain word, the store folder, is taken; a parse fault or any other count of
    // words gets the usage line.
    if (!parsed.arguments || parsed.arguments->plain.size() != 1) {
        Complain(kImportUsage);
        return kExitUsage;
    }
    const std::string store = parsed.arguments->plain[0];
    std::error_code ec;
    // With the error_code form, a missing or unreadable path does not throw; it simply counts as
    // not a folder.
    if (!std::filesystem::is_directory(store, ec)) {
        Complain(FormatText(kNotAFolder, store.c_str()));
        return kExitUsage;
    }
    StartWorkspace(ctx);
    const Workspace& workspace = ctx.app.workspace;
    // The list is copied into the workspace first, as it was copied from the handheld.
    const std::string list = workspace.path(kHandheldListFile);
    // CopyFileIntoPlace returns zero on success; if the copy or the read fails, entries is empty
    // and the stop message is shown.
    const auto entries = CopyFileIntoPlace(store + "/" + kHandheldListFile, list) == 0
                             ? ReadHandheldList(list)
                             : std::nullopt;
    if (!entries) {
        ctx.prompt.message(texts::kListOpenError, PromptIcon::Stop);
        return kExitUsage;
    }
    // The store folder is recorded only once its list has been read.
    StoreStoreFolder(workspace, store);

    std::vector<std::string> names;
    if (const std::string* select = parsed.arguments->value("--select")) {
        names = SplitNames(*select);
        // Each selected name must equal a listed file name exactly, after conversion; the first
        // unknown one ends the command before anything is imported.
        for (const std::string& name : names)
            if (std::none_of(entries->begin(), entries->end(),
                             [&](const HandheldListEntry& e) { return e.fileName == name; })) {
                Complain(FormatText(kNotListed, Cp1252ToUtf8(name).c_str()));
                return kExitUsage;
            }
    } else {
        // Without --select, every listed file is imported, in the list's order.
        for (const HandheldListEntry& entry : *entries)
            names.push_back(entry.fileName);
    }

    HandheldImport import(workspace, ctx.prompt);
    import.onFile = [&](const std::string& name) {
        // Each file's name is shown through the prompt as the import reaches it.
        ctx.prompt.message(FormatText(texts::kImportingFile, name.c_str()), PromptIcon::None);
};
const HandheldImportOutcome outcome = import.run(store, names);
// The results are printed only after the whole run, one line each.
for (const HandheldImportResult& file : outcome.files)
    PrintResult(ctx.out, file);
ctx.prompt.message(texts::kImportFinished, PromptIcon::Information);
// A single file that was not imported makes the exit kExitFailed, even when the others went in.
return outcome.everyFileImported() ? kExitSuccess : kExitFailed;
} // namespace

} // namespace qv7::cli

const std::vector<CliCommand>& HandheldCommands() {
    // A function-local static, so the list is built once, on the first call.
    static const std::vector<CliCommand> commands = {
        {"import-handheld", "STORE_DIR [--select NAME,...]",
         "import the downloads of a handheld's store folder (all those its PPCFileList.txt "
         "lists, or the ones named): normal memory into PPC_Import, ring memory into the "
         "instrument's history",
         RunImportHandheld},
    };
    return commands;
}

} // namespace qv7::cli
