/*
 * Splits an instrument's history file into the numbered element files of one archive, then
 * rewrites the history. ReadHistory walks the history once: it sets the comment block aside and
 * cuts the samples into elements, either at separators or at period boundaries. SplitAndArchive
 * checks the name and the list, writes every element, and then writes the element index and the
 * archive list atomically before calling CompleteArchive. CArchivePendingOperation carries what
 * CompleteArchive needs: whether the last element goes back into the history, the path of its
 * file, and the separator to write before it. CompleteArchive rewrites the history as head,
 * comment block and, when due, those samples, then deletes that element's file.
 */
#include "storage/ArchiveSplit.h"

#include "common/AtomicFile.h"
#include "common/Format.h"
#include "common/Prompt.h"
#include "common/RealFolder.h"
#include "common/TextStream.h"
#include "common/TextTrim.h"
#include "common/Workspace.h"
#include "storage/ArchiveList.h"
#include "storage/CommentBlock.h"
#include "storage/DataFile.h"
#include "storage/DumpFileFormat.h"
#include "storage/InstrumentRegistry.h"
#include "storage/Seal.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

namespace qv7 {

namespace {

// The dump separators of a history file; a line holding this marks one.
constexpr char kSeparatorMarker[] = "###";
constexpr std::size_t kTimeStampLength = 19;

bool IsSample(std::string_view line) {
    // A sample is any line starting with a digit. Other lines never enter an element.
    return !line.empty() && std::isdigit(static_cast<unsigned char>(line.front()));
}

struct Element {
    std::string firstTime;
    std::string separator; // the dump separator the element's first sample came under
    std::vector<std::string> lines;
};

struct HistoryContent {
    std::vector<std::string> commentBlock; // its lines, opening and closing line included
    std::vector<Element> elements;
};

enum class LineRole { Other, Separator, Sample };

// Tells the lines of a history or element file apart: its comment block (kept aside),
// seal lines, dump separators and samples.
struct SampleWalker {
    CommentBlockTracker block;
    std::vector<std::string> commentBlock;
    std::string separator; // the last one seen

