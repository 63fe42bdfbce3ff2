/*
 * Finds gaps between a history file's samples that are longer than twice the sampling interval,
 * and records each one as a text line in the summary. The interval text is first turned into
 * seconds. Each sample line's time stamp is then compared with the previous one. A long gap
 * becomes an event text that names the earlier stamp and splits the gap into days, hours, minutes
 * and seconds.
 */
#include "analysis/OverrunScan.h"

#include "analysis/DataFileLines.h"
#include "common/TextStream.h"

#include <cstdio>

namespace qv7 {

namespace {
constexpr char kEventFormat[] = "%s ; days:%lld,  hours:%02lld,  min:%02lld,  sec:%02lld";
} // namespace

// This reads the texts SamplingIntervalText writes. Example: "15 min" gives 900 and "01 hour"
// gives 3600. At most six digits are taken, and any other unit or form gives nullopt.
std::optional<std::int64_t> SamplingIntervalSeconds(std::string_view intervalText) {
    const auto blank = intervalText.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    std::int64_t number = 0;
    const std::string_view digits = intervalText.substr(0, blank);
    if (digits.empty() || digits.size() > 6)
        return std::nullopt;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    const std::string_view unit = intervalText.substr(blank + 1);
    if (unit == "sec")
        return number;
    if (unit == "min")
        return number * 60;
    if (unit == "hour")
        return number * 3600;
    return std::nullopt;
}

// Example: a gap of 93784 s prints days 1, hours 02, min 03 and sec 04 after the earlier stamp.
std::string OverrunEventText(std::string_view stampBefore, std::int64_t gapSeconds) {
    const std::string before = std::string(stampBefore) + " ";
    char text[160];
    std::snprintf(
        text, sizeof text, kEventFormat, before.c_str(), static_cast<long long>(gapSeconds / 86400),
        static_cast<long long>(gapSeconds % 86400 / 3600),
        static_cast<long long>(gapSeconds % 3600 / 60), static_cast<long long>(gapSeconds % 60));
    return text;
}

OverrunScanStatus ScanOverruns(const std::string& path, std::string_view intervalText,
                               COverrunSummary& events) {
    events.Clear();
    if (path.empty())
        return OverrunScanStatus::EmptyPath;
    TextFileReader reader;
    if (!reader.open(path))
        return OverrunScanStatus::Unreadable;
    const auto step = SamplingIntervalSeconds(intervalText);
    CommentBlockSkipper comments;
    std::string line;
    std::string previousStamp;
    std::int64_t previous = 0;
    int samples = 0;
    while (reader.readLine(line)) {
        if (comments.skip(line) || KindOfLine(line) != LineKind::Sample)
            continue;
        const std::int64_t time = *ParseTimeStamp(line);
        ++samples;
        // Gaps are checked only from the third sample on, so the gap between the first two samples
        // never counts. Without a parsed interval, no event is found.
        if (samples >= 3 && step) {
            const std::int64_t gap = time - previous;
            // The gap must be more than twice the step. Example: with a 60 s step, a gap of 121 s
            // counts and one of 120 s does not.
            if (gap > 2 * *step) {
                events.lines.push_back(OverrunEventText(previousStamp, gap));
                ++events.count;
            }
        }
        previous = time;
        previousStamp.assign(line, 0, kTimeStampLength);
    }
    // On a read failure the events found so far stay in events, but the status is Unreadable.
    if (reader.failed())
        return OverrunScanStatus::Unreadable;
    return events.count > 0 ? OverrunScanStatus::Found : OverrunScanStatus::None;
}

} // namespace qv7
