/*
 * Implements the graph command: its words are parsed into GraphArguments, the asked report is
 * opened and checked for samples and a valid channel, and the graph input built from it goes to
 * the picture module loaded at run time, which streams PNG bytes back. ParseGraphArguments must
 * succeed before RunGraph opens anything. OpenReport fills ctx.app.document, which the sample
 * check, the channel check and ReportGraphInputFor then read. LoadPictureModuleEntry finds the
 * module by trying ModuleCandidates in order, and FinishPicture maps the module's status to a
 * complaint and an exit code, writing the bytes only on success.
 */
#include "cli/GraphCommand.h"

#include "analysis/AppState.h"
#include "analysis/ChannelListRows.h"
#include "analysis/DataFileOpening.h"
#include "analysis/ReportGraphInput.h"
#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/GraphImageModule.h"
#include "cli/ReportOpening.h"
#include "common/AtomicFile.h"
#include "common/ConsolePrompt.h"
#include "common/Format.h"

#include <climits>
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
inline constexpr char kChannelNeedsNumber[] = "--channel needs a number";
inline constexpr char kSizeFormat[] = "--size needs WIDTHxHEIGHT, each from %d to %d pixels";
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

// "WIDTHxHEIGHT", both within the bounds.
bool ParseSize(const std::string& text, int& width, int& height) {
    // The first 'x' splits the text, so "1920x1080" gives "1920" and "1080"; an uppercase
    // "1920X1080" has no 'x' and is refused before any number is read.
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    const auto w =
        ParseWholeNumber(std::string_view(text).substr(0, x), kGraphMinSide, kGraphMaxSide);
    const auto h =
        ParseWholeNumber(std::string_view(text).substr(x + 1), kGraphMinSide, kGraphMaxSide);
    // Nothing is written to width or height unless both sides parse within kGraphMinSide to
    // kGraphMaxSide, so a failed parse leaves the caller's defaults as they were.
    if (!w || !h)
        return false;
    width = *w;
    height = *h;
    return true;
}

// Where the module may be: beside the running program (the build tree), then in the
// installation's library folder, found from the program's own folder.
std::vector<std::string> ModuleCandidates() {
    std::error_code ec;
    // /proc/self/exe is the Linux link to the running binary; the error_code form reports a failed
    // read instead of throwing.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {kGraphImageModuleFile}; // the loader's own search path
    const std::filesystem::path folder = self.parent_path();
    return {
        (folder / kGraphImageModuleFile).string(),
        (folder / QV7_GRAPH_MODULE_FROM_BIN / kGraphImageModuleFile).lexically_normal().string()};
}

} // namespace

// The module stays loaded to the end of the run: Qt's libraries do not unload cleanly.
void* LoadPictureModuleEntry(const char* entryName) {
    // Each failed candidate's reason is kept, so when none works every path tried is listed under
    // the one headline.
    std::vector<std::string> failures;
    for (const auto& path : ModuleCandidates()) {
        // RTLD_NOW resolves every symbol at load time, so a module whose Qt libraries are missing
        // fails here rather than during drawing; RTLD_LOCAL keeps its symbols out of later
        // lookups.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = ::dlerror();
            failures.push_back(FormatText(kModuleTried, path.c_str(), why ? why : ""));
            continue;
        }
        // The first candidate that loads and has the entry wins, and its handle is not closed.
        if (void* entry = ::dlsym(module, entryName))
            return entry;
        // A module that loads but lacks the entry is closed again before the next path is tried.
        failures.push_back(
            FormatText(kModuleTried, path.c_str(), FormatText(kModuleNoEntry, entryName).c_str()));
        ::dlclose(module);
    }
    // Reached only when every candidate failed; the null return makes RunGraph exit with
    // kExitUsage.
    Complain(FormatText(kModuleUnavailable, kGraphImageModuleFile));
    for (const auto& failure : failures)
        std::fprintf(stderr, "%s\n", failure.c_str());
    return nullptr;
}

void AppendPictureBytes(void* context, const char* bytes, std::size_t size) {
    // context must point at a std::string; each call appends, so a module that calls the sink
    // several times gets its chunks joined in order.
    static_cast<std::string*>(context)->append(bytes, size);
}

int FinishPicture(int status, const std::string& bytes, const std::string& output,
                  const char* notMade) {
    // Another build is a usage exit; a Qt application without widgets, or any other status, is a
    // failure. notMade speaks for statuses with no message of their own, such as
    // kGraphImageEncodeFailed.
    switch (status) {
    case kGraphImageOk:
        break;
    case kGraphImageOtherBuild:
        Complain(FormatText(kModuleOtherBuild, kGraphImageModuleFile));
        return kExitUsage;
    case kGraphImageNoWidgets:
        Complain(kModuleNoWidgets);
        return kExitFailed;
    default:
        Complain(notMade);
        return kExitFailed;
    }
    // The nonzero result is treated as an errno value and turned into text by strerror; a failed
    // write is a usage exit.
    if (const int error = WriteBinaryFileAtomically(output, bytes)) {
        Complain(FormatText(kCannotWrite, output.c_str(), std::strerror(error)));
        return kExitUsage;
    }
    return kExitSuccess;
}