    LineRole role(const std::string& line) {
        // Lines go to the tracker only until it is done. After that, a line that looks like a
        // block line is taken as a seal line, a separator or a sample.
        if (!block.done() && block.belongs(line)) {
            commentBlock.push_back(line);
            return LineRole::Other;
        }
        if (IsSealLine(line))
            return LineRole::Other;
        if (line.find(kSeparatorMarker) != std::string::npos) {
            separator = line;
            return LineRole::Separator;
        }
        return IsSample(line) ? LineRole::Sample : LineRole::Other;
    }
};

bool ReadHistory(const std::string& path, StoreType type, HistoryContent& content) {
    TextFileReader reader;
    if (!reader.open(path))
        return false;
    SampleWalker walker;
    // Archiving by download, each separator ends an element; by period, the boundary of
    // the element's first sample does.
    bool separatorSeen = false;
    // None yet while the element has no sample with a readable time.
    constexpr std::int64_t kNone = INT64_MAX;
    std::int64_t boundary = kNone;
    std::string line;
    while (reader.readLine(line)) {
        const LineRole role = walker.role(line);
        if (role == LineRole::Separator)
            separatorSeen = true;
        if (role != LineRole::Sample)
            continue;
        const auto time = TimeOfStamp(line);
        // By download, an element opens at the first sample after any separator. By period, it
        // opens at a readable time at or past the boundary. Example, by Hours: for samples at
        // 10:10, 10:50 and 11:05, the first sets the boundary to 11:00 and the third opens the
        // next element.
        const bool opens = content.elements.empty() ||
                           (type == StoreType::DownloadDate && separatorSeen) ||
                           (time && *time >= boundary);
        if (opens) {
            // The first 19 characters become the element's first time. The separator is the last
            // one seen, which may be empty.
            content.elements.push_back({line.substr(0, kTimeStampLength), walker.separator, {}});
            boundary = kNone;
        }
        // Cleared at each sample, so only a separator seen since the previous sample opens an
        // element by download.
        separatorSeen = false;
        // A sample whose time cannot be read stays with the element it follows.
        if (boundary == kNone && time && type != StoreType::DownloadDate)
            boundary = ElementBoundary(type, *time);
        content.elements.back().lines.push_back(line);
    }
    // A read error returns false after some lines were read, and the caller then writes nothing.
    content.commentBlock = std::move(walker.commentBlock);
    return !reader.failed();
}

std::string ArchiveHead(const HistoryIdentity& id) {
    return FormatHeaderLine(id.model, id.serialNumber, id.userCode, id.location) + kLineEnd +
           kArchiveReportLine + kLineEnd + kLineEnd;
}

void WriteCommentBlock(SealedFileWriter& file, const std::vector<std::string>& block) {
    if (block.empty())
        return;
    file.write(kLineEnd);
    for (const auto& line : block)
        file.writeLine(line, true);
    file.write(kLineEnd);
}

bool WriteElement(const std::string& path, const ArchiveInstrument& instrument,
                  const std::vector<std::string>& block, const Element& element, bool seal) {
    SealedFileWriter file(path);
    if (!file.open())
        return false;
    file.write(ArchiveHead(instrument.identity));
    file.write(kArchiveReportHeading);
    file.write(kReportSeparatorLine);
    WriteCommentBlock(file, block);
    for (const auto& line : element.lines)
        file.writeLine(line, true);
    return file.commit(seal);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

ArchiveInstrument ArchiveInstrumentOf(const Workspace& workspace, const RegistryEntry& entry) {
    ArchiveInstrument instrument;
    instrument.identity = {entry.type, entry.serialNumber, entry.userCode, entry.location};
    instrument.historyPath = HistoryFilePath(workspace, entry);
    instrument.archiveFolder = ArchiveFolderPath(workspace, entry.serialNumber);
    instrument.configPath = workspace.path(InstrumentFolder(entry.serialNumber) +
                                           ConfigurationFileName(entry.serialNumber));
    // The archive folder is made by the first split when it is missing; a link is refused.
    const std::string folder = InstrumentFolder(Trim(entry.serialNumber));
    std::error_code ec;
    instrument.ownFolders =
        IsRealFolder(workspace, folder) &&
        !std::filesystem::is_symlink(workspace.path(folder + kArchiveFolder), ec);
    return instrument;
}

SplitResult SplitAndArchive(const ArchiveInstrument& instrument, const SplitOptions& options,
                            CArchivePendingOperation& pending, Prompt& prompt) {
    SplitResult result;
    const std::string& name = options.archiveName;
    if (!IsArchiveName(name)) {
        prompt.message(kArchiveNameRefused, PromptIcon::Exclamation);
        return result;
    }
    // The date and the note become fields of one list line. A ";" in the date would shift the
    // fields after it, and a line break in either would split the line.
    if (options.dateTime.find(';') != std::string::npos || HasLineBreak(options.dateTime) ||
        HasLineBreak(options.note)) {
        prompt.message(kArchiveTextRefused, PromptIcon::Exclamation);
        return result;
    }
    const ArchiveList list = ReadArchiveList(instrument.archiveFolder);
    if (!list.readable || !instrument.ownFolders) {
        prompt.message(kArchiveListOpenError, PromptIcon::Stop);
        return result;
    }
    const ArchiveListLine* existing = list.find(name);
    if (options.addToExisting && !existing) {
        prompt.message(FormatText(kArchiveNotFound, name.c_str()), PromptIcon::Exclamation);
        return result;
    }
    if (!options.addToExisting && existing) {
        prompt.message(FormatText(kArchiveExists, name.c_str()), PromptIcon::Exclamation);
        return result;
    }

    const std::string dataFolder = ArchiveDataFolder(instrument.archiveFolder, name);
    std::error_code ec;
    // Also creates a missing Archive folder. A data folder that already exists is no error.
    std::filesystem::create_directories(dataFolder, ec);
    if (ec) {
        prompt.message(FormatText(kArchiveDataFolderError, ec.value()), PromptIcon::Stop);
        return result;
    }

    HistoryContent content;
    if (!ReadHistory(instrument.historyPath, options.storeType, content)) {
        prompt.message(kArchiveHistoryOpenError, PromptIcon::Stop);
        return result;
    }
    // Elements and history are sealed only when the location allows it and the history's current
    // seal checks out.
    const bool seal = IsSealableLocation(instrument.identity.location) &&
                      VerifySeal(instrument.historyPath).valid();

    // The period still in progress goes back into the history, unless the history is
    // closed: a download is always whole.
    const bool lastGoesBack = options.storeType != StoreType::DownloadDate && !options.closeMode &&
                              !content.elements.empty();
    // Example, by Days: a history spanning three days gives three elements and kept 2. The third
    // element is still written, so CompleteArchive can read its samples back.
    const int kept = static_cast<int>(content.elements.size()) - (lastGoesBack ? 1 : 0);

    // New elements are numbered after the ones the archive holds, and never over a file
    // already in its folder.
    const std::string indexPath = ElementIndexPath(instrument.archiveFolder, name);
    ElementIndex index;
    if (existing) {
        index = ReadElementIndex(indexPath);
        if (!index.readable && Exists(indexPath)) {
            prompt.message(FormatText(kArchiveElementError, indexPath.c_str()), PromptIcon::Stop);
            return result;
        }
    }
    std::vector<ElementIndexEntry> entries = index.elements();
    // Example: the list says 4 and the index lists 3, so base is 4. If name_5.arc already exists,
    // base becomes 5 and new files start at 6.
    int base = existing ? std::max(existing->elements, static_cast<int>(entries.size())) : 0;
    const int written = static_cast<int>(content.elements.size());
    // Each pass checks files base+1 to base+written. Any clash raises base by one and checks
    // again. With nothing written, the loop ends at once.
    for (bool clash = true; clash;) {
        clash = false;
        for (int i = 1; i <= written && !clash; ++i)
            clash = Exists(dataFolder + ElementFileName(name, base + i));
        if (clash)
            ++base;
    }

    for (int i = 0; i < written; ++i) {
        const std::string file = ElementFileName(name, base + i + 1);
        if (!WriteElement(dataFolder + file, instrument, content.commentBlock,
                          content.elements[static_cast<std::size_t>(i)], seal)) {
            prompt.message(FormatText(kArchiveElementError, file.c_str()), PromptIcon::Stop);
            return result;
        }
        // Only kept elements enter the index and the count. The last file, when it goes back, is
        // written but left out.
        if (i < kept)
            entries.push_back({file, content.elements[static_cast<std::size_t>(i)].firstTime});
    }

    pending.done = 0;
    pending.restored = options.closeMode ? 1 : 0;
    pending.lastElementCode = static_cast<int>(options.storeType);
    // base+written is the number of the last file written.
    pending.lastElementPath =
        lastGoesBack ? dataFolder + ElementFileName(name, base + written) : std::string();
    pending.newHistoryText = lastGoesBack ? content.elements.back().separator : std::string();

    std::string indexText;
    for (const auto& entry : entries)
        indexText +=
            FormatText(kElementIndexLineFormat, entry.file.c_str(), entry.firstTime.c_str());
    // An archive with no data element gets one "Empty Archive" line naming its first element file.
    if (entries.empty())
        indexText =
            FormatText(kElementIndexLineFormat, ElementFileName(name, 1).c_str(), kEmptyArchive);
    if (!WriteTextFileAtomically(indexPath, indexText)) {
        prompt.message(FormatText(kArchiveElementError, indexPath.c_str()), PromptIcon::Stop);
        // Resetting pending stops a later CompleteArchive from restoring from it. The element
        // files already written stay.
        pending = CArchivePendingOperation();
        return result;
    }

    std::string listText;
    for (const auto& line : list.lines) {
        const auto parsed = ParseArchiveListLine(line);
        // Only this archive's line is rebuilt, with its count raised by kept. Every other line is
        // copied raw.
        if (parsed && existing && parsed->name == name) {
            ArchiveListLine updated = *parsed;
            updated.elements += kept;
            listText += FormatArchiveListLine(updated);
        } else {
            listText += line + kLineEnd;
        }
    }
    if (!existing) {
        ArchiveListLine added;
        added.type = instrument.identity.model;
        added.serialNumber = instrument.identity.serialNumber;
        added.userCode = instrument.identity.userCode;
        added.name = name;
        added.dateTime = options.dateTime;
        added.storeCode = std::to_string(static_cast<int>(options.storeType));
        added.elements = kept;
        added.note = options.note;
        listText += FormatArchiveListLine(added);
    }
    if (!WriteTextFileAtomically(instrument.archiveFolder + kArchiveListFile, listText)) {
        prompt.message(kArchiveListCreateError, PromptIcon::Stop);
        pending = CArchivePendingOperation();
        return result;
    }

    result.elementsKept = kept;
    // The returned element holds only sample lines, so its line count is the number of samples
    // going back.
    result.samplesBack = lastGoesBack ? static_cast<int>(content.elements.back().lines.size()) : 0;
    result.sealed = seal;
    if (!CompleteArchive(instrument, pending, seal, prompt))
        return result;
    if (options.closeMode && !WriteTextFileAtomically(instrument.configPath, "")) {
        prompt.message(kArchiveConfigurationError, PromptIcon::Stop);
        return result;
    }
    result.done = true;
    return result;
}

bool CompleteArchive(const ArchiveInstrument& instrument, CArchivePendingOperation& pending,
                     bool seal, Prompt& prompt) {
    // The comment block stays with the history.
    std::vector<std::string> block;
    {
        TextFileReader reader;
        if (!reader.open(instrument.historyPath)) {
            prompt.message(kArchiveHistoryOpenError, PromptIcon::Stop);
            return false;
        }
        SampleWalker walker;
        std::string line;
        while (!walker.block.done() && reader.readLine(line))
            walker.role(line);
        block = std::move(walker.commentBlock);
    }

    SealedFileWriter file(instrument.historyPath);
    if (!file.open()) {
        prompt.message(kArchiveHistoryWriteError, PromptIcon::Stop);
        return false;
    }
    file.write(HistoryFileHead(instrument.identity));
    WriteCommentBlock(file, block);
    // code > 0 excludes DownloadDate. Close mode sets restored, so a closed history is rewritten
    // with only its head and comment block.
    const bool restore =
        pending.lastElementCode > 0 && !pending.restored && !pending.lastElementPath.empty();
    if (restore) {
        TextFileReader reader;
        if (!reader.open(pending.lastElementPath)) {
            prompt.message(kLastElementOpenError, PromptIcon::Stop);
            return false;
        }
        if (!pending.newHistoryText.empty())
            file.writeLine(pending.newHistoryText, true);
        SampleWalker walker;
        std::string line;
        // Only samples come back. The element's head, heading, comment block and seal lines are
        // left out, because the comment block was already written once above.
        while (reader.readLine(line))
            if (walker.role(line) == LineRole::Sample)
                file.writeLine(line, true);
        if (reader.failed()) {
            prompt.message(kLastElementOpenError, PromptIcon::Stop);
            return false;
        }
    }
    if (!file.commit(seal)) {
        prompt.message(kArchiveHistoryWriteError, PromptIcon::Stop);
        return false;
    }
    // The history already holds the samples, so a failure to delete the element file is only
    // shown, and the call still returns true.
    if (restore) {
        pending.restored = 1;
        if (std::remove(pending.lastElementPath.c_str()) != 0)
            prompt.message(FormatText(kLastElementDeleteError, errno), PromptIcon::Stop);
    }
    // Resetting pending and marking it restored makes a repeated call rewrite the history without
    // restoring anything.
    pending = CArchivePendingOperation();
    pending.restored = 1;
    prompt.message(kArchivingSuccessful, PromptIcon::Information);
    return true;
}

} // namespace qv7
