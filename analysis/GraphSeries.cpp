#include "analysis/GraphSeries.h"

#include <algorithm>

namespace qv7 {

int CGraphProps::AddPoint(double x, double y, int index) {
    const GraphPoint p{x, y};
    if (index < 0 || index >= GetPointCount()) {
        points_.push_back(p);
        index = GetPointCount() - 1;
    } else {
        points_.insert(points_.begin() + index, p);
    }
    Widen(p);
    return index;
}

void CGraphProps::AppendPoints(const std::vector<GraphPoint>& points) {
    if (points.empty())
        return;
    const bool wasEmpty = points_.empty();
    points_.insert(points_.end(), points.begin(), points.end());
    GraphExtents e =
        wasEmpty ? GraphExtents{points[0].x, points[0].x, points[0].y, points[0].y} : extents_;
    for (const auto& p : points) {
        e.minX = std::min(e.minX, p.x);
        e.maxX = std::max(e.maxX, p.x);
        e.minY = std::min(e.minY, p.y);
        e.maxY = std::max(e.maxY, p.y);
    }
    extents_ = e;
}

bool CGraphProps::ChangePoint(int index, double x, double y) {
    if (index < 0 || index >= GetPointCount())
        return false;
    points_[index] = GraphPoint{x, y};
    Recompute();
    return true;
}

bool CGraphProps::RemovePoint(int index) {
    if (index < 0 || index >= GetPointCount())
        return false;
    points_.erase(points_.begin() + index);
    Recompute();
    return true;
}

void CGraphProps::Clear() {
    points_.clear();
    extents_ = GraphExtents{};
}

void CGraphProps::Widen(const GraphPoint& p) {
    if (points_.size() == 1) {
        extents_ = GraphExtents{p.x, p.x, p.y, p.y};
        return;
    }
    extents_.minX = std::min(extents_.minX, p.x);
    extents_.maxX = std::max(extents_.maxX, p.x);
    extents_.minY = std::min(extents_.minY, p.y);
    extents_.maxY = std::max(extents_.maxY, p.y);
}

void CGraphProps::Recompute() {
    extents_ = GraphExtents{};
    if (points_.empty())
        return;
    extents_ = GraphExtents{points_[0].x, points_[0].x, points_[0].y, points_[0].y};
    for (const auto& p : points_) {
        extents_.minX = std::min(extents_.minX, p.x);
        extents_.maxX = std::max(extents_.maxX, p.x);
        extents_.minY = std::min(extents_.minY, p.y);
        extents_.maxY = std::max(extents_.maxY, p.y);
    }
}

} // namespace qv7
