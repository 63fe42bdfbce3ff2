#include "cli/GraphCommand.h"

#include "analysis/ChannelListRows.h"
#include "analysis/DataFileOpening.h"
#include "analysis/ReportGraphInput.h"
#include "session/AppState.h"
#include "cli/CliCommands.h"
#include "cli/GraphImageModule.h"
#include "common/AtomicFile.h"
#include "common/ConsolePrompt.h"
#include "common/Format.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <string_view>

namespace qv7::cli {

namespace {

inline constexpr char kGraphUsage[] =
    "graph takes FILE [--report N] [--channel K] -o OUT.png [--size WxH]";
inline constexpr char kGraphNeedsOutput[] = "graph needs -o OUT.png, the picture's file";
inline constexpr char kReportNeedsNumber[] = "--report needs a number";
inline constexpr char kChannelNeedsNumber[] = "--channel needs a number";
inline constexpr char kSizeFormat[] = "--size needs WIDTHxHEIGHT, each from %d to %d pixels";
inline constexpr char kReportOutOfRange[] = "report %d is out of range: %s holds %d %s";
inline constexpr char kReportWithoutSamples[] = "report %d of %s holds no samples: no graph drawn";
inline constexpr char kChannelOutOfRange[] = "channel %d is out of range: %s has %d channels";
inline constexpr char kModuleUnavailable[] =
    "the graph needs the picture module %s and Qt, which could not be loaded:";
inline constexpr char kModuleTried[] = "  %s: %s";
inline constexpr char kModuleNoEntry[] = "no entry point %s";
inline constexpr char kModuleOtherBuild[] =
    "the picture module %s belongs to another build of quorvana7-cli";
inline constexpr char kModuleNoWidgets[] = "the picture module found Qt running without widgets";
inline constexpr char kGraphNoMemory[] = "no memory for a picture of %dx%d pixels";
inline constexpr char kGraphNotEncoded[] = "the picture could not be encoded as PNG";
inline constexpr char kCannotWrite[] = "cannot write %s: %s";

void Complain(const std::string& text) {
    std::fprintf(stderr, "quorvana7-cli: %s\n", text.c_str());
}

std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "WIDTHxHEIGHT", both within the bounds.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    const auto w = WholeNumber(text.substr(0, x));
    const auto h = WholeNumber(text.substr(x + 1));
    const auto inBounds = [](const std::optional<int>& side) {
        return side && *side >= kGraphMinSide && *side <= kGraphMaxSide;
    };
    if (!inBounds(w) || !inBounds(h))
        return false;
    width = *w;
    height = *h;
    return true;
}

// Where the module may be: beside the running program (the build tree), then in the
// installation's library folder, found from the program's own folder.
std::vector<std::string> ModuleCandidates() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {kGraphImageModuleFile}; // the loader's own search path
    const std::filesystem::path folder = self.parent_path();
    return {
        (folder / kGraphImageModuleFile).string(),
        (folder / QV7_GRAPH_MODULE_FROM_BIN / kGraphImageModuleFile).lexically_normal().string()};
}

// The module stays loaded to the end of the run: Qt's libraries do not unload cleanly.
Qv7GraphImageEntry LoadModule() {
    std::vector<std::string> failures;
    for (const auto& path : ModuleCandidates()) {
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = ::dlerror();
            failures.push_back(FormatText(kModuleTried, path.c_str(), why ? why : ""));
            continue;
        }
        if (void* entry = ::dlsym(module, kGraphImageEntryName))
            return reinterpret_cast<Qv7GraphImageEntry>(entry);
        failures.push_back(FormatText(kModuleTried, path.c_str(),
                                      FormatText(kModuleNoEntry, kGraphImageEntryName).c_str()));
        ::dlclose(module);
    }
    Complain(FormatText(kModuleUnavailable, kGraphImageModuleFile));
    for (const auto& failure : failures)
        std::fprintf(stderr, "%s\n", failure.c_str());
    return nullptr;
}

void AppendBytes(void* context, const char* bytes, std::size_t size) {
    static_cast<std::string*>(context)->append(bytes, size);
}

} // namespace

