#include "analysis/TimeRulerLabels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace qv7 {

namespace {

// "YYYY/MM/DD" and "HH:MM:SS" with every digit in its place.
bool ReadFixedStamp(std::string_view date, std::string_view time, int& y, int& mo, int& d, int& h,
                    int& mi, int& s) {
    if (date.size() != 10 || time.size() != 8 || date[4] != '/' || date[7] != '/' ||
        time[2] != ':' || time[5] != ':')
        return false;
    const auto number = [](std::string_view text, std::size_t at, std::size_t count, int& out) {
        out = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    return number(date, 0, 4, y) && number(date, 5, 2, mo) && number(date, 8, 2, d) &&
           number(time, 0, 2, h) && number(time, 3, 2, mi) && number(time, 6, 2, s);
}

// Seconds of a row's civil date and time on a continuous scale; nullopt when the row
// holds no readable time stamp.
std::optional<std::int64_t> RowSeconds(const SampleRows& rows, std::size_t index) {
    std::string dateBuffer;
    std::string timeBuffer;
    const std::string_view date = rows.text(index, 0, dateBuffer);
    const std::string_view time = rows.text(index, 1, timeBuffer);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // A ruler walks every row it spans: the stamps as the files write them are read
    // directly, anything else as the free form allows.
    if (!ReadFixedStamp(date, time, y, mo, d, h, mi, s) &&
        (std::sscanf(std::string(date).c_str(), "%d/%d/%d", &y, &mo, &d) != 3 ||
         std::sscanf(std::string(time).c_str(), "%d:%d:%d", &h, &mi, &s) != 3))
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
        s > 60)
        return std::nullopt;
    // Days from the civil date (proleptic Gregorian calendar).
    const int yy = y - (mo <= 2 ? 1 : 0);
    const int era = (yy >= 0 ? yy : yy - 399) / 400;
    const int yoe = yy - era * 400;
    const int doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + doe;
    return days * 86400 + h * 3600 + mi * 60 + s;
}

// The round steps a ruler counts in, from seconds to months.
constexpr std::int64_t kSteps[] = {1,       2,      5,      10,      15,      30,   // seconds
                                   60,      120,    300,    600,     900,     1800, // minutes
                                   3600,    7200,   10800,  21600,   43200,         // hours
                                   86400,   172800, 604800, 1209600, 2592000, 7776000,
                                   31536000}; // days

// The rows where a round step of time begins: the first row of each step, and the very
// first row only when its time is itself round.
std::vector<std::int64_t> RoundTimeRows(const SampleRows& rows, std::int64_t first,
                                        std::int64_t last, std::int64_t step) {
    std::vector<std::int64_t> found;
    std::optional<std::int64_t> previousBucket;
    for (std::int64_t row = first; row <= last; ++row) {
        const auto seconds = RowSeconds(rows, static_cast<std::size_t>(row));
        if (!seconds)
            continue;
        const std::int64_t bucket =
            *seconds >= 0 ? *seconds / step : -((-*seconds + step - 1) / step);
        if (previousBucket ? bucket != *previousBucket : *seconds % step == 0)
            found.push_back(row);
        previousBucket = bucket;
    }
    return found;
}

} // namespace

std::vector<RulerLabel> TimeRulerLabels(const SampleRows& rows, double minX, double maxX, int width,
                                        GraphTimeFormat format,
                                        const std::function<double(const std::string&)>& textWidth,
                                        double gap) {
    std::vector<RulerLabel> labels;
    if (rows.empty() || !(maxX > minX) || width <= 0)
        return labels;
    const auto first = static_cast<std::int64_t>(std::max(0.0, std::ceil(minX)));
    const auto last =
        static_cast<std::int64_t>(std::min(static_cast<double>(rows.size() - 1), std::floor(maxX)));
    if (first > last)
        return labels;
    const auto screenX = [&](double x) { return (x - minX) / (maxX - minX) * width; };

    // The widest label tells how many fit.
    double widest = 0;
    for (const std::int64_t row : {first, last})
        widest =
            std::max(widest, textWidth(GraphTimeLabel(rows, static_cast<double>(row), format)));
    const double slot = widest + gap;
    const auto fitting = std::max<std::int64_t>(1, static_cast<std::int64_t>(width / slot));

    // The candidate rows: where a round time begins when the rows carry times, otherwise
    // evenly spaced rows.
    std::vector<std::int64_t> candidates;
    const auto from = RowSeconds(rows, static_cast<std::size_t>(first));
    const auto to = RowSeconds(rows, static_cast<std::size_t>(last));
    if (from && to && *to > *from) {
        const std::int64_t span = *to - *from;
        // The finest step whose labels fit; when even the coarsest would put none on
        // the rows shown, finer ones are tried until one begins inside them.
        std::size_t chosen = std::size(kSteps) - 1;
        for (std::size_t i = 0; i < std::size(kSteps); ++i)
            if (span / kSteps[i] + 1 <= fitting) {
                chosen = i;
                break;
            }
        for (std::size_t i = chosen + 1; i-- > 0 && candidates.empty();)
            candidates = RoundTimeRows(rows, first, last, kSteps[i]);
    }
    if (candidates.empty()) {
        const double every = std::max(
            1.0, std::ceil(static_cast<double>(last - first + 1) / static_cast<double>(fitting)));
        for (double row = static_cast<double>(first); row <= static_cast<double>(last);
             row += every)
            candidates.push_back(static_cast<std::int64_t>(row));
    }

    // Left to right, each label wholly inside the ruler and clear of the one before.
    double freeFrom = 0;
    for (const std::int64_t row : candidates) {
        const double x = static_cast<double>(row);
        std::string text = GraphTimeLabel(rows, x, format);
        if (text.empty())
            continue;
        const double w = textWidth(text);
        const double left = std::clamp(screenX(x) - w / 2, 0.0, std::max(0.0, width - w));
        if (left < freeFrom || left + w > width)
            continue;
        labels.push_back(RulerLabel{x, left, w, std::move(text)});
        freeFrom = left + w + gap;
    }
    return labels;
}

} // namespace qv7
