/*
 * Maps a ruler position to the nearest row and returns that row's date, its time, or both joined
 * by a blank.
 */
#include "analysis/GraphTimeFormat.h"

#include <cmath>

namespace qv7 {

std::string GraphTimeLabel(const SampleRows& rows, double x, GraphTimeFormat format) {
    const double rounded = std::nearbyint(x);
    // Written as a negated comparison so that NaN is rejected too.
    if (!(rounded >= 0) || rounded >= static_cast<double>(rows.size()))
        return {};
    const auto& row = rows[static_cast<std::size_t>(rounded)];
    switch (format) {
    case GraphTimeFormat::DateOnly:
        return row.date;
    case GraphTimeFormat::TimeOnly:
        return row.time;
    case GraphTimeFormat::DateTime:
        break;
    }
    return row.date + " " + row.time;
}

} // namespace qv7
