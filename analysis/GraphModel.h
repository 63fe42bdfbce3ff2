#pragma once
// The graph as data: a fixed table of series slots, the display flags, the axis ranges and
// titles. Every change is announced to the listeners with its code, so the panel and the
// "Points" bar redraw only what changed. The window, the offscreen renderer and the tests
// all drive the graph through this one object.

#include "analysis/GraphSeries.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv7 {

// Codes passed with every change.
enum GraphChange : int {
    kGraphPointAdded = 1,
    kGraphPointRemoved = 2,
    kGraphPointChanged = 3,
    kGraphSeriesAdded = 4,
    kGraphSeriesRemoved = 5,
    kGraphSeriesCleared = 6,
    kGraphDisplayChanged = 8, // display flags or axis ranges
};

// Bits of the display flag word the program uses.
constexpr unsigned kGraphPointMarks = 1u << 1;
constexpr unsigned kGraphAxesShown = 1u << 3;

// A series takes part in the data extents only with more than this many points, so that
// a few marker points do not stretch the fit.
constexpr int kGraphExtentMinPoints = 15;

struct GraphAxis {
    std::string title;
    std::string format = "%.1f";
};

class GraphModel {
  public:
    // code, slot (-1 for the whole graph), point index (-1 when none)
    using Listener = std::function<void(int code, int slot, int index)>;

    explicit GraphModel(int slotCount = 32);

    // The slot used, or -1 when every slot is taken.
    int AddSeries(const std::string& title, GraphRgb colour, int marker = 0, int line = 0,
                  bool visible = true);
    // -1 for an empty or invalid slot, else the slot.
    int RemoveSeries(int slot);
    CGraphProps* GetSeries(int slot);
    const CGraphProps* GetSeries(int slot) const;
    int GetSeriesCount() const { return seriesCount_; }
    int GetSlotCount() const { return static_cast<int>(slots_.size()); }
    // The used slots in order; -1 past the last.
    int FirstSeries() const { return NextSeries(-1); }
    int NextSeries(int slot) const;

    // The index of the point, or -1 for an empty slot. redraw is the caller's hint that the
    // point should appear at once; listeners are told in any case.
    // A coded point marks a sample that is no reading (see CGraphProps::IsCoded).
    int AddPoint(int slot, double x, double y, bool redraw = false, int index = -1,
                 bool coded = false);
    // Appends a whole series, with the coded flag of each point, and tells the listeners
    // once, with the index of its last point (returned; -1 for an empty slot or no
    // points): a window that heard of every point of a large report would spend longer
    // on the news than on the drawing.
    int AddPoints(int slot, const std::vector<GraphPoint>& points,
                  const std::vector<bool>& coded = {});
    bool ChangePoint(int slot, int index, double x, double y);
    bool RemovePoint(int slot, int index);
    // slot -1 clears every series.
    void ClearSeries(int slot);

    void SetDisplayFlags(unsigned flags);
    unsigned GetDisplayFlags() const { return displayFlags_; }

    void SetAxisRanges(double minX, double maxX, double minY, double maxY, bool redraw = true);
    GraphExtents GetAxisRanges() const { return ranges_; }
    // Over the visible series holding more than kGraphExtentMinPoints points or, when none
    // does, over every visible series with points; nullopt when there is no point at all.
    // With the fit to valid data on, coded points take no part: a sensor error drawn at
    // -60 must not flatten the real curve of a cold room.
    std::optional<GraphExtents> GetDataExtents() const;
    void SetFitToValidData(bool on) { fitToValidData_ = on; }
    bool FitToValidData() const { return fitToValidData_; }
    // Whether a visible series holds a coded point.
    bool HasCodedPoints() const;

    GraphAxis& XAxis() { return x_; }
    GraphAxis& YAxis() { return y_; }
    const GraphAxis& XAxis() const { return x_; }
    const GraphAxis& YAxis() const { return y_; }

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

  private:
    void Notify(int code, int slot, int index) const;

    std::vector<std::unique_ptr<CGraphProps>> slots_;
    int seriesCount_ = 0;
    unsigned displayFlags_ = kGraphAxesShown;
    GraphExtents ranges_{0, 300, 0, 10};
    bool fitToValidData_ = true;
    GraphAxis x_;
    GraphAxis y_;
    std::vector<Listener> listeners_;
};

} // namespace qv7
