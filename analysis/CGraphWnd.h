#pragma once
// The graph window: a general graph component of up to a fixed number of series, with its
// panel, rulers, legend and "Points" bar. The view creates one per build of a report's
// graph and destroys it on the next; render() draws the same picture into any painter, so
// the clipboard copy and the command line's image match the screen.

#include "analysis/CGraphRenderer.h"
#include "analysis/GraphBuilder.h"
#include "analysis/GraphModel.h"

#include <QImage>
#include <QWidget>

namespace qv7 {

class CGraphFrame;
class CGraphPanel;
class CPointViewBar;

constexpr int kGraphWndId = 11000;
inline constexpr char kGraphWndTitle[] = "Graph Window";
inline constexpr char kGraphPositionFormat[] = "x=%s, y=%s";

class CGraphWnd : public QWidget {
    Q_OBJECT
  public:
    explicit CGraphWnd(QWidget* parent = nullptr, int slotCount = 32);
    ~CGraphWnd() override;

    GraphModel& Model() { return model_; }
    const GraphModel& Model() const { return model_; }

    // Builds a report's graph into this (fresh) window and resets the zoom to the full
    // ranges. The rows must outlive the window: the time ruler reads its labels there.
    GraphBuildResult Build(const GraphBuildInput& input, const GraphLegendInput& legend);

    void SetRows(SampleRowsRef rows) { scene_.rows = std::move(rows); }
    void SetLegend(const GraphLegendInput& legend);
    void SetLegendCallback(std::function<void(QPainter&, QSize)> callback);
    GraphTimeFormat TimeFormat() const { return scene_.timeFormat; }
    void SetTimeFormat(GraphTimeFormat format);

    // The panel's and the Tool menu's commands (CGraphCommand ids).
    void RunCommand(int id);
    bool ZoomToolActive() const { return zoomTool_; }
    void SetZoomTool(bool active);
    // "Zoom +" on a rectangle of panel pixels; false without a rectangle or outside the tool.
    bool ZoomIn(const QRect& panelRect);
    bool ZoomIn(); // the rectangle the user dragged
    // The mouse's zoom, as "Zoom +" would do it but without the tool: a rectangle of panel
    // pixels, and the wheel by steps (positive zooms in) keeping the point under the
    // pointer in place; zooming out past the whole report returns to the full ranges.
    bool ZoomToRect(const QRect& panelRect);
    void WheelZoom(QPoint panelPoint, double steps);
    // Zooms to rows first..last at the value range shown; for a rebuild that keeps the time
    // range of the graph it replaces.
    void ZoomToRows(double first, double last);
    void ZoomOut();
    const GraphZoom& Zoom() const { return zoom_; }
    // The enabling of the Tool menu's "Zoom +" and "Zoom -" as far as the graph decides
    // (the main window adds its own busy, open file and graph mode conditions).
    bool CanZoomIn() const { return zoomTool_; }
    bool CanZoomOut() const { return !zoomTool_ && zoom_.Level() > 0; }
    bool PointsBarVisible() const;
    // The value range from valid samples only (the default), or from every point.
    bool FitToValidData() const { return fitToValidData_; }
    void SetFitToValidData(bool on);

    // "x=%s, y=%s" of a point of the panel.
    QString PositionText(QPoint panelPoint) const;

    void render(QPainter& painter, QSize size) const;
    QImage ToImage(QSize size) const;
    QImage ToImage() const { return ToImage(size()); }

    CGraphPanel* Panel() const;
    CGraphFrame* Frame() const { return frame_; }
    CPointViewBar* PointBar() const { return pointBar_; }

  signals:
    // After "Zoom +": the texts for the view's start and stop, and the rows shown.
    void zoomed(const QString& start, const QString& stop, int firstRow, int lastRow);
    void zoomedOut();
    void positionChanged(const QString& text);
    void timeFormatChanged(int format);
    void fitToValidDataChanged(bool on);

  private:
    void UpdateMenuState();

    GraphModel model_;
    CGraphScene scene_;
    GraphZoom zoom_;
    bool zoomTool_ = false;
    bool fitToValidData_ = true;
    CGraphFrame* frame_;
    CPointViewBar* pointBar_;
};

} // namespace qv7
