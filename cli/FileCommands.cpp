// The commands on data and history files: the seal, the list of reports, a report's
// statistics. They read no workspace and need no logger.

#include "analysis/AppState.h"
#include "analysis/DataDocument.h"
#include "analysis/DataFileOpening.h"
#include "analysis/DocumentTexts.h"
#include "analysis/MeanKineticTemperature.h"
#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/ReportOpening.h"
#include "common/Codepage.h"
#include "common/ConsolePrompt.h"
#include "common/Format.h"
#include "storage/DataFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qv7::cli {

namespace {

// Filled with the command name, the report number and the file path.
inline constexpr char kNoSamples[] = "%s: report %d of %s holds no samples";
inline constexpr char kReportsUsage[] = "reports takes FILE";
inline constexpr char kShowUsage[] = "show takes FILE [--report N] [--activation-energy KJ]";
inline constexpr char kMeanKineticLine[] = "%s: mean kinetic temperature %s";
inline constexpr char kVerifyUsage[] = "verify takes FILE";
// Printed by verify; the exit code carries the same verdict.
inline constexpr char kCompliant[] = "DATA COMPLIANT TO EN12830";
inline constexpr char kNotCompliant[] = "DATA NOT COMPLIANT TO EN12830";

// Lists the file as File > Open does, into the application's document: the header and
// the seal are checked first, and what they find is told as the window tells it.
DocumentStatus ListForCli(CliContext& ctx, const std::string& path) {
    // openFilePath keeps the path only after a successful listing; any other status clears it, so
    // a failed open leaves no path behind.
    const DocumentStatus status = ListCheckedDataFile(ctx.app.document, path, ctx.prompt).status;
    ctx.app.openFilePath = status == DocumentStatus::Ok ? path : std::string();
    return status;
}

int RunReports(CliContext& ctx) {
    // No flags and no valued options, so only the file path is taken.
    const auto parsed = ParseArguments(ctx.options.arguments, {{}, {}, 1});
    if (!parsed.arguments || parsed.arguments->plain.empty()) {
        Complain(kReportsUsage);
        return kExitUsage;
    }
    const std::string& path = parsed.arguments->plain[0];
    // A path CheckFileArgument rejects ends the command with kExitUsage before the file is listed.
    if (!CheckFileArgument(ctx.options.command, path))
        return kExitUsage;
    const DocumentStatus status = ListForCli(ctx, path);
    // ExitOfDocument turns the listing status into the exit code; the listing has already told the
    // reason through ctx.prompt.
    if (status != DocumentStatus::Ok)
        return ExitOfDocument(status);
    for (const auto& row : ctx.app.document.listRows())
        std::fprintf(ctx.out, "%s\n", Cp1252ToUtf8(row).c_str());
    return kExitSuccess;
}

// As the channel list shows a statistic.
std::string WithoutStars(std::string text) {
    // Removes every '*' from a summary text, so "25.3*" prints as "25.3".
    std::erase(text, '*');
    return text;
}

int RunShow(CliContext& ctx) {
    const auto parsed =
        ParseArguments(ctx.options.arguments, {{}, {kReportOption, kActivationEnergyOption}, 1});
    if (!parsed.arguments || parsed.arguments->plain.empty()) {
        Complain(kShowUsage);
        return kExitUsage;
    }
    // Empty when --report is given a value that is not a number.
    const auto report = ReportNumber(*parsed.arguments);
    if (!report) {
        Complain(kReportNeedsNumber);
        return kExitUsage;
    }
    // Empty when --activation-energy does not read as a number; the help line gives 83.144 kJ/mol
    // as the default.
    const auto activationEnergy = ActivationEnergy(*parsed.arguments);
    if (!activationEnergy) {
        Complain(kEnergyNeedsNumber);
        return kExitUsage;
    }
    const double energy = *activationEnergy;
    const int entry = *report;
    const std::string& path = parsed.arguments->plain[0];
    // OpenReport lists the file and loads the chosen report; any exit code other than success is
    // passed on unchanged.
    if (const int opened = OpenReport(ctx, path, entry); opened != kExitSuccess)
        return opened;
    const DataDocument& doc = ctx.app.document;
    // A report with no rows has nothing to summarize, so it ends with kExitFailed rather than a
    // usage error.
    if (doc.rows.empty()) {
        Complain(FormatText(kNoSamples, ctx.options.command.c_str(), entry, path.c_str()));
        return kExitFailed;
    }
    const ReportSummary& s = doc.summary;
    PrintField(ctx.out, "Start: ", s.start);
    PrintField(ctx.out, "Stop: ", s.stop);
    PrintField(ctx.out, "Sampling interval: ", s.samplingInterval);
    std::fprintf(ctx.out, "Samples: %d\n", s.sampleCount);
    const auto& names = doc.instrument.GetChannelNames();
    for (std::size_t c = 0; c < s.channels.size(); ++c) {
        const ChannelSummary& ch = s.channels[c];
        // A channel beyond the instrument's name list prints with an empty name instead of reading
        // past the list.
        const std::string line = (c < names.size() ? names[c] : std::string()) + ": max " +
                                 WithoutStars(ch.maximum) + ", min " + WithoutStars(ch.minimum) +
                                 ", avg " + WithoutStars(ch.average) + ", sensor " + ch.sensor;
        std::fprintf(ctx.out, "%s\n", Cp1252ToUtf8(line).c_str());
    }
    for (std::size_t c = 0; c < s.channels.size(); ++c) {
        // Computed from the loaded rows for channel c with its unit and the chosen energy; a
        // channel for which no value comes back prints no line.
        const auto mkt = ChannelMeanKineticTemperature(doc.rows, static_cast<int>(c),
                                                       s.channels[c].unit, energy);
        if (!mkt)
            continue;
        const std::string line =
            FormatText(kMeanKineticLine, c < names.size() ? names[c].c_str() : "",
                       MeanKineticTemperatureText(*mkt, s.channels[c].unit).c_str());
        std::fprintf(ctx.out, "%s\n", Cp1252ToUtf8(line).c_str());
    }
    return kExitSuccess;
}

int RunVerify(CliContext& ctx) {
    const auto parsed = ParseArguments(ctx.options.arguments, {{}, {}, 1});
    if (!parsed.arguments || parsed.arguments->plain.empty()) {
        Complain(kVerifyUsage);
        return kExitUsage;
    }
    const std::string& path = parsed.arguments->plain[0];
    if (!CheckFileArgument(ctx.options.command, path))
        return kExitUsage;
    // CheckDataFile is given only the path and the prompt, not the application's document, unlike
    // the listing that reports and show use.
    const OpenCheck check = CheckDataFile(path, ctx.prompt);
    if (!check.opened) {
        // A file that cannot be opened is told in the open dialog's words and exits with
        // kExitUsage.
        ctx.prompt.message(kErrOpenSelectedFile, PromptIcon::Exclamation);
        return kExitUsage;
    }
    const bool compliant = check.compliance.compliant;
    std::fprintf(ctx.out, "%s\n", compliant ? kCompliant : kNotCompliant);
    // Compliant files exit with kExitSuccess and others with kExitFailed, so a script can test the
    // seal by the exit code alone.
    return compliant ? kExitSuccess : kExitFailed;
}

} // namespace

const std::vector<CliCommand>& FileCommands() {
    // Built once on the first call and returned by reference. Each entry gives the command name,
    // its argument line, its help text and the function that runs it.
    static const std::vector<CliCommand> commands = {
        {"verify", "FILE", "check a data or history file's seal: compliant to EN12830 or not",
         RunVerify},
        {"reports", "FILE", "list the reports (or downloads) of a data or history file",
         RunReports},
        {"show", "FILE [--report N] [--activation-energy KJ]",
         "print a report's span, interval, channel statistics and the mean kinetic temperature "
         "of each temperature channel (activation energy default 83.144 kJ/mol)",
         RunShow},
    };
    return commands;
}

} // namespace qv7::cli
