/*
 * Stores one series' points, with a coded flag vector beside them once needed, and keeps two
 * running boxes: over all points and over the uncoded readings only. Appends and inserts widen
 * both boxes point by point through Widen, while changes and removals rebuild them through
 * Recompute, since the point changed or removed may have been a bound.
 */
#include "analysis/GraphSeries.h"

#include <algorithm>

namespace qv7 {

namespace {

void WidenExtents(GraphExtents& e, const GraphPoint& p, bool first) {
    // The first point replaces the box outright, so the default zeros never become bounds.
    if (first) {
        e = GraphExtents{p.x, p.x, p.y, p.y};
        return;
    }
    e.minX = std::min(e.minX, p.x);
    e.maxX = std::max(e.maxX, p.x);
    e.minY = std::min(e.minY, p.y);
    e.maxY = std::max(e.maxY, p.y);
}

} // namespace

int CGraphProps::AddPoint(double x, double y, int index, bool coded) {
    const GraphPoint p{x, y};
    // Created at the first coded point and back-filled with false for the points already stored,
    // so the flags stay aligned with the points by index.
    if (coded && coded_.empty())
        coded_.assign(points_.size(), false);
    if (index < 0 || index >= GetPointCount()) {
        points_.push_back(p);
        if (!coded_.empty())
            coded_.push_back(coded);
        index = GetPointCount() - 1;
    } else {
        points_.insert(points_.begin() + index, p);
        if (!coded_.empty())
            coded_.insert(coded_.begin() + index, coded);
    }
    // Widen runs after the point is stored, so for the first point of a series points_.size() is 1
    // and the box is reset.
    Widen(p, coded);
    return index;
}

void CGraphProps::AppendPoints(const std::vector<GraphPoint>& points,
                               const std::vector<bool>& coded) {
    points_.reserve(points_.size() + points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool isCoded = i < coded.size() && coded[i];
        if (isCoded && coded_.empty())
            coded_.assign(points_.size(), false);
        points_.push_back(points[i]);
        if (!coded_.empty())
            coded_.push_back(isCoded);
        Widen(points[i], isCoded);
    }
}

bool CGraphProps::ChangePoint(int index, double x, double y) {
    if (index < 0 || index >= GetPointCount())
        return false;
    // The point's coded flag is kept; only its coordinates change.
    points_[index] = GraphPoint{x, y};
    Recompute();
    return true;
}

bool CGraphProps::RemovePoint(int index) {
    if (index < 0 || index >= GetPointCount())
        return false;
    points_.erase(points_.begin() + index);
    if (!coded_.empty())
        coded_.erase(coded_.begin() + index);
    Recompute();
    return true;
}

void CGraphProps::Clear() {
    points_.clear();
    coded_.clear();
    codedCount_ = 0;
    validCount_ = 0;
    extents_ = GraphExtents{};
    validExtents_ = GraphExtents{};
}

std::optional<GraphExtents> CGraphProps::GetValidExtents() const {
    if (validCount_ == 0)
        return std::nullopt;
    return validExtents_;
}

void CGraphProps::Widen(const GraphPoint& p, bool coded) {
    WidenExtents(extents_, p, points_.size() == 1);
    if (coded) {
        ++codedCount_;
        return;
    }
    // validCount_ rather than the point count decides the reset, so the first reading after
    // leading coded points starts the valid box afresh.
    WidenExtents(validExtents_, p, validCount_ == 0);
    ++validCount_;
}

void CGraphProps::Recompute() {
    extents_ = GraphExtents{};
    validExtents_ = GraphExtents{};
    codedCount_ = 0;
    validCount_ = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        WidenExtents(extents_, points_[i], i == 0);
        if (IsCoded(static_cast<int>(i))) {
            ++codedCount_;
            continue;
        }
        WidenExtents(validExtents_, points_[i], validCount_ == 0);
        ++validCount_;
    }
}

} // namespace qv7