GraphArgumentsResult ParseGraphArguments(const std::vector<std::string>& args) {
    // kReportOption, --channel, -o and --size each take the next word as their value.
    const auto parsed = ParseArguments(args, {{}, {kReportOption, "--channel", "-o", "--size"}, 1});
    // The values read are checked first: an option that took the next word as its value is
    // told as the fault, not the words after it.
    const ParsedArguments& a = parsed.arguments ? *parsed.arguments : parsed.before;
    GraphArguments g;
    const auto report = ReportNumber(a);
    if (!report)
        return {std::nullopt, kReportNeedsNumber};
    g.report = *report;
    if (const std::string* channel = a.value("--channel")) {
        // The range is checked against the file's channels, once it is listed.
        g.channel = ParseWholeNumber(*channel, INT_MIN, INT_MAX);
        if (!g.channel)
            return {std::nullopt, kChannelNeedsNumber};
    }
    if (const std::string* size = a.value("--size"))
        if (!ParseSize(*size, g.width, g.height))
            return {std::nullopt, FormatText(kSizeFormat, kGraphMinSide, kGraphMaxSide)};
    // Only now does a parse fault count: a missing value is told by the option that lacked it, and
    // any other fault with the usage line.
    if (!parsed.arguments) {
        const std::string& option = parsed.error.word;
        if (parsed.error.kind != ArgumentError::Kind::MissingValue)
            return {std::nullopt, kGraphUsage};
        if (option == kReportOption)
            return {std::nullopt, kReportNeedsNumber};
        if (option == "--channel")
            return {std::nullopt, kChannelNeedsNumber};
        if (option == "-o")
            return {std::nullopt, kGraphNeedsOutput};
        // Of the four value options, only --size is left here.
        return {std::nullopt, FormatText(kSizeFormat, kGraphMinSide, kGraphMaxSide)};
    }
    if (a.plain.empty())
        return {std::nullopt, kGraphUsage};
    g.file = a.plain[0];
    if (const std::string* output = a.value("-o"))
        g.output = *output;
    // An absent -o and an empty one are refused alike, so no output file name is ever guessed.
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

    TitleInstrument identity;
    // OpenReport loads the report into ctx.app.document and fills identity for the graph input;
    // any exit code other than success is passed on unchanged.
    if (const int opened = OpenReport(ctx, g.file, g.report, &identity); opened != kExitSuccess)
        return opened;
    const DataDocument& doc = ctx.app.document;
    // A report without rows has nothing to plot, so the module is never loaded for it.
    if (doc.rows.empty()) {
        Complain(FormatText(kReportWithoutSamples, g.report, g.file.c_str()));
        return kExitFailed;
    }
    const int channels = doc.instrument.GetChannelCount();
    // -1 means all channels. For --channel 3 on a file with 8 channels, index 2 goes to
    // ChannelAfterClick with nothing selected before.
    int selected = -1;
    if (g.channel) {
        if (*g.channel < 1 || *g.channel > channels) {
            Complain(FormatText(kChannelOutOfRange, *g.channel, g.file.c_str(), channels));
            return kExitUsage;
        }
        selected = ChannelAfterClick(selected, *g.channel - 1, channels);
    }
    const ReportGraphInput input = ReportGraphInputFor(doc, selected, identity);

    const auto draw =
        reinterpret_cast<Qv7GraphImageEntry>(LoadPictureModuleEntry(kGraphImageEntryName));
    if (!draw)
        return kExitUsage;
    std::string png;
    // The interface number and the size of ReportGraphInput let the module refuse a request from
    // another build; input and png are locals that outlive the draw call.
    const Qv7GraphImageRequest request{kGraphImageInterface,
                                       sizeof(ReportGraphInput),
                                       &input,
                                       g.width,
                                       g.height,
                                       AppendPictureBytes,
                                       &png};
    const int status = draw(&request);
    // No memory is told here with the asked size, since FinishPicture would give it only the
    // generic notMade text.
    if (status == kGraphImageNoMemory) {
        Complain(FormatText(kGraphNoMemory, g.width, g.height));
        return kExitFailed;
    }
    // Every other status, Ok included, goes to FinishPicture, which writes png to the output file
    // only on Ok.
    return FinishPicture(status, png, g.output, kGraphNotEncoded);
}

const std::vector<CliCommand>& GraphCommands() {
    // A function-local static, so the list is built once, on the first call.
    static const std::vector<CliCommand> commands = {
        {"graph", "FILE [--report N] [--channel K] -o OUT.png [--size WxH]",
         "draw a report's graph, legend and rulers included, into a PNG (default 1920x1080; "
         "--channel K: channel K alone)",
         RunGraph},
    };
    return commands;
}

} // namespace qv7::cli
