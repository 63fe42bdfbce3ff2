/*
 * Finds the dump files named in an instrument's memo whose samples never reached the history file.
 * The memo's names are read first, then the identifications of the history's separator lines, and
 * the memo is walked from its last name back. Each dump is read for the identification on its
 * first line and its sample lines, and the walk stops at the first dump the history already holds.
 * The dumps with samples met before that stop come back in memo order; if no stored dump was met,
 * only those written after the history file are kept.
 */
#include "storage/UnstoredDumps.h"

#include "common/TextStream.h"
#include "common/TextTrim.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

namespace qv7 {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSeparatorOpening = "#### ";
constexpr std::string_view kSeparatorClosing = " ####";
constexpr std::size_t kTimeStampLength = 19;

// A line counts as a sample only when it starts with a digit, so separator, header and blank lines
// are never counted.
bool IsSampleLine(std::string_view line) {
    return !line.empty() && std::isdigit(static_cast<unsigned char>(line.front()));
}

// The identifications of the dumps the history holds, from their separator lines.
std::set<std::string> StoredIdentifications(const std::string& historyPath) {
    std::set<std::string> stored;
    TextFileReader reader;
    if (!reader.open(historyPath))
        return stored;
    std::string line;
    while (reader.readLine(line)) {
        const std::string_view text = Trim(line);
        // The length check keeps "#### ####" (9 characters, opening and closing overlapping) from
        // being read as a separator.
        if (text.size() >= kSeparatorOpening.size() + kSeparatorClosing.size() &&
            text.starts_with(kSeparatorOpening) && text.ends_with(kSeparatorClosing))
            stored.emplace(
                Trim(text.substr(kSeparatorOpening.size(), text.size() - kSeparatorOpening.size() -
                                                               kSeparatorClosing.size())));
    }
    return stored;
}

struct DumpContents {
    bool readable = false;
    std::string identification;
    UnstoredDump dump;
};

DumpContents ReadDump(const fs::path& path) {
    DumpContents contents;
    TextFileReader reader;
    if (!reader.open(path.string()))
        return contents;
    std::string line;
    if (!reader.readLine(line))
        return contents;
    const auto hash = line.find('#');
    if (hash == std::string::npos)
        return contents; // not a dump file: nothing of it can be stored
    contents.identification = std::string(Trim(std::string_view(line).substr(hash + 1)));
    // A blank line counts only once a sample has been seen, and each later sample clears the flag
    // again, so only blanks after the last sample set endsWithLastPage.
    bool emptyAfterLastSample = false;
    while (reader.readLine(line)) {
        if (IsSampleLine(line)) {
            ++contents.dump.samples;
            contents.dump.lastSampleTime = line.substr(0, kTimeStampLength);
            emptyAfterLastSample = false;
        } else if (contents.dump.samples > 0 && Trim(line).empty()) {
            emptyAfterLastSample = true;
        }
    }
    // A reader failure leaves the dump unreadable, and FindUnstoredDumps then skips it whatever it
    // counted.
    contents.readable = !reader.failed();
    contents.dump.path = path.string();
    contents.dump.fileName = path.filename().string();
    contents.dump.endsWithLastPage = emptyAfterLastSample;
    return contents;
}

// The memo is a plain text file: a name that would lead out of the instrument's folder
// is not one of its dumps.
bool IsNameInFolder(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// False when either time cannot be read, so the filter drops such a dump.
bool WrittenAfter(const fs::path& file, const fs::path& other) {
    std::error_code ec1, ec2;
    const auto a = fs::last_write_time(file, ec1);
    const auto b = fs::last_write_time(other, ec2);
    return !ec1 && !ec2 && a > b;
}

} // namespace

std::vector<UnstoredDump> FindUnstoredDumps(const std::string& folder,
                                            const std::string& historyPath,
                                            const std::string& current) {
    std::vector<std::string> listed;
    {
        TextFileReader memo;
        if (!memo.open((fs::path(folder) / kRingDumpMemoFile).string()))
            return {};
        std::string line;
        while (memo.readLine(line))
            if (const std::string_view name = Trim(line); IsNameInFolder(name))
                listed.emplace_back(name);
    }
    const std::set<std::string> stored = StoredIdentifications(historyPath);

    // From the newest back to the last dump the history holds: only the dumps after it
    // can be missing from it.
    std::vector<UnstoredDump> found;
    std::set<std::string> seen;
    bool reachedStored = false;
    // The newest names stand at the end of the memo; a name listed twice is read only once, at its
    // latest place.
    for (auto name = listed.rbegin(); name != listed.rend(); ++name) {
        if (*name == current || !seen.insert(*name).second)
            continue;
        const fs::path path = fs::path(folder) / *name;
        std::error_code ec;
        // symlink_status does not follow a link, so a symbolic link is skipped like any other file
        // that is not regular.
        if (!fs::is_regular_file(fs::symlink_status(path, ec)))
            continue;
        DumpContents contents = ReadDump(path);
        if (!contents.readable)
            continue;
        // Every dump listed before this one is taken as stored as well and is not read.
        if (stored.count(contents.identification)) {
            reachedStored = true;
            break;
        }
        if (contents.dump.samples > 0)
            found.push_back(std::move(contents.dump));
    }
    // Reached only when the whole memo was walked without meeting a dump the history holds.
    if (!reachedStored)
        std::erase_if(
            found, [&](const UnstoredDump& dump) { return !WrittenAfter(dump.path, historyPath); });
    std::reverse(found.begin(), found.end());
    return found;
}

} // namespace qv7
