/*
 * Reads the archive list and the element index and builds the paths of an archive's folder, index
 * and element files. ReadArchiveList keeps each raw line beside the parsed archives, so a rewrite
 * can copy lines it cannot parse as they were. ParseArchiveListLine and FormatArchiveListLine are
 * the two directions of one list line.
 */
#include "storage/ArchiveList.h"

#include "common/Format.h"
#include "common/TextStream.h"
#include "common/TextTrim.h"
#include "common/Workspace.h"
#include "storage/InstrumentRegistry.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace qv7 {

namespace {

std::string_view WithoutLineEnd(std::string_view line) {
    // Strips any run of trailing CR and LF, so "x\r\n", "x\n" and "x" all give "x".
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    return line;
}

} // namespace

std::optional<ArchiveListLine> ParseArchiveListLine(std::string_view line) {
    line = WithoutLineEnd(line);
    // The first seven ";"-ended fields are cut off in order, and what is left becomes the note.
    // Example: "T;S;U;a1;d;2;3;x;y" gives elements 3 and note "x;y".
    std::string_view fields[kArchiveListSeparators];
    for (int i = 0; i < kArchiveListSeparators; ++i) {
        const auto semi = line.find(';');
        if (semi == std::string_view::npos)
            return std::nullopt;
        fields[i] = line.substr(0, semi);
        line.remove_prefix(semi + 1);
    }
    ArchiveListLine parsed;
    parsed.type = fields[0];
    parsed.serialNumber = fields[1];
    parsed.userCode = fields[2];
    parsed.name = fields[3];
    parsed.dateTime = fields[4];
    parsed.storeCode = fields[5];
    // atoi gives 0 for a field that is no number, so such a line is still accepted.
    parsed.elements = std::atoi(std::string(Trim(fields[6])).c_str());
    parsed.note = line;
    return parsed;
}

std::string FormatArchiveListLine(const ArchiveListLine& line) {
    return FormatText(kArchiveListLineFormat, line.type.c_str(), line.serialNumber.c_str(),
                      line.userCode.c_str(), line.name.c_str(), line.dateTime.c_str(),
                      line.storeCode.c_str(), line.elements, line.note.c_str());
}

std::string StoreTypeText(const ArchiveListLine& line) {
    const std::string code(Trim(line.storeCode));
    // Only a single-digit code is mapped: "4" gives "Months". Codes such as "7" or "12" come back
    // as the stored text, untrimmed.
    if (code.size() == 1 && code[0] >= '0' && code[0] <= '9')
        if (const auto type = StoreTypeOfCode(code[0] - '0'))
            return StoreTypeName(*type);
    return line.storeCode;
}

std::string ArchiveViewerRow(const ArchiveListLine& line) {
    return line.name + ";" + line.dateTime + ";" + StoreTypeText(line) + ";" +
           std::to_string(line.elements) + ";" + line.note;
}

const ArchiveListLine* ArchiveList::find(std::string_view name) const {
    for (const auto& archive : archives)
        if (archive.name == name)
            return &archive;
    return nullptr;
}

std::string ArchiveFolderPath(const Workspace& workspace, std::string_view serialNumber) {
    return workspace.path(InstrumentFolder(Trim(serialNumber)) + kArchiveFolder + "/");
}

ArchiveList ReadArchiveList(const std::string& archiveFolder) {
    ArchiveList list;
    TextFileReader reader;
    if (!reader.open(archiveFolder + kArchiveListFile)) {
        // A missing list is readable and empty. Any other open error marks the list unreadable and
        // keeps its errno.
        list.readable = reader.error() == ENOENT;
        list.error = list.readable ? 0 : reader.error();
        return list;
    }
    std::string line;
    while (reader.readLine(line)) {
        list.lines.emplace_back(WithoutLineEnd(line));
        if (auto parsed = ParseArchiveListLine(line))
            list.archives.push_back(std::move(*parsed));
    }
    // A read error partway through keeps the lines read so far but marks the list unreadable.
    list.readable = !reader.failed();
    list.error = reader.error();
    return list;
}

std::string DefaultArchiveName(const ArchiveList& list) {
    // The start counts each raw line holding "archive" anywhere, the note included. Example: two
    // such lines give "archive2". If that name is taken, the loop tries archive3, then archive4,
    // and so on.
    int number = 0;
    for (const auto& line : list.lines)
        if (line.find(kDefaultArchiveNameWord) != std::string::npos)
            ++number;
    std::string name = FormatText(kDefaultArchiveNameFormat, number);
    while (list.find(name))
        name = FormatText(kDefaultArchiveNameFormat, ++number);
    return name;
}

bool IsArchiveName(std::string_view name) {
    return IsPlainFileName(name) && Trim(name) == name && name.find(';') == std::string_view::npos;
}

std::string ArchiveDataFolder(const std::string& archiveFolder, std::string_view name) {
    return archiveFolder + std::string(name) + "/";
}

std::string ElementIndexPath(const std::string& archiveFolder, std::string_view name) {
    return ArchiveDataFolder(archiveFolder, name) + std::string(name) + kElementIndexExtension;
}

std::string ElementFileName(std::string_view name, int number) {
    return FormatText(kElementFileFormat, std::string(name).c_str(), number);
}

std::vector<ElementIndexEntry> ElementIndex::elements() const {
    // "Empty Archive" lines are the placeholder that SplitAndArchive writes for an archive without
    // data, so they are skipped.
    std::vector<ElementIndexEntry> kept;
    for (const auto& entry : entries)
        if (entry.firstTime != kEmptyArchive)
            kept.push_back(entry);
    return kept;
}

ElementIndex ReadElementIndex(const std::string& path) {
    ElementIndex index;
    TextFileReader reader;
    // An index that cannot be opened gives readable false and no entries. SplitAndArchive tells a
    // missing index from a broken one by whether the file exists.
    if (!reader.open(path))
        return index;
    std::string line;
    while (reader.readLine(line)) {
        const std::string_view text = WithoutLineEnd(line);
        const auto semi = text.find(';');
        if (semi == std::string_view::npos)
            continue;
        // The file name is kept as written and the time is trimmed. Text after a second ";" stays
        // in the time.
        index.entries.push_back(
            {std::string(text.substr(0, semi)), std::string(Trim(text.substr(semi + 1)))});
    }
    index.readable = !reader.failed();
    return index;
}

} // namespace qv7
