#include "analysis/DataFileLines.h"

#include "common/TextTrim.h"

namespace qv7 {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number of the two or four digits at text[at]; -1 if one of them is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!IsDigit(text[i]))
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Days since 1970/01/01 of a civil date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct StampFields {
    int year, month, day, hour, minute, second;
};

// The fields of a time stamp that exists at the start of text.
bool ReadStampFields(std::string_view text, StampFields& f) {
    if (text.size() < kTimeStampLength)
        return false;
    if (text[4] != '/' || text[7] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return false;
    f.year = Digits(text, 0, 4);
    f.month = Digits(text, 5, 2);
    f.day = Digits(text, 8, 2);
    f.hour = Digits(text, 11, 2);
    f.minute = Digits(text, 14, 2);
    f.second = Digits(text, 17, 2);
    if (f.year < 0 || f.month < 1 || f.month > 12 || f.day < 1 || f.hour < 0 || f.hour > 23 ||
        f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59)
        return false;
    return f.day <= DaysInMonth(f.year, f.month);
}

} // namespace

std::optional<std::int64_t> ParseTimeStamp(std::string_view text) {
    StampFields f{};
    if (!ReadStampFields(text, f))
        return std::nullopt;
    return DaysFromCivil(f.year, f.month, f.day) * 86400 + f.hour * 3600 + f.minute * 60 + f.second;
}

LineKind KindOfLine(std::string_view line) {
    if (line.empty() || !IsDigit(line[0]))
        return LineKind::Other;
    // Every line of a file is told here: the stamp is checked, not counted in seconds.
    StampFields fields{};
    if (line.size() <= kTimeStampLength || line[kTimeStampLength] != ';' ||
        !ReadStampFields(line, fields))
        return LineKind::DamagedSample;
    return LineKind::Sample;
}

std::optional<int> ReportMarkerNumber(std::string_view line) {
    // Every line of a file is asked; most begin with a digit.
    if (line.empty() || line[0] != kReportMarkerPrefix[0])
        return std::nullopt;
    line = TrimRight(line);
    constexpr std::string_view prefix = kReportMarkerPrefix;
    if (line.size() <= prefix.size() || line.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    const std::string_view digits = line.substr(prefix.size());
    // More digits than any download holds reports is no marker.
    if (digits.size() > 6)
        return std::nullopt;
    int number = 0;
    for (char c : digits) {
        if (!IsDigit(c))
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

bool IsDownloadSeparator(std::string_view line) {
    return line.substr(0, sizeof kDownloadSeparatorPrefix - 1) == kDownloadSeparatorPrefix;
}

bool CommentBlockSkipper::skip(std::string_view line) {
    return block_.belongs(line);
}

int SplitChannelFields(std::string_view sampleLine, std::string_view fields[], int count) {
    for (int i = 0; i < count; ++i)
        fields[i] = {};
    if (sampleLine.size() <= kTimeStampLength)
        return 0;
    std::string_view rest = sampleLine.substr(kTimeStampLength + 1);
    int found = 0;
    for (;;) {
        const auto semicolon = rest.find(';');
        const std::string_view field = rest.substr(0, semicolon);
        if (found < count)
            fields[found] = TrimRight(field);
        ++found;
        if (semicolon == std::string_view::npos)
            break;
        rest.remove_prefix(semicolon + 1);
    }
    return found;
}

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && IsBlankOrLineEnd(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace qv7
