/*
 * Keeps the history file of a ring-memory instrument. An append reads the dump whole and scans the
 * history once for the dump's separator and its last sample. It settles a change of recording
 * settings through the request's callbacks or the user. It then writes the history anew through a
 * SealedFileWriter: the old lines without their seal lines, the separator, and only the new
 * samples. The configuration file is two "key = value" lines, compared before the append and
 * rewritten after the history is committed.
 */
#include "storage/HistoryFile.h"

#include "common/AtomicFile.h"
#include "common/Prompt.h"
#include "common/TextStream.h"
#include "common/TextTrim.h"
#include "storage/CommentBlock.h"
#include "storage/DataFile.h"
#include "storage/DumpFileFormat.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace qv7 {

namespace {

// One line of a file; ended is false for a last line that had no newline.
struct Line {
    std::string text;
    bool ended = true;
};

// Reads every line into lines. Returns false when opening or reading fails, with the reader's
// error in error; callers tell a missing file by ENOENT.
bool ReadLines(const std::string& path, std::vector<Line>& lines, int& error) {
    TextFileReader reader;
    if (!reader.open(path)) {
        error = reader.error();
        return false;
    }
    std::string text;
    while (reader.readLine(text))
        lines.push_back({text, reader.lineHadNewline()});
    error = reader.error();
    return !reader.failed();
}

bool IsSampleLine(std::string_view line) {
    // The cast keeps isdigit defined for bytes above 127.
    return !line.empty() && std::isdigit(static_cast<unsigned char>(line.front()));
}

std::string Format(const char* format, const std::string& value) {
    // Measures with a null buffer first, then formats into a string one byte longer for the NUL,
    // which resize drops. A negative size gives an empty text.
    const int size = std::snprintf(nullptr, 0, format, value.c_str());
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, value.c_str());
    text.resize(text.size() - 1);
    return text;
}

std::string FormatCode(const char* format, int code) {
    char text[128];
    std::snprintf(text, sizeof text, format, code);
    return text;
}

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// What an append needs to know of the history it goes to.
struct HistorySummary {
    bool readable = false;
    bool holdsSeparator = false; // the separator line of the dump is there already
    std::string lastSample;      // the last sample line, trimmed, beyond the comment block
};

HistorySummary SummarizeHistory(const std::string& path, const std::string& separator) {
    HistorySummary summary;
    TextFileReader reader;
    if (!reader.open(path))
        return summary;
    // The separator's trailing CR LF is dropped, so the rest is matched as a substring of a line.
    const std::string_view marker = std::string_view(separator).substr(0, separator.size() - 2);
    // The comment block may hold lines that begin with a digit too.
    CommentBlockTracker block;
    std::string line;
    while (reader.readLine(line)) {
        if (!summary.holdsSeparator && line.find(marker) != std::string::npos)
            summary.holdsSeparator = true;
        // Every comment block line clears lastSample, so a digit-led line inside the block never
        // counts as the last sample.
        if (!block.done() && block.belongs(line)) {
            summary.lastSample.clear();
            continue;
        }
        if (IsSampleLine(line))
            summary.lastSample.assign(Trim(line));
    }
    // readable is false both when the file cannot be opened and when reading fails part way.
    summary.readable = !reader.failed();
    return summary;
}

// Copies the history's lines but its seal lines, each ended by a line end.
bool CopyWithoutSeals(const std::string& path, SealedFileWriter& file) {
    TextFileReader reader;
    if (!reader.open(path))
        return false;
    std::string line;
    while (reader.readLine(line))
        if (!IsSealLine(line))
            file.writeLine(line, true);
    return !reader.failed();
}

// Takes the first line that holds key and an '='. A value that is not a number reads as 0 but
// still counts as found.
int ReadConfigurationValue(const std::vector<Line>& lines, const char* key, bool& found) {
    for (const Line& line : lines) {
        if (line.text.find(key) == std::string::npos)
            continue;
        const auto eq = line.text.find('=');
        if (eq == std::string::npos)
            continue;
        found = true;
        // Example: "SAMPLE_TIME = 30 " gives 30.
        return std::atoi(std::string(Trim(std::string_view(line.text).substr(eq + 1))).c_str());
    }
    found = false;
    return 0;
}

} // namespace

std::string HistoryFileHead(const HistoryIdentity& identity) {
    return FormatHeaderLine(identity.model, identity.serialNumber, identity.userCode,
                            identity.location) +
           kLineEnd + kContMemoryReportLine + kLineEnd + kLineEnd;
}

bool CreateHistoryFile(const std::string& path, const HistoryIdentity& identity, bool seal) {
    SealedFileWriter file(path);
    if (!file.open())
        return false;
    file.write(HistoryFileHead(identity));
    return file.commit(seal);
}