GraphArgumentsResult ParseGraphArguments(const std::vector<std::string>& args) {
    GraphArguments g;
    bool haveFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--report") {
            const auto n = hasValue ? WholeNumber(args[++i]) : std::nullopt;
            if (!n)
                return {std::nullopt, kReportNeedsNumber};
            g.report = *n;
        } else if (a == "--channel") {
            const auto n = hasValue ? WholeNumber(args[++i]) : std::nullopt;
            if (!n)
                return {std::nullopt, kChannelNeedsNumber};
            g.channel = *n;
        } else if (a == "-o") {
            if (!hasValue || args[i + 1].empty())
                return {std::nullopt, kGraphNeedsOutput};
            g.output = args[++i];
        } else if (a == "--size") {
            if (!hasValue || !ParseSize(args[++i], g.width, g.height))
                return {std::nullopt, FormatText(kSizeFormat, kGraphMinSide, kGraphMaxSide)};
        } else if (!haveFile && (a.empty() || a[0] != '-')) {
            g.file = a;
            haveFile = true;
        } else {
            return {std::nullopt, kGraphUsage};
        }
    }
    if (!haveFile)
        return {std::nullopt, kGraphUsage};
    if (g.output.empty())
        return {std::nullopt, kGraphNeedsOutput};
    return {g, {}};
}

int RunGraph(CliContext& ctx) {
    const auto parsed = ParseGraphArguments(ctx.options.arguments);
    if (!parsed.arguments) {
        Complain(parsed.error);
        return kExitUsage;
    }
    const GraphArguments& g = *parsed.arguments;

    if (!CheckFileArgument(ctx.options.command, g.file))
        return kExitUsage;
    DataDocument& doc = ctx.app.document;
    const CheckedDataFile opened = ListCheckedDataFile(doc, g.file, ctx.prompt);
    if (opened.status != DocumentStatus::Ok)
        return ExitOfDocument(opened.status);
    ctx.app.openFilePath = g.file;
    if (g.report < 1 || g.report > doc.entryCount()) {
        Complain(FormatText(kReportOutOfRange, g.report, g.file.c_str(), doc.entryCount(),
                            doc.kind == FileKind::History ? "downloads" : "reports"));
        return kExitUsage;
    }
    const DocumentStatus loaded = LoadEntry(doc, g.report, ctx.prompt);
    if (loaded != DocumentStatus::Ok)
        return ExitOfDocument(loaded);
    if (doc.rows.empty()) {
        Complain(FormatText(kReportWithoutSamples, g.report, g.file.c_str()));
        return kExitFailed;
    }
    const int channels = doc.instrument.GetChannelCount();
    int selected = -1;
    if (g.channel) {
        if (*g.channel < 1 || *g.channel > channels) {
            Complain(FormatText(kChannelOutOfRange, *g.channel, g.file.c_str(), channels));
            return kExitUsage;
        }
        selected = ChannelAfterClick(selected, *g.channel - 1, channels);
    }
    const ReportGraphInput input = ReportGraphInputFor(doc, selected, opened.identity);

    const Qv7GraphImageEntry draw = LoadModule();
    if (!draw)
        return kExitUsage;
    std::string png;
    const Qv7GraphImageRequest request{kGraphImageInterface,
                                       sizeof(ReportGraphInput),
                                       &input,
                                       g.width,
                                       g.height,
                                       AppendBytes,
                                       &png};
    switch (draw(&request)) {
    case kGraphImageOk:
        break;
    case kGraphImageOtherBuild:
        Complain(FormatText(kModuleOtherBuild, kGraphImageModuleFile));
        return kExitUsage;
    case kGraphImageNoWidgets:
        Complain(kModuleNoWidgets);
        return kExitFailed;
    case kGraphImageNoMemory:
        Complain(FormatText(kGraphNoMemory, g.width, g.height));
        return kExitFailed;
    default:
        Complain(kGraphNotEncoded);
        return kExitFailed;
    }
    if (const int error = WriteBinaryFileAtomically(g.output, png)) {
        Complain(FormatText(kCannotWrite, g.output.c_str(), std::strerror(error)));
        return kExitUsage;
    }
    return kExitSuccess;
}

} // namespace qv7::cli
