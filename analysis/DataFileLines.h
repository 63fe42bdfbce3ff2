#pragma once
// How the lines of a data, history or archive file are told apart when they are read
// back: sample lines, report markers, the separators of the downloads of a history file,
// the comment block and the seal line. The files are written by the program, but they
// are plain text a user can open in an editor, cut or damage; a reader here takes only
// what it can recognise.

#include "common/TextStream.h"
#include "storage/CommentBlock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv7 {

// "%Y/%m/%d %H:%M:%S" at the start of every sample line.
inline constexpr std::size_t kTimeStampLength = 19;
inline constexpr std::size_t kDateLength = 10;
inline constexpr std::size_t kTimeOffset = 11;
inline constexpr std::size_t kTimeLength = 8;

inline constexpr char kReportMarkerPrefix[] = "Report";
inline constexpr char kDownloadSeparatorPrefix[] = "####";

// Seconds since 1970/01/01 00:00:00 of the time stamp at the start of text. The logger's
// clock knows no time zone, so the stamp is counted as it reads. nullopt when the first
// 19 characters are not a date and time that exist.
std::optional<std::int64_t> ParseTimeStamp(std::string_view text);

enum class LineKind {
    Other,
    Sample,
    // Begins like a sample (with a digit) but carries no whole time stamp and field
    // separator: a line cut by a damaged or truncated file.
    DamagedSample,
};

// A sample line is the time stamp, ";" and the channel fields.
LineKind KindOfLine(std::string_view line);

// The number of a report marker line "Report%d" (trailing blanks and CR allowed);
// nullopt for any other line, also for a line that only mentions a report.
std::optional<int> ReportMarkerNumber(std::string_view line);

// "#### %s ####": the start of a download appended to a history file.
bool IsDownloadSeparator(std::string_view line);

// The comment block stands above the samples among the first ten lines, between its own
// opening and closing lines; nothing inside it is data, whatever it looks like.
class CommentBlockSkipper {
  public:
    // Whether line (the next line of the file) belongs to the comment block.
    bool skip(std::string_view line);

  private:
    CommentBlockTracker block_;
};

// Passes each line of reader that is not in the comment block to visit(line, kind) until
// visit returns false. A sample line that ends the file without its line end was cut
// while being written or copied (its last field may be a part of a reading) and comes as
// DamagedSample. The line is valid only during the call. False when the file could not
// be read to its end. A template, so that the call per line of a large file is inlined.
template <typename Visit> bool ForEachDataLine(TextFileReader& reader, Visit&& visit) {
    CommentBlockSkipper comments;
    std::string_view line;
    while (reader.readLine(line)) {
        if (comments.skip(line))
            continue;
        LineKind kind = KindOfLine(line);
        if (kind == LineKind::Sample && !reader.lineHadNewline())
            kind = LineKind::DamagedSample;
        if (!visit(line, kind))
            break;
    }
    return !reader.failed();
}

// The channel fields after the time stamp of a sample line, trailing blanks and CR
// removed; a field the line lacks is empty. Returns how many fields the line has.
int SplitChannelFields(std::string_view sampleLine, std::string_view fields[], int count);

// Text without the blanks, tabs and line ends at its end (a line written with "\r\n"
// through a text-mode stream reads back with one CR left over).
std::string_view TrimRight(std::string_view text);

} // namespace qv7
