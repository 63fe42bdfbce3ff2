/*
 * Keeps the workspace's registry of ring-memory instruments, one line per instrument. Each line is
 * parsed as type, serial number, user code and location joined by '#', and history file name,
 * split at the first three ';'. Reads drop any entry whose serial number or history name could
 * leave its folder. Writes go through WriteTextFileAtomically, and the caller's rows change only
 * after the write succeeds. RegisterInstrument checks every field, refuses duplicates, and creates
 * the folders, history and configuration files before it appends the line. A missing registry file
 * means nothing is registered, not an error.
 */
#include "storage/InstrumentRegistry.h"

#include "common/AtomicFile.h"
#include "common/Format.h"
#include "common/Prompt.h"
#include "common/TextStream.h"
#include "common/TextTrim.h"
#include "common/Workspace.h"
#include "common/WorkspaceNames.h"
#include "storage/CommentBlock.h"
#include "storage/DataFile.h"
#include "storage/HistoryFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace qv7 {

namespace {
// Returns the first matching line whose names stay in the instrument's folder. A matching line
// that fails this is shown, and the search goes on.
std::optional<RegistryEntry> FindBySerial(const Workspace& workspace, std::string_view serialNumber,
                                          Prompt& prompt, bool& readable) {
    TextFileReader registry;
    readable = registry.open(workspace.path(names::kInstrumentRegistry));
    if (!readable) {
        // A workspace where nothing has been registered yet has no registry: that is no
        // error, the instrument is simply not registered.
        if (registry.error() != ENOENT)
            prompt.message(kRegistryOpenError, PromptIcon::Stop);
        return std::nullopt;
    }
    std::string line;
    while (registry.readLine(line)) {
        auto entry = ParseRegistryLine(line);
        // The serial number is compared as parsed, untrimmed, so blanks around it prevent a match.
        if (!entry || entry->serialNumber != serialNumber)
            continue;
        if (StaysInItsFolder(*entry))
            return entry;
        prompt.message(kRegistryLineNotRecognized, PromptIcon::Exclamation);
    }
    // A read failure part way sets readable false even after lines were read.
    if (registry.failed()) {
        readable = false;
        prompt.message(kRegistryOpenError, PromptIcon::Stop);
    }
    return std::nullopt;
}
} // namespace

// Needs at least three ';'. All text after the third, further ';' included, is the history name,
// with trailing CR and LF removed. Example: "T1;12345678;AB#Lab;h" gives type T1, serial 12345678,
// user code AB, location Lab and file h. Without '#' the whole third field is the user code and
// the location stays empty.
std::optional<RegistryEntry> ParseRegistryLine(std::string_view line) {
    std::size_t cut[3];
    std::size_t from = 0;
    for (auto& c : cut) {
        c = line.find(';', from);
        if (c == std::string_view::npos)
            return std::nullopt;
        from = c + 1;
    }
    RegistryEntry e;
    e.type = std::string(line.substr(0, cut[0]));
    e.serialNumber = std::string(line.substr(cut[0] + 1, cut[1] - cut[0] - 1));
    const std::string_view third = line.substr(cut[1] + 1, cut[2] - cut[1] - 1);
    const auto hash = third.find('#');
    e.userCode = std::string(third.substr(0, hash));
    if (hash != std::string_view::npos)
        e.location = std::string(third.substr(hash + 1));
    std::string_view rest = line.substr(cut[2] + 1);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n'))
        rest.remove_suffix(1);
    e.historyFile = std::string(rest);
    return e;
}

std::string RegisteredFileName(const Workspace& workspace, std::string_view serialNumber,
                               Prompt& prompt) {
    bool readable = false;
    const auto entry = FindBySerial(workspace, serialNumber, prompt, readable);
    // An unregistered serial and an unreadable registry both give kNotRegistered; readable is not
    // looked at.
    return entry ? std::string(Trim(entry->historyFile)) : kNotRegistered;
}

