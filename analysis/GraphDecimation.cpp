/*
 * Thins a series to the first, lowest, highest and last point of each run of consecutive points
 * that fall in one pixel column, with GraphPixelColumn assigning each point its column.
 */
#include "analysis/GraphDecimation.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv7 {

// For example, x = 5 on 0 to 10 with 100 columns gives column 50. x = xMax would give 100, so it
// is clamped to 99. Out-of-range checks come before the empty-range check.
int GraphPixelColumn(double x, double xMin, double xMax, int width) {
    if (x < xMin)
        return -1;
    if (x > xMax)
        return width;
    if (xMax <= xMin)
        return 0;
    const double col = std::floor((x - xMin) / (xMax - xMin) * width);
    return std::clamp(static_cast<int>(col), 0, width - 1);
}

std::vector<GraphPoint> DecimateForDrawing(const std::vector<GraphPoint>& points, double xMin,
                                           double xMax, int width) {
    // Series with at most four points per column, and any width of zero or less, come back
    // unchanged.
    if (width <= 0 || points.size() <= static_cast<std::size_t>(width) * 4)
        return points;
    std::vector<GraphPoint> out;
    out.reserve(static_cast<std::size_t>(width) * 4 + 8);
    std::size_t i = 0;
    while (i < points.size()) {
        // A run of consecutive points in one column.
        const int col = GraphPixelColumn(points[i].x, xMin, xMax, width);
        std::size_t end = i + 1;
        std::size_t lo = i;
        std::size_t hi = i;
        while (end < points.size() && GraphPixelColumn(points[end].x, xMin, xMax, width) == col) {
            if (points[end].y < points[lo].y)
                lo = end;
            if (points[end].y > points[hi].y)
                hi = end;
            ++end;
        }
        std::array<std::size_t, 4> keep{i, lo, hi, end - 1};
        // Sorting restores the original order and unique drops indexes that coincide, so a run of
        // one point adds one point.
        std::sort(keep.begin(), keep.end());
        const auto last = std::unique(keep.begin(), keep.end());
        for (auto k = keep.begin(); k != last; ++k)
            out.push_back(points[*k]);
        i = end;
    }
    return out;
}

} // namespace qv7
