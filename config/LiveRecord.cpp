/*
 * Builds and writes the live record: a dump-file header, then one line per reply, kept under a
 * name for each COM port and copied to the file the user picks. CreateRecordFile truncates the
 * file and writes the header; AppendRecordLine reopens it for each line. RecordHasReadings finds
 * unsaved data as readings with no seal line after them. The file functions return 0 on success or
 * an errno value, EIO when the writer reports none.
 */
#include "config/LiveRecord.h"

#include "comm/CMLInstrument.h"
#include "common/AtomicFile.h"
#include "common/Codepage.h"
#include "common/Format.h"
#include "common/TextStream.h"
#include "common/TextTrim.h"
#include "common/Workspace.h"
#include "common/WorkspaceNames.h"
#include "config/LiveTexts.h"
#include "storage/DumpFileFormat.h"
#include "storage/Seal.h"

#include <cctype>
#include <cerrno>
#include <ctime>

namespace qv7 {

namespace {
constexpr char kPercent = '%';
constexpr std::size_t kTimeTextSize = 64;

std::string Trimmed(const std::string& text) {
    return std::string(Trim(text));
}
std::string Unit(char unit) {
    return std::string(1, unit);
}
} // namespace

std::string RecordFilePath(const Workspace& workspace, int comPort) {
    // Port 3 gives the recording temp name with "3" appended, inside the workspace.
    return workspace.path(std::string(names::kRecordingTemp) + std::to_string(comPort));
}

std::string RecordHeader(const RecordIdentity& id) {
    DumpFileIdentity dump{id.kind, id.model, id.serialNumber, id.userCode, id.location};
    std::string header = DumpFileHeader(dump);
    // After the dump header come the report line and a dash separator of kRecordSeparatorLength
    // characters, ended by kLineEnd.
    header += live_texts::kRecordReportLine;
    header += std::string(live_texts::kRecordSeparatorLength, '-');
    header += kLineEnd;
    return header;
}

std::string RecordLine(int kind, const std::string& time, const LiveReply& reply,
                       const std::vector<std::string>& readouts) {
    // Readouts are trimmed of blanks: " 21.5" with unit 'C' gives "21.5" and "C". at() throws when
    // readouts is shorter than the channels the format uses.
    const auto value = [&](std::size_t c) { return Trimmed(readouts.at(c)); };
    const auto& ch = reply.channels;
    if (kind == kKindKX410) {
        // The KX410 line takes the first channel's unit, a percent for humidity, and a degree sign
        // before the external channel's unit.
        const std::string external = std::string(1, kDegreeSign) + Unit(ch[2].unit);
        return FormatText(live_texts::kRecordLineThreeChannel, time.c_str(), value(0).c_str(),
                          Unit(ch[0].unit).c_str(), value(1).c_str(), kPercent, value(2).c_str(),
                          external.c_str());
    }
    if (kind == kKindKX430 || kind == kKindKX440)
        return FormatText(live_texts::kRecordLineTwoTemperatures, time.c_str(), value(0).c_str(),
                          Unit(ch[0].unit).c_str(), value(1).c_str(), Unit(ch[1].unit).c_str());
    return FormatText(live_texts::kRecordLineTwoChannel, time.c_str(), value(0).c_str(),
                      Unit(ch[0].unit).c_str(), value(1).c_str(), kPercent);
}

int CreateRecordFile(const std::string& path, const RecordIdentity& identity) {
    TextFileWriter writer;
    // Truncate mode drops what the record held, which is why enableStoring asks before it is
    // called.
    if (!writer.open(path, TextFileWriter::Mode::Truncate))
        return writer.error() ? writer.error() : EIO;
    writer.write(RecordHeader(identity));
    if (!writer.close())
        return writer.error() ? writer.error() : EIO;
    return 0;
}

int AppendRecordLine(const std::string& path, const std::string& line) {
    TextFileWriter writer;
    // The file is opened and closed for each line; a failure to open or close returns the writer's
    // error.
    if (!writer.open(path, TextFileWriter::Mode::Append))
        return writer.error() ? writer.error() : EIO;
    writer.write(line);
    if (!writer.close())
        return writer.error() ? writer.error() : EIO;
    return 0;
}

bool RecordHasReadings(const std::string& path) {
    TextFileReader reader;
    if (!reader.open(path))
        return false;
    bool readings = false;
    bool sealedAfter = false;
    std::string line;
    while (reader.readLine(line)) {
        // A seal line marks the readings before it as saved; a later reading makes the file
        // unsaved again. Reading, seal, reading gives true; reading, seal gives false.
        if (IsSealLine(line)) {
            sealedAfter = true;
        } else if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
            readings = true;
            sealedAfter = false;
        }
    }
    return readings && !sealedAfter;
}

bool EndsWithExtension(const std::string& path, const char* extension) {
    return std::string_view(path).ends_with(extension);
}

SaveResult SaveRecordFile(const std::string& recordPath, const std::string& target, bool seal) {
    // The target must end in "txt" or "dlg", or nothing is sealed or copied.
    if (!EndsWithExtension(target, "txt") && !EndsWithExtension(target, "dlg"))
        return {SaveOutcome::BadExtension, 0};
    // The record itself is sealed before it is copied, so the seal stays in it and
    // RecordHasReadings then finds no unsaved readings.
    if (seal && !SealFile(recordPath))
        return {SaveOutcome::Failed, errno ? errno : EIO};
    if (const int error = CopyFileIntoPlace(recordPath, target))
        return {SaveOutcome::Failed, error};
    return {SaveOutcome::Saved, 0};
}

std::string FormatPcTime(std::chrono::system_clock::time_point time, const char* format) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    // localtime_r gives the PC's local time; when the text does not fit in 64 bytes, strftime
    // returns 0 and the result is empty.
    localtime_r(&t, &local);
    char text[kTimeTextSize];
    const std::size_t n = std::strftime(text, sizeof text, format, &local);
    return std::string(text, n);
}

} // namespace qv7
