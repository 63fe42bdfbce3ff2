/*
 * Maps store type codes to names, turns time stamps into seconds, and computes the two period
 * boundaries. Days follow the std::chrono civil calendar with no time zone, so a stamp becomes
 * plain arithmetic on seconds. For months and years, elements add fixed lengths to the first
 * sample, while sections jump to calendar starts.
 */
#include "storage/ArchivePeriods.h"

#include <chrono>

namespace qv7 {

namespace {

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;

constexpr const char* kStoreTypeNames[kStoreTypeCount] = {"Download date", "Hours",  "Days",
                                                          "Weeks",         "Months", "Years"};

std::int64_t FloorTo(std::int64_t time, std::int64_t unit) {
    // Floors toward minus infinity, unlike plain %: FloorTo(-1, 3600) gives -3600, not 0.
    const std::int64_t rest = time % unit;
    return time - (rest < 0 ? rest + unit : rest);
}

std::chrono::year_month_day DateOf(std::int64_t time) {
    return std::chrono::year_month_day(
        std::chrono::sys_days(std::chrono::days(FloorTo(time, kDay) / kDay)));
}

std::int64_t TimeOfDate(std::chrono::year_month_day date) {
    return std::chrono::sys_days(date).time_since_epoch().count() * kDay;
}

// The month lengths of the archive rule: February has 28 days in every year.
int ArchiveMonthLength(unsigned month) {
    switch (month) {
    case 2:
        return 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    // The caller keeps at+count within text; TimeOfStamp checks for 19 characters first. A
    // non-digit gives -1, which the later range tests refuse.
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

const char* StoreTypeName(StoreType type) {
    return kStoreTypeNames[static_cast<int>(type)];
}

std::optional<StoreType> StoreTypeOfCode(int code) {
    if (code < 0 || code >= kStoreTypeCount)
        return std::nullopt;
    return static_cast<StoreType>(code);
}

std::optional<std::int64_t> TimeOfStamp(std::string_view text) {
    if (text.size() < 19 || text[4] != '/' || text[7] != '/' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2);
    const int second = Digits(text, 17, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // date.ok() refuses days that do not exist, such as a 30th of February, or a 29th in a year
    // that is not a leap year.
    if (year < 0 || month < 1 || day < 1 || !date.ok())
        return std::nullopt;
    // Characters after the 19th are ignored, so a whole sample line can be passed.
    return TimeOfDate(date) + hour * kHour + minute * 60 + second;
}

std::int64_t ElementBoundary(StoreType type, std::int64_t first) {
    switch (type) {
    case StoreType::Hours:
        // Adding the unit before flooring gives the next full hour strictly after first. Example:
        // a first sample at 10:30 gives 11:00, and one at 10:00 also gives 11:00.
        return FloorTo(first + kHour, kHour);
    case StoreType::Days:
        return FloorTo(first + kDay, kDay);
    case StoreType::Weeks:
        return FloorTo(first + 7 * kDay, kDay);
    case StoreType::Months:
        // The month of the first sample sets the length, so a February start adds 28 days, even in
        // a leap year.
        return FloorTo(first + ArchiveMonthLength(unsigned(DateOf(first).month())) * kDay, kDay);
    case StoreType::Years:
        return FloorTo(first + 365 * kDay, kDay);
    case StoreType::DownloadDate:
        break;
    }
    // DownloadDate, or any value outside the enum, gives INT64_MAX, a boundary no sample time
    // reaches.
    return INT64_MAX;
}

std::int64_t SectionBoundary(StoreType type, std::int64_t first) {
    using namespace std::chrono;
    const year_month_day date = DateOf(first);
    switch (type) {
    case StoreType::Hours:
        return FloorTo(first, kHour) + kHour;
    case StoreType::Days:
        return FloorTo(first, kDay) + kDay;
    case StoreType::Weeks:
        return FloorTo(first + 7 * kDay, kDay);
    case StoreType::Months: {
        // year_month arithmetic carries December over into January of the next year.
        const year_month next = year_month(date.year(), date.month()) + months(1);
        return TimeOfDate(next / day(1));
    }
    case StoreType::Years:
        return TimeOfDate(year_month_day(date.year() + years(1), January, day(1)));
    case StoreType::DownloadDate:
        break;
    }
    return INT64_MAX;
}

} // namespace qv7
