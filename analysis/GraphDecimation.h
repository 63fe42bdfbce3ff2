#pragma once
// A report holds far more samples than the panel has pixel columns. Drawing one line
// segment per sample costs time and shows nothing more: within a column the segments only
// fill the span between the column's lowest and highest point. Keeping, for each column,
// the first, the lowest, the highest and the last point in their original order draws the
// same pixels as the whole line.

#include "analysis/GraphSeries.h"

#include <vector>

namespace qv7 {

// The points of a series to draw between xMin and xMax on width pixel columns. Points
// left and right of the range are kept per side the same way, so that lines entering the
// panel keep their slope. With fewer points than columns nothing is dropped.
std::vector<GraphPoint> DecimateForDrawing(const std::vector<GraphPoint>& points, double xMin,
                                           double xMax, int width);

// The column of x on width pixels; -1 left of the range, width right of it.
int GraphPixelColumn(double x, double xMin, double xMax, int width);

} // namespace qv7