bool HistoryFileTooLarge(const std::string& path) {
    std::error_code ec;
    // Any failure to get the size, a missing file included, sets ec, so such a file is never too
    // large.
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size > kHistoryFileSizeLimit;
}

bool HistoryAcceptsDump(const std::string& path, Prompt& prompt) {
    if (!HistoryFileTooLarge(path))
        return true;
    prompt.message(kHistoryTooLargeBeforeDump, PromptIcon::Exclamation);
    return false;
}

bool PrepareHistoryAppend(ComplianceState& state, const std::string& historyPath, Prompt& prompt) {
    std::string first;
    {
        TextFileReader reader;
        if (reader.open(historyPath))
            reader.readLine(first);
    }
    // An older header, or an unreadable first line, resets state to its defaults and lets the
    // append go on unsealed.
    if (!ParseHeaderLine(first).elevenAsterisks) {
        prompt.message(kHistoryPriorVersionWarning, PromptIcon::Exclamation);
        state = {};
        return true;
    }
    // A valid seal turns on sealing and compliance together.
    if (VerifySeal(historyPath).valid()) {
        state.sealing = state.compliant = true;
        return true;
    }
    if (!prompt.askYesNo(kHistoryNotCompliantQuestion, "Quorvana7", PromptIcon::Exclamation))
        return false;
    state = {};
    return true;
}

std::string ConfigurationFileName(std::string_view serialNumber) {
    return Format(kConfigurationFileFormat, std::string(serialNumber));
}

bool ConfigurationDiffers(const std::string& path, const RecordingConfiguration& current,
                          Prompt& prompt) {
    std::vector<Line> lines;
    int error = 0;
    if (!ReadLines(path, lines, error)) {
        if (error != ENOENT)
            prompt.message(kConfigurationReadError, PromptIcon::Exclamation);
        return false;
    }
    bool hasTime = false, hasChannels = false;
    const int time = ReadConfigurationValue(lines, kSampleTimeKey, hasTime);
    const int channels = ReadConfigurationValue(lines, kChannelStoredKey, hasChannels);
    // Both keys must be present, so an empty or partial file never differs.
    return hasTime && hasChannels &&
           (time != current.sampleTime || channels != current.channelStored);
}

bool StoreConfiguration(const std::string& path, const RecordingConfiguration& current,
                        Prompt& prompt) {
    char text[128];
    std::snprintf(text, sizeof text, "%s = %d \n%s = %d \n", kSampleTimeKey, current.sampleTime,
                  kChannelStoredKey, current.channelStored);
    if (WriteTextFileAtomically(path, text))
        return true;
    prompt.message(kConfigurationWriteError, PromptIcon::Exclamation);
    return false;
}

bool CompareAndStoreConfiguration(const std::string& path, const RecordingConfiguration& current,
                                  Prompt& prompt) {
    // The current values are stored whether or not they differed. A failed store is shown but does
    // not change the result.
    const bool differs = ConfigurationDiffers(path, current, prompt);
    StoreConfiguration(path, current, prompt);
    return differs;
}

