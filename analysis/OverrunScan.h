#pragma once
// Gaps in the recorded time of a ring-memory logger's history: pages overwritten before
// they were dumped leave a jump in the sample times. A gap longer than twice the sampling
// interval is an overrun event.

#include "storage/SampleRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv7 {

enum class OverrunScanStatus {
    Found,      // at least one event
    None,       // no event
    EmptyPath,  // no file open
    Unreadable, // the file cannot be opened or read
};

// The seconds of a sampling interval text ("05 min"); nullopt for a unit other than
// "sec", "min" and "hour", whose step is then not known.
std::optional<std::int64_t> SamplingIntervalSeconds(std::string_view intervalText);

// The text of an event: the time of the sample before the gap, with a trailing blank,
// " ; " and the gap as "days:%d,  hours:%02d,  min:%02d,  sec:%02d".
std::string OverrunEventText(std::string_view stampBefore, std::int64_t gapSeconds);

// Scans the sample lines of path and adds one line per gap to events (which is cleared
// first). The gap between the first two samples is never an event: it is where the
// interval is taken from. Without a known interval no gap counts.
OverrunScanStatus ScanOverruns(const std::string& path, std::string_view intervalText,
                               COverrunSummary& events);

} // namespace qv7
