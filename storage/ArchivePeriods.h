#pragma once
// The periods an archive is split into and a history is sorted by: a download, an hour, a
// day, a week, a month or a year. Two rules cut the time into periods: one for the
// elements of an archive, one for the sections of a sorted history. Both start from the
// first sample of the element or section and give the time from which the next one
// begins; a sample at or after that time opens it, also after a gap in the data.
//
// Times are seconds since 1970/01/01 00:00:00, counted as the logger's clock reads (it
// knows no time zone and no daylight saving).

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv7 {

// The store type codes of the archive list.
enum class StoreType { DownloadDate = 0, Hours = 1, Days = 2, Weeks = 3, Months = 4, Years = 5 };

inline constexpr int kStoreTypeCount = 6;

// "Download date", "Hours", "Days", "Weeks", "Months", "Years".
const char* StoreTypeName(StoreType type);
// The type of a code 0 to 5; nullopt for any other.
std::optional<StoreType> StoreTypeOfCode(int code);

// Seconds of the time stamp "%Y/%m/%d %H:%M:%S" at the start of text; nullopt when the
// first 19 characters are no date and time that exist.
std::optional<std::int64_t> TimeOfStamp(std::string_view text);

// Where the archive element begun by the sample at first ends: an hour, a day, seven
// days, the length of its month (February always 28 days) or 365 days later, cut to the
// full hour (hours) or to midnight. Not used for downloads, which end at a separator.
std::int64_t ElementBoundary(StoreType type, std::int64_t first);

// Where the section of a sorted history begun by the sample at first ends: the next full
// hour, the next midnight, seven days later cut to midnight, the first of the next month
// or the first of January of the next year.
std::int64_t SectionBoundary(StoreType type, std::int64_t first);

} // namespace qv7