AppendResult AppendDumpToHistory(const AppendRequest& request, Prompt& prompt) {
    AppendResult result;
    int error = 0;

    std::vector<Line> dump;
    // An empty dump is refused too: without its first line there is no identification.
    if (!ReadLines(request.dumpPath, dump, error) || dump.empty()) {
        prompt.message(kDumpOpenError, PromptIcon::Stop);
        return result;
    }
    const std::string& first = dump.front().text;
    // The identification is the trimmed text after the first '#' of the dump's first line, or
    // empty without one.
    const auto hash = first.find('#');
    result.identification = std::string(Trim(
        hash == std::string::npos ? std::string_view() : std::string_view(first).substr(hash + 1)));
    const std::string separator = Format(kDumpSeparatorFormat, result.identification);

    // The history is read twice, a line at a time, never held whole: once here for what
    // it already stores, once to copy it under the new samples.
    HistorySummary stored = SummarizeHistory(request.historyPath, separator);
    if (!stored.readable) {
        prompt.message(kHistoryOpenError, PromptIcon::Stop);
        return result;
    }

    // Only a handheld import is refused for a separator already present. A dump from the link goes
    // on, and its stored samples are skipped below.
    if (request.fromHandheldImport && stored.holdsSeparator) {
        prompt.message(Format(kAlreadyStoredFormat, FileNameOf(request.dumpPath)),
                       PromptIcon::Exclamation);
        result.status = AppendResult::Status::AlreadyStored;
        return result;
    }

    bool recreated = false;
    ConfigurationChangeAnswer answer = ConfigurationChangeAnswer::KeepStoredData;
    const bool compared = !request.configPath.empty();
    // A read failure of the configuration file counts as no difference; it is shown unless the
    // file is missing.
    const bool differs =
        compared && ConfigurationDiffers(request.configPath, request.configuration, prompt);
    if (differs) {
        // The callback decides when set. Otherwise No means discard, and Yes keeps the default
        // KeepStoredData.
        if (request.onConfigurationChanged)
            answer = request.onConfigurationChanged();
        else if (!prompt.askYesNo(kConfigurationChangedQuestion, "Quorvana7", PromptIcon::Question))
            answer = ConfigurationChangeAnswer::DiscardStoredData;
        if (answer == ConfigurationChangeAnswer::StoreNothing) {
            prompt.message(Format(kDumpNotStoredFormat, FileNameOf(request.dumpPath)),
                           PromptIcon::Stop);
            result.status = AppendResult::Status::NotStored;
            return result;
        }
        if (answer == ConfigurationChangeAnswer::KeepStoredData) {
            // Without an archiving callback the stored data stay, and the dump follows them after
            // the warning.
            if (request.archiveStoredData) {
                if (!request.archiveStoredData()) {
                    prompt.message(Format(kDumpNotStoredFormat, FileNameOf(request.dumpPath)),
                                   PromptIcon::Stop);
                    result.status = AppendResult::Status::NotStored;
                    return result;
                }
                // The archive took the stored data: the dump goes after what the history
                // holds now, never after the copy read before.
                stored = SummarizeHistory(request.historyPath, separator);
                if (!stored.readable) {
                    prompt.message(kHistoryOpenError, PromptIcon::Stop);
                    return result;
                }
            } else
                prompt.message(kArchiveUnavailableWarning, PromptIcon::Exclamation);
        } else {
            // The user chose to drop the data recorded with the old settings.
            recreated = true;
        }
    }
    // A recreated history starts empty, so every sample of the dump is new.
    const std::string lastStored = recreated ? std::string() : stored.lastSample;

    std::vector<const Line*> samples;
    // Index 0 is the dump's first line and is skipped. samples points into dump, which lives until
    // the function returns.
    for (std::size_t i = 1; i < dump.size(); ++i)
        if (IsSampleLine(dump[i].text))
            samples.push_back(&dump[i]);
    std::size_t from = 0;
    // The first dump sample equal, once trimmed, to the history's last sample marks where new data
    // begin; with no match the whole dump is new. Example: the history ends with S and the dump
    // holds A, S, B; from is 2, so only B is appended.
    if (!lastStored.empty())
        for (std::size_t i = 0; i < samples.size(); ++i)
            if (Trim(samples[i]->text) == lastStored) {
                from = i + 1;
                break;
            }
    // Also reached by a dump with no sample line at all, where both values are 0. The history is
    // then not rewritten.
    if (from == samples.size()) {
        // Stored data that were to be discarded are still there: the settings stay as
        // they were, so that the next dump asks again.
        if (compared && !recreated)
            StoreConfiguration(request.configPath, request.configuration, prompt);
        result.status = AppendResult::Status::NothingNew;
        return result;
    }

    // Every return from here up to the commit leaves the history as it was.
    SealedFileWriter file(request.historyPath);
    if (!file.open()) {
        prompt.message(FormatCode(kHistoryStoreErrorFormat, file.error()), PromptIcon::Stop);
        return result;
    }
    // A recreated history gets a fresh head from the request's identity instead of its old lines.
    if (recreated) {
        file.write(HistoryFileHead(request.identity));
    } else if (!CopyWithoutSeals(request.historyPath, file)) {
        prompt.message(kHistoryOpenError, PromptIcon::Stop);
        return result;
    }
    // The separator is written even when the history already holds it, so a repeated link dump
    // adds a second one above its new samples.
    file.write(separator);
    for (std::size_t i = from; i < samples.size(); ++i)
        file.writeLine(samples[i]->text, true);
    if (!file.commit(request.seal)) {
        if (recreated)
            prompt.message(kHistoryRecreateError, PromptIcon::Stop);
        else
            prompt.message(FormatCode(kHistoryStoreErrorFormat, file.error()), PromptIcon::Stop);
        return result;
    }
    if (compared)
        StoreConfiguration(request.configPath, request.configuration, prompt);
    result.status = AppendResult::Status::Appended;
    // At least 1 here, since the case where from equals the size returned above.
    result.appendedSamples = static_cast<int>(samples.size() - from);
    // Checked after the append, so a history can pass the limit once; HistoryAcceptsDump then
    // refuses the next dump.
    if (HistoryFileTooLarge(request.historyPath)) {
        result.tooLarge = true;
        prompt.message(kHistoryTooLargeAfterAppend, PromptIcon::Exclamation);
    }
    return result;
}

} // namespace qv7
