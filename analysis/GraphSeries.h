#pragma once
// One line of the graph: its title, colour, drawing options and points. The points keep
// their extents up to date so that fitting the graph never walks a whole report.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv7 {

struct GraphRgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const GraphRgb&, const GraphRgb&) = default;
};

struct GraphPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const GraphPoint&, const GraphPoint&) = default;
};

struct GraphExtents {
    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 0;
    friend bool operator==(const GraphExtents&, const GraphExtents&) = default;
};

class CGraphProps {
  public:
    CGraphProps(std::string title, GraphRgb colour, int marker, int line, bool visible)
        : title_(std::move(title)), colour_(colour), marker_(marker), line_(line),
          visible_(visible) {}

    const std::string& GetTitle() const { return title_; }
    GraphRgb GetColour() const { return colour_; }
    int GetMarker() const { return marker_; }
    int GetLine() const { return line_; }
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    const std::vector<GraphPoint>& GetPoints() const { return points_; }
    int GetPointCount() const { return static_cast<int>(points_.size()); }
    // Undefined without points.
    const GraphExtents& GetExtents() const { return extents_; }
    // Over the points that are readings, leaving out the coded ones; nullopt when the
    // series holds none.
    std::optional<GraphExtents> GetValidExtents() const;

    // A coded point stands for a sample the logger could not measure (sensor error, over
    // or under range): it keeps its place in the series but is no reading.
    bool IsCoded(int index) const {
        return index >= 0 && index < static_cast<int>(coded_.size()) && coded_[index];
    }
    bool HasCoded() const { return codedCount_ > 0; }

    // Appends when index is negative or past the end; returns the index used.
    int AddPoint(double x, double y, int index = -1, bool coded = false);
    // Appends a whole series at once, with the coded flag of each point (none: all are
    // readings): one growth of the table, where a report of hundreds of thousands of
    // points would otherwise pay for each point alone.
    void AppendPoints(const std::vector<GraphPoint>& points, const std::vector<bool>& coded = {});
    bool ChangePoint(int index, double x, double y);
    bool RemovePoint(int index);
    void Clear();

  private:
    void Widen(const GraphPoint& p, bool coded);
    void Recompute();

    std::string title_;
    GraphRgb colour_;
    int marker_ = 0;
    int line_ = 0;
    bool visible_ = true;
    std::vector<GraphPoint> points_;
    GraphExtents extents_;
    // Parallel to the points once the first coded point came; empty for a plain series.
    std::vector<bool> coded_;
    int codedCount_ = 0;
    GraphExtents validExtents_;
    int validCount_ = 0;
};

} // namespace qv7
