/*
 * Owns the graph's series in a fixed table of slots, each empty or holding one CGraphProps, and
 * routes every edit through the slot index so listeners can be told exactly what changed. A new
 * series takes the lowest free slot, and the count of used slots is kept alongside the table.
 * Point edits go to the series itself, and the change code is sent only after the series accepted
 * the edit. Data extents are combined across the visible series on demand.
 */
#include "analysis/GraphModel.h"

#include <algorithm>

namespace qv7 {

// A negative count gives an empty table, on which every AddSeries returns -1.
GraphModel::GraphModel(int slotCount) : slots_(std::max(slotCount, 0)) {}

int GraphModel::AddSeries(const std::string& title, GraphRgb colour, int marker, int line,
                          bool visible) {
    // Lowest free slot first: after slot 2 of slots 0 to 4 is removed, the next series reuses slot
    // 2.
    for (int slot = 0; slot < GetSlotCount(); ++slot) {
        if (slots_[slot])
            continue;
        slots_[slot] = std::make_unique<CGraphProps>(title, colour, marker, line, visible);
        ++seriesCount_;
        Notify(kGraphSeriesAdded, slot, -1);
        return slot;
    }
    return -1;
}

int GraphModel::RemoveSeries(int slot) {
    // GetSeries gives null for out-of-range and empty slots alike, so removing the same slot twice
    // returns -1 the second time and leaves the count alone.
    if (!GetSeries(slot))
        return -1;
    slots_[slot].reset();
    --seriesCount_;
    Notify(kGraphSeriesRemoved, slot, -1);
    return slot;
}

CGraphProps* GraphModel::GetSeries(int slot) {
    return slot >= 0 && slot < GetSlotCount() ? slots_[slot].get() : nullptr;
}

const CGraphProps* GraphModel::GetSeries(int slot) const {
    return slot >= 0 && slot < GetSlotCount() ? slots_[slot].get() : nullptr;
}

int GraphModel::NextSeries(int slot) const {
    for (int next = std::max(slot + 1, 0); next < GetSlotCount(); ++next)
        if (slots_[next])
            return next;
    return -1;
}

int GraphModel::AddPoint(int slot, double x, double y, bool redraw, int index, bool coded) {
    (void)redraw;
    auto* series = GetSeries(slot);
    if (!series)
        return -1;
    // The series returns the index it actually used, which differs from the requested one when
    // that was negative or past the end.
    index = series->AddPoint(x, y, index, coded);
    Notify(kGraphPointAdded, slot, index);
    return index;
}

int GraphModel::AddPoints(int slot, const std::vector<GraphPoint>& points,
                          const std::vector<bool>& coded) {
    auto* series = GetSeries(slot);
    if (!series || points.empty())
        return -1;
    series->AppendPoints(points, coded);
    // One notice with the last index: a series of 3 points that receives 4 more reports index 6.
    const int last = series->GetPointCount() - 1;
    Notify(kGraphPointAdded, slot, last);
    return last;
}

bool GraphModel::ChangePoint(int slot, int index, double x, double y) {
    auto* series = GetSeries(slot);
    if (!series || !series->ChangePoint(index, x, y))
        return false;
    Notify(kGraphPointChanged, slot, index);
    return true;
}

bool GraphModel::RemovePoint(int slot, int index) {
    auto* series = GetSeries(slot);
    if (!series || !series->RemovePoint(index))
        return false;
    Notify(kGraphPointRemoved, slot, index);
    return true;
}

void GraphModel::ClearSeries(int slot) {
    if (slot == -1) {
        // Only used slots are visited, so slots_[s] is never null here.
        for (int s = FirstSeries(); s != -1; s = NextSeries(s)) {
            slots_[s]->Clear();
            Notify(kGraphSeriesCleared, s, -1);
        }
        return;
    }
    if (auto* series = GetSeries(slot)) {
        series->Clear();
        Notify(kGraphSeriesCleared, slot, -1);
    }
}

void GraphModel::SetDisplayFlags(unsigned flags) {
    displayFlags_ = flags;
    Notify(kGraphDisplayChanged, -1, -1);
}

void GraphModel::SetAxisRanges(double minX, double maxX, double minY, double maxY, bool redraw) {
    ranges_ = GraphExtents{minX, maxX, minY, maxY};
    // Without redraw the ranges are stored but no listener hears of them.
    if (redraw)
        Notify(kGraphDisplayChanged, -1, -1);
}

std::optional<GraphExtents> GraphModel::GetDataExtents() const {
    // Short series such as the limit lines do not stretch the page of a real report; a
    // report that is short itself still gets its own page rather than an empty one.
    const auto over = [this](int minPoints) {
        std::optional<GraphExtents> out;
        for (const auto& series : slots_) {
            // With kGraphExtentMinPoints at 15, a 15-point series is skipped in the first pass but
            // counted in the second, where minPoints is 0.
            if (!series || !series->IsVisible() || series->GetPointCount() <= minPoints)
                continue;
            // Coded rows still take their place in time; only the values are left out.
            GraphExtents e = series->GetExtents();
            if (fitToValidData_) {
                const auto valid = series->GetValidExtents();
                // A series holding only coded points drops out of the fit altogether.
                if (!valid)
                    continue;
                // Only Y is narrowed; X keeps the full extent, coded points included.
                e.minY = valid->minY;
                e.maxY = valid->maxY;
            }
            if (!out) {
                out = e;
                continue;
            }
            out->minX = std::min(out->minX, e.minX);
            out->maxX = std::max(out->maxX, e.maxX);
            out->minY = std::min(out->minY, e.minY);
            out->maxY = std::max(out->maxY, e.maxY);
        }
        return out;
    };
    if (auto extents = over(kGraphExtentMinPoints))
        return extents;
    // The second pass admits every visible series with at least one point, so GetExtents is never
    // read on an empty series.
    return over(0);
}

bool GraphModel::HasCodedPoints() const {
    for (const auto& series : slots_)
        if (series && series->IsVisible() && series->HasCoded())
            return true;
    return false;
}

void GraphModel::Notify(int code, int slot, int index) const {
    for (const auto& listener : listeners_)
        listener(code, slot, index);
}

} // namespace qv7
