/*
 * Reads and writes named settings files of a logger setup block as key and value lines, and keeps
 * a list file of the saved file names in the workspace's custom-settings folder. One table, kKeys,
 * drives both directions: FormatCustomSettings writes every row in order, and
 * ApplyCustomSettingsLine maps a line back through the same member pointers onto the next block.
 * Loading fills copies of current and next and assigns them only when the whole file was read
 * without error; SettingsOutOfRange then checks only the fields that differ from current. Names
 * pass IsSafeSettingsName before any path is built from them, and saving or deleting touches the
 * settings file before the list.
 */
#include "config/CustomSettings.h"

#include "comm/SetupCodec.h"
#include "common/AppTexts.h"
#include "common/AtomicFile.h"
#include "common/Prompt.h"
#include "common/TextStream.h"
#include "common/TextTrim.h"
#include "common/Workspace.h"
#include "common/WorkspaceNames.h"
#include "config/SetupPageRules.h"

#include <cstdio>

namespace qv7 {

namespace {
namespace keys = custom_settings_keys;
namespace msg = custom_settings_texts;

enum class ValueType { Text, DateTime, Integer, Byte };

// Only the pointer that matches type is set; Integer and Byte rows share number.
struct KeyRow {
    const char* key;
    ValueType type;
    std::string SetupBlock::*text;
    SetupDateTime SetupBlock::*dateTime;
    int SetupBlock::*number;
};

// The helpers fill the pointer for their own type and leave the other two null, which
// SettingsOutOfRange relies on when it tests row.number.
constexpr KeyRow Text(const char* key, std::string SetupBlock::*f) {
    return {key, ValueType::Text, f, nullptr, nullptr};
}
constexpr KeyRow Date(const char* key, SetupDateTime SetupBlock::*f) {
    return {key, ValueType::DateTime, nullptr, f, nullptr};
}
constexpr KeyRow Int(const char* key, int SetupBlock::*f) {
    return {key, ValueType::Integer, nullptr, nullptr, f};
}
constexpr KeyRow Byte(const char* key, int SetupBlock::*f) {
    return {key, ValueType::Byte, nullptr, nullptr, f};
}

// The file's lines in the order they are written.
const KeyRow kKeys[] = {
    Text(keys::kUserCode, &SetupBlock::userCode),
    Date(keys::kInstrDateTime, &SetupBlock::instrDateTime),
    Date(keys::kStartRecDateTime, &SetupBlock::startRecDateTime),
    Date(keys::kStopRecDateTime, &SetupBlock::stopRecDateTime),
    Int(keys::kStartType, &SetupBlock::startType),
    Int(keys::kSampleTime, &SetupBlock::sampleTime),
    Byte(keys::kFlags, &SetupBlock::flags),
    Byte(keys::kFlagsExt, &SetupBlock::flagsExt),
    Byte(keys::kConfig, &SetupBlock::config),
    Int(keys::kHtAlarm, &SetupBlock::htAlarm),
    Int(keys::kLtAlarm, &SetupBlock::ltAlarm),
    Int(keys::kHt2Alarm, &SetupBlock::ht2Alarm),
    Int(keys::kLt2Alarm, &SetupBlock::lt2Alarm),
    Int(keys::kHrhAlarm, &SetupBlock::hrhAlarm),
    Int(keys::kLrhAlarm, &SetupBlock::lrhAlarm),
    Int(keys::kLockType, &SetupBlock::lockType),
    Int(keys::kDisplayType, &SetupBlock::displayType),
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads up to maxDigits digits into value; false when there is none.
bool TakeNumber(std::string_view& s, std::size_t maxDigits, int& value) {
    // Stops at the first non-digit or after maxDigits, so "12345" with 4 gives 1234 and leaves
    // "5"; at most 4 digits keeps value well inside int.
    std::size_t n = 0;
    value = 0;
    while (n < s.size() && n < maxDigits && IsDigit(s[n])) {
        value = value * 10 + (s[n] - '0');
        ++n;
    }
    // Only the digits read are consumed; when there are none, the view still starts at the
    // offending character.
    s.remove_prefix(n);
    return n > 0;
}

bool TakeChar(std::string_view& s, char c) {
    if (s.empty() || s.front() != c)
        return false;
    s.remove_prefix(1);
    return true;
}

std::string Directory(const Workspace& workspace) {
    return workspace.path(names::kCustomSettingsFolder);
}

std::string ListPath(const Workspace& workspace) {
    return Directory(workspace) + names::kConfigFileList;
}
} // namespace

std::string FormatSettingsDateTime(const SetupDateTime& t) {
    // An invalid time is printed as a default-constructed SetupDateTime, whatever its fields hold.
    const SetupDateTime shown = t.valid ? t : SetupDateTime{};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d %02d:%02d:%02d", shown.year, shown.month,
                  shown.day, shown.hour, shown.minute, shown.second);
    return buffer;
}

SetupDateTime ParseSettingsDateTime(std::string_view text) {
    std::string_view s = Trim(text);
    SetupDateTime t;
    // The date is required; the digit counts are maxima, so a one-digit month or day is accepted.
    if (!TakeNumber(s, 4, t.year) || !TakeChar(s, '/') || !TakeNumber(s, 2, t.month) ||
        !TakeChar(s, '/') || !TakeNumber(s, 2, t.day))
        return {};
    // A date alone is accepted and keeps the default time fields; otherwise hours and minutes are
    // required and seconds are optional.
    s = Trim(s);
    if (!s.empty()) {
        if (!TakeNumber(s, 2, t.hour) || !TakeChar(s, ':') || !TakeNumber(s, 2, t.minute))
            return {};
        // A colon after the minutes must be followed by seconds; a trailing colon alone fails.
        if (TakeChar(s, ':') && !TakeNumber(s, 2, t.second))
            return {};
        // Anything but blanks after the time makes the whole value invalid.
        if (!Trim(s).empty())
            return {};
    }
    // Any real calendar date, as the platform's parser took it; the logger's own range
    // is checked when the value is sent.
    const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before kDays is indexed; && stops at the first false term, so month 13
    // never reads past the table.
    const bool real = t.year >= 1 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
                      t.day <= kDays[t.month - 1] + (t.month == 2 && leap ? 1 : 0) &&
                      t.hour <= 23 && t.minute <= 59 && t.second <= 59;
    if (!real)
        return {};
    t.valid = true;
    return t;
}

// Each row becomes its key followed at once by the value and a newline; the keys carry their own
// '='.
std::string FormatCustomSettings(const SetupBlock& block) {
    std::string text;
    for (const KeyRow& row : kKeys) {
        text += row.key;
        switch (row.type) {
        case ValueType::Text:
            text += block.*row.text;
            break;
        case ValueType::DateTime:
            text += FormatSettingsDateTime(block.*row.dateTime);
            break;
        case ValueType::Integer:
            text += std::to_string(block.*row.number);
            break;
        case ValueType::Byte:
            // Byte fields keep only their low 8 bits, so 300 is written as 44.
            text += std::to_string(block.*row.number & 0xFF);
            break;
        }
        text += '\n';
    }
    return text;
}

bool ApplyCustomSettingsLine(std::string_view line, SetupBlock& current, SetupBlock& next) {
    // Only leading spaces and tabs are dropped before the key comparison; the value is trimmed on
    // its own.
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    // The first row that matches wins, in table order.
    for (const KeyRow& row : kKeys) {
        const std::string_view key = row.key;
        // The key must begin the line (blanks aside): a user code may itself hold a text
        // such as "FLAGS=", and must not be taken for that key.
        if (line.substr(0, key.size()) != key)
            continue;
        const std::string_view value = Trim(line.substr(key.size()));
        switch (row.type) {
        case ValueType::Text:
            next.*row.text = std::string(value);
            break;
        case ValueType::DateTime:
            next.*row.dateTime = ParseSettingsDateTime(value);
            // The instrument date is copied into current as well, so it never differs from current
            // and is not reported by SettingsOutOfRange.
            if (row.dateTime == &SetupBlock::instrDateTime)
                current.instrDateTime = next.instrDateTime;
            break;
        case ValueType::Integer:
            next.*row.number = LeadingInteger(value);
            break;
        case ValueType::Byte:
            next.*row.number = LeadingInteger(value) & 0xFF;
            break;
        }
        // True means the line was taken; an unknown line returns false and changes neither block.
        return true;
    }
    return false;
}

// Only fields whose new value differs from current are checked, so a value the instrument already
// holds is never reported.
std::vector<SettingOutOfRange> SettingsOutOfRange(const SetupBlock& current, const SetupBlock& next,
                                                  int kind) {
    std::vector<SettingOutOfRange> out;
    const auto keyName = [](const char* key) {
        std::string name(key);
        // Every key ends with '=', so "FLAGS=" is shown as "FLAGS".
        name.pop_back(); // the "="
        return name;
    };
    const auto range = [](int low, int high) {
        return std::to_string(low) + " to " + std::to_string(high);
    };
    const auto checkNumber = [&](const char* key, int SetupBlock::*field, int low, int high) {
        if (next.*field != current.*field && (next.*field < low || next.*field > high))
            out.push_back({keyName(key), std::to_string(next.*field), range(low, high)});
    };

    // A user code longer than kUserCodeLength is reported with its full text as the value.
    if (next.userCode != current.userCode &&
        next.userCode.size() > static_cast<std::size_t>(kUserCodeLength))
        out.push_back({keyName(keys::kUserCode), next.userCode,
                       "at most " + std::to_string(kUserCodeLength) + " characters"});
    const std::pair<const char*, SetupDateTime SetupBlock::*> dates[] = {
        {keys::kInstrDateTime, &SetupBlock::instrDateTime},
        {keys::kStartRecDateTime, &SetupBlock::startRecDateTime},
        {keys::kStopRecDateTime, &SetupBlock::stopRecDateTime},
    };
    for (const auto& [key, field] : dates) {
        const SetupDateTime& t = next.*field;
        // A date that did not parse is skipped here, so unreadable text is never reported as out
        // of range.
        if (t.valid && !(t == current.*field) && !IsRealDateTime(t))
            out.push_back({keyName(key), FormatSettingsDateTime(t), "a date from 2000 to 2255"});
    }
    checkNumber(keys::kStartType, &SetupBlock::startType, 0, kStartTypeCount - 1);
    checkNumber(keys::kSampleTime, &SetupBlock::sampleTime, 0, kIntervalCount - 1);
    // Each row is matched against the thresholds this kind writes; rows with a null number
    // pointer, text and dates, never match, so each written threshold listed in kKeys is checked
    // once against the tenths range.
    for (const KeyRow& row : kKeys) {
        for (const ThresholdRegister& t : ThresholdRegistersWritten(kind))
            if (row.number && row.number == t.field)
                checkNumber(row.key, t.field, kThresholdMinTenths, kThresholdMaxTenths);
    }
    checkNumber(keys::kLockType, &SetupBlock::lockType, 0, kLockTypeCount - 1);
    // The display type is checked only for kinds that write it.
    if (WritesDisplayType(kind))
        checkNumber(keys::kDisplayType, &SetupBlock::displayType, 0, kDisplayTypeCount - 1);
    return out;
}

// Refuses empty or overlong names, a leading dot, any "..", both path separators and control
// characters; every caller below that builds a path from a name calls this first.
bool IsSafeSettingsName(std::string_view name) {
    if (name.empty() || name.size() > kMaxSettingsNameLength || name.front() == '.' ||
        name.find("..") != std::string_view::npos)
        return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

// Returns the message to show, or null when the name may be used; the comparison with listed names
// is exact and case-sensitive.
const char* CheckNewSettingsName(std::string_view name, const std::vector<std::string>& listed) {
    if (!IsSafeSettingsName(name))
        return msg::kInvalidName;
    for (const std::string& entry : listed) {
        if (entry == name)
            return msg::kNameAlreadyPresent;
    }
    return nullptr;
}

std::string SettingsFileName(std::string_view name) {
    std::string file(name);
    // The extension is added unless it appears anywhere in the name, so a name that already ends
    // with it is not doubled.
    if (file.find(kSettingsExtension) == std::string::npos)
        file += kSettingsExtension;
    return file;
}

// Each list line gives the text before its first dot; lines without a dot are dropped, and a last
// line without a newline still counts.
std::vector<std::string> SettingsNamesOfList(std::string_view listText) {
    std::vector<std::string> names;
    while (!listText.empty()) {
        const auto nl = listText.find('\n');
        const std::string_view line = listText.substr(0, nl);
        const auto dot = line.find('.');
        if (dot != std::string_view::npos)
            names.emplace_back(line.substr(0, dot));
        if (nl == std::string_view::npos)
            break;
        listText.remove_prefix(nl + 1);
    }
    return names;
}

std::vector<std::string> ReadSettingsList(const Workspace& workspace, Prompt& prompt) {
    std::string text;
    // An unreadable list is reported and yields no names rather than failing the caller.
    if (!ReadTextFile(ListPath(workspace), text)) {
        prompt.message(msg::kListOpenError, PromptIcon::Exclamation);
        return {};
    }
    return SettingsNamesOfList(text);
}

SaveResult SaveCustomSettings(const Workspace& workspace, const std::string& name,
                              const SetupBlock& next) {
    SaveResult result;
    if (!IsSafeSettingsName(name)) {
        result.status = SaveStatus::InvalidName;
        result.message = msg::kInvalidName;
        return result;
    }
    result.fileName = SettingsFileName(name);
    // The settings file is written whole before the list is touched, so a failed write adds no
    // list line.
    if (!WriteTextFileAtomically(Directory(workspace) + result.fileName,
                                 FormatCustomSettings(next))) {
        result.status = SaveStatus::FileNotCreated;
        result.message = msg::kFileCreateError;
        return result;
    }
    // The list is the program's own file in the workspace: a link planted in its place is
    // not followed out of it.
    TextFileWriter list;
    // The settings file stays saved even when the list is not updated; fileName stays set and the
    // status becomes NotListed.
    if (list.open(ListPath(workspace), TextFileWriter::Mode::AppendOwn))
        list.write(result.fileName + "\n");
    if (!list.close(/*sync=*/true)) {
        result.status = SaveStatus::NotListed;
        result.message = msg::kListOpenError;
    }
    return result;
}

bool LoadCustomSettings(const Workspace& workspace, const std::string& name, SetupBlock& current,
                        SetupBlock& next, Prompt& prompt) {
    if (!IsSafeSettingsName(name)) {
        prompt.message(msg::kInvalidName, PromptIcon::Exclamation);
        return false;
    }
    // The extension is always appended here, unlike SettingsFileName, so name is given without it.
    return LoadCustomSettings(TextSource(Directory(workspace) + name + kSettingsExtension), current,
                              next, prompt);
}

bool LoadCustomSettings(const TextSource& source, SetupBlock& current, SetupBlock& next,
                        Prompt& prompt) {
    // Line by line, so that a file that is no settings file at all (a huge one, one
    // without line breaks) costs no more memory than a line.
    TextFileReader file;
    // Working copies: a file that fails partway leaves the caller's blocks unchanged.
    SetupBlock loadedCurrent = current;
    SetupBlock loadedNext = next;
    bool ok = file.open(source);
    std::string line;
    // Unknown lines are ignored, so any readable text file loads without error.
    while (ok && file.readLine(line))
        ApplyCustomSettingsLine(line, loadedCurrent, loadedNext);
    if (!ok || file.failed()) {
        prompt.message(msg::kFileOpenError, PromptIcon::Exclamation);
        return false;
    }
    current = std::move(loadedCurrent);
    next = std::move(loadedNext);
    return true;
}

DeleteResult DeleteCustomSettings(const Workspace& workspace, const std::string& name,
                                  Prompt& prompt) {
    if (!IsSafeSettingsName(name)) {
        prompt.message(msg::kInvalidName, PromptIcon::Exclamation);
        return DeleteResult::InvalidName;
    }
    // The buffer is the format's size plus the longest allowed name, a length IsSafeSettingsName
    // has just enforced.
    char question[sizeof msg::kConfirmDelete + kMaxSettingsNameLength];
    std::snprintf(question, sizeof question, msg::kConfirmDelete, name.c_str());
    if (!prompt.askYesNo(question, texts::kProductName, PromptIcon::Question))
        return DeleteResult::Declined;

    const std::string fileName = name + kSettingsExtension;
    // A file already gone is what the user asked for; its list line still goes.
    std::remove((Directory(workspace) + fileName).c_str());

    // The list is never deleted first: its new text goes aside and replaces it only
    // once complete, so a failure leaves every saved name listed.
    TextFileReader list;
    // The old list is read while the new one is written aside; commit replaces the list only after
    // that.
    AtomicTextFile rewritten(ListPath(workspace));
    bool ok = list.open(ListPath(workspace)) && rewritten.open();
    if (ok) {
        std::string line;
        while (list.readLine(line)) {
            std::string_view entry = line;
            // Trailing blanks and line ends are ignored in the comparison, while kept lines are
            // copied exactly as read.
            while (!entry.empty() && IsBlankOrLineEnd(entry.back()))
                entry.remove_suffix(1);
            if (entry == fileName)
                continue;
            rewritten.write(line);
            // A newline is written only where the old line had one, so a last line without one
            // stays that way.
            if (list.lineHadNewline())
                rewritten.write("\n");
        }
        ok = !list.failed();
        list.close();
        // commit runs only when the read succeeded; otherwise the old list stays in place.
        ok = ok && rewritten.commit();
    }
    if (!ok) {
        prompt.message(msg::kDeleteListError, PromptIcon::None);
        return DeleteResult::ListNotUpdated;
    }
    return DeleteResult::Deleted;
}

} // namespace qv7