std::string RegisteredLocation(const Workspace& workspace, std::string_view serialNumber,
                               Prompt& prompt) {
    bool readable = false;
    const auto entry = FindBySerial(workspace, serialNumber, prompt, readable);
    return entry ? std::string(Trim(entry->location)) : kNotRegistered;
}

namespace {

// Trims the name and adds the extension only when it is missing, so applying it twice changes
// nothing.
std::string WithExtension(std::string_view name) {
    std::string n(Trim(name));
    if (!n.ends_with(kHistoryFileExtension))
        n += kHistoryFileExtension;
    return n;
}

// Creates a folder; one that already exists is fine, but only a real folder: a link
// planted under the instrument's name would carry its files out of the workspace.
bool MakeFolder(const std::string& path) {
    // The mode is narrowed by the process umask.
    if (::mkdir(path.c_str(), 0777) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    // With its trailing "/" the name would be followed through a link.
    std::string name = path;
    // At least one character is kept, so "/" stays "/".
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    struct stat st {};
    // lstat does not follow a final link, so a link standing in for the folder is refused.
    return ::lstat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    // An error while checking counts as not existing.
    return std::filesystem::exists(path, ec);
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

RegistryContents ReadRegistry(const Workspace& workspace, Prompt& prompt) {
    return ReadRegistry(TextSource(workspace.path(names::kInstrumentRegistry)), prompt);
}

RegistryContents ReadRegistry(const TextSource& source, Prompt& prompt) {
    RegistryContents contents;
    TextFileReader registry;
    if (!registry.open(source)) {
        // As for the look-ups: nothing registered yet is an empty list.
        contents.readable = registry.error() == ENOENT;
        if (!contents.readable)
            prompt.message(kRegistryOpenError, PromptIcon::Stop);
        return contents;
    }
    std::string line;
    while (registry.readLine(line)) {
        // Blank lines are skipped and not counted as unrecognized.
        if (Trim(line).empty())
            continue;
        auto entry = ParseRegistryLine(line);
        if (entry && StaysInItsFolder(*entry)) {
            contents.rows.push_back(std::move(*entry));
        } else {
            ++contents.unrecognizedLines;
            prompt.message(kRegistryLineNotRecognized, PromptIcon::Exclamation);
        }
    }
    // A read failure part way drops the rows read so far and leaves readable false, so callers
    // never act on a partial list.
    if (registry.failed()) {
        prompt.message(kRegistryOpenError, PromptIcon::Stop);
        contents.rows.clear();
        return contents;
    }
    contents.readable = true;
    return contents;
}

std::string FormatRegistryLine(const RegistryEntry& e) {
    // The history name always gets its extension in the written line.
    const std::string file = WithExtension(e.historyFile);
    // Measures the line first, then formats into a buffer one byte longer for the NUL, which
    // resize removes.
    const int size =
        std::snprintf(nullptr, 0, kRegistryLineFormat, e.type.c_str(), e.serialNumber.c_str(),
                      e.userCode.c_str(), e.location.c_str(), file.c_str());
    std::string line(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(line.data(), line.size(), kRegistryLineFormat, e.type.c_str(),
                  e.serialNumber.c_str(), e.userCode.c_str(), e.location.c_str(), file.c_str());
    line.resize(static_cast<std::size_t>(size));
    return line;
}

bool WriteRegistry(const Workspace& workspace, const std::vector<RegistryEntry>& rows,
                   Prompt& prompt) {
    std::string text;
    for (const auto& row : rows)
        text += FormatRegistryLine(row);
    // The file is rebuilt from rows alone, so it ends up holding exactly these entries.
    if (WriteTextFileAtomically(workspace.path(names::kInstrumentRegistry), text))
        return true;
    prompt.message(kRegistryOpenError, PromptIcon::Stop);
    return false;
}

bool IsValidSerialNumber(std::string_view serialNumber) {
    // Exactly eight ASCII digits, for example "01234567"; blanks are not trimmed first.
    if (serialNumber.size() != 8)
        return false;
    for (char c : serialNumber)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool IsStorableLocation(std::string_view location) {
    // ';' and '#' would split the registry line and line breaks would end it; '*' and the comment
    // block marker are refused as well.
    return location.find_first_of(";#*\r\n") == std::string_view::npos &&
           location.find(kCommentBlockMarker) == std::string_view::npos;
}

bool IsPlainFileName(std::string_view name) {
    name = Trim(name);
    if (name.empty() || name == "." || name == "..")
        return false;
    // Slashes of either kind would reach another folder. Control characters and DEL are refused
    // too, while bytes above 127 pass.
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool StaysInItsFolder(const RegistryEntry& entry) {
    return IsPlainFileName(entry.serialNumber) && IsPlainFileName(WithExtension(entry.historyFile));
}

std::string DefaultHistoryName(std::string_view serialNumber) {
    if (serialNumber.empty())
        return {};
    const std::string serial(serialNumber);
    char name[64];
    // A name that does not fit 63 characters is cut by snprintf.
    std::snprintf(name, sizeof name, kDefaultHistoryNameFormat, serial.c_str());
    return name;
}

std::string InstrumentFolder(std::string_view serialNumber) {
    // The serial is used as given, with a trailing '/' so a file name can be appended.
    return std::string(names::kContMemoryFolder) + std::string(serialNumber) + "/";
}

std::string HistoryFilePath(const Workspace& workspace, const RegistryEntry& entry) {
    return workspace.path(InstrumentFolder(Trim(entry.serialNumber)) +
                          WithExtension(entry.historyFile));
}

std::optional<RegistryEntry> RegisterInstrument(const Workspace& workspace, RegistryEntry entry,
                                                Prompt& prompt) {
    // The checks run in order and stop at the first refusal. Nothing is created until the registry
    // has been read and found free of duplicates.
    if (!IsValidSerialNumber(entry.serialNumber)) {
        prompt.message(kIncorrectSerialNumber, PromptIcon::Stop);
        return std::nullopt;
    }
    if (!IsStorableLocation(entry.location)) {
        prompt.message(kLocationRefused, PromptIcon::Exclamation);
        return std::nullopt;
    }
    for (const std::string* field : {&entry.type, &entry.userCode})
        if (field->find_first_of(";#") != std::string::npos || HasLineBreak(*field)) {
            prompt.message(kIdentityRefused, PromptIcon::Exclamation);
            return std::nullopt;
        }
    // A blank location is accepted only when the user answers No; Yes abandons the registration.
    if (Trim(entry.location).empty() &&
        prompt.askYesNo(kEmptyLocationQuestion, "Quorvana7", PromptIcon::Exclamation))
        return std::nullopt;
    // A blank history name is refused without a message.
    if (Trim(entry.historyFile).empty())
        return std::nullopt;
    if (!IsPlainFileName(WithExtension(entry.historyFile))) {
        prompt.message(kHistoryNameRefused, PromptIcon::Exclamation);
        return std::nullopt;
    }

    const RegistryContents current = ReadRegistry(workspace, prompt);
    if (!current.readable)
        return std::nullopt;
    const std::string file = WithExtension(entry.historyFile);
    // A duplicate is the same serial, the stored one trimmed first, or the same history name once
    // both carry the extension.
    for (const auto& row : current.rows)
        if (Trim(row.serialNumber) == entry.serialNumber ||
            WithExtension(row.historyFile) == file) {
            prompt.message(kAlreadyRegistered, PromptIcon::Exclamation);
            return std::nullopt;
        }
    // Stored with its extension, so the returned entry carries it too.
    entry.historyFile = file;

    const std::string& serial = entry.serialNumber;
    // Each step stops at the first failure without undoing the steps before it. A retry finds what
    // was made: MakeFolder accepts an existing folder, and the Exists checks skip existing files.
    if (!MakeFolder(workspace.path(std::string(names::kNormalMemoryFolder) + serial))) {
        prompt.message(kNormalFolderError, PromptIcon::Stop);
        return std::nullopt;
    }
    const std::string folder = workspace.path(InstrumentFolder(serial));
    if (!MakeFolder(folder)) {
        prompt.message(kContFolderError, PromptIcon::Stop);
        return std::nullopt;
    }
    const std::string history = folder + file;
    // An existing history is kept untouched. A new one is sealed only when IsSealableLocation
    // accepts the location.
    if (!Exists(history) &&
        !CreateHistoryFile(history,
                           {entry.type, entry.serialNumber, entry.userCode, entry.location},
                           IsSealableLocation(entry.location))) {
        prompt.message(kHistoryCreateError, PromptIcon::Stop);
        return std::nullopt;
    }
    const std::string config = folder + ConfigurationFileName(serial);
    // The configuration file starts empty, which ConfigurationDiffers reads as holding no values.
    if (!Exists(config) && !WriteTextFileAtomically(config, "")) {
        prompt.message(kConfigurationCreateError, PromptIcon::Stop);
        return std::nullopt;
    }
    if (!MakeFolder(folder + kArchiveFolder)) {
        prompt.message(kArchiveFolderError, PromptIcon::Stop);
        return std::nullopt;
    }

    // The line goes last, on top of the registry as it is on disk, so that no line that
    // could not be read is lost.
    std::string text;
    const std::string registry = workspace.path(names::kInstrumentRegistry);
    // The registry is read again as raw text; a missing file leaves text empty.
    if (Exists(registry) && !ReadTextFile(registry, text)) {
        prompt.message(kRegistryOpenError, PromptIcon::Stop);
        return std::nullopt;
    }
    // A last line without a line feed gets one, so the new line does not run into it.
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    text += FormatRegistryLine(entry);
    if (!WriteTextFileAtomically(registry, text)) {
        prompt.message(kRegistryOpenError, PromptIcon::Stop);
        return std::nullopt;
    }
    return entry;
}

// Removes the history file, then rewrites the registry without the row. The folders and
// configuration file stay, and rows changes only when the write succeeds.
bool DeleteInstrument(const Workspace& workspace, std::vector<RegistryEntry>& rows,
                      std::size_t index, Prompt& prompt) {
    if (index >= rows.size())
        return false;
    const RegistryEntry& row = rows[index];
    if (Trim(row.serialNumber).empty() || Trim(row.historyFile).empty())
        return false;
    const std::string serial(Trim(row.serialNumber)), file(Trim(row.historyFile));
    const std::string question = FormatText(kConfirmDeleteFormat, serial.c_str(), file.c_str());
    if (!prompt.askYesNo(question, "Quorvana7", PromptIcon::Question))
        return false;
    // errno is taken right after remove, before another call can change it.
    const int error = std::remove(HistoryFilePath(workspace, row).c_str()) == 0 ? 0 : errno;
    // A history file that is already gone leaves nothing to delete.
    if (error != 0 && error != ENOENT && error != ENOTDIR) {
        char text[128];
        std::snprintf(text, sizeof text, kDeleteHistoryErrorFormat, error);
        prompt.message(text, PromptIcon::Stop);
        return false;
    }
    std::vector<RegistryEntry> remaining = rows;
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(index));
    if (!WriteRegistry(workspace, remaining, prompt))
        return false;
    rows = std::move(remaining);
    return true;
}

// Only the registry line changes; a history file keeps the location in its header line.
bool ChangeLocation(const Workspace& workspace, std::vector<RegistryEntry>& rows, std::size_t index,
                    std::string_view location, Prompt& prompt) {
    if (index >= rows.size())
        return false;
    if (!IsStorableLocation(location)) {
        prompt.message(kLocationRefused, PromptIcon::Exclamation);
        return false;
    }
    // A copy is changed and written, so rows stays as it was when the write fails.
    std::vector<RegistryEntry> changed = rows;
    changed[index].location = std::string(location);
    if (!WriteRegistry(workspace, changed, prompt))
        return false;
    rows = std::move(changed);
    return true;
}

} // namespace qv7
