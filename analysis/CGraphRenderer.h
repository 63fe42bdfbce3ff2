#pragma once
// The drawing of the graph, shared by the window's parts and by the offscreen image (copy
// to the clipboard, printing, the command line's PNG): what the window shows is what the
// image holds.

#include "analysis/GraphLegend.h"
#include "analysis/GraphModel.h"
#include "analysis/GraphTimeFormat.h"

#include <QFont>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace qv7 {

// Everything a drawing of the graph needs besides the painter.
struct CGraphScene {
    const GraphModel* model = nullptr;
    SampleRowsRef rows; // for the time labels
    GraphTimeFormat timeFormat = GraphTimeFormat::DateTime;
    std::vector<GraphLegendLine> legend;
    std::optional<QRect> zoomRect; // in panel co-ordinates, while dragging
    // The program's own drawing of the legend area; the legend lines above when unset.
    std::function<void(QPainter&, QSize)> legendCallback;
};

// The parts of the graph within a size.
struct CGraphLayout {
    QRect valueRuler;
    QRect plot;
    QRect timeRuler;
    QRect legend;
    static CGraphLayout For(QSize size);
};

class CGraphRenderer {
  public:
    // The whole graph: rulers, plot and legend.
    static void Render(QPainter& painter, QSize size, const CGraphScene& scene);
    // Each part, in the part's own co-ordinates (0,0 at its top left).
    static void DrawPlot(QPainter& painter, QSize size, const CGraphScene& scene);
    static void DrawValueRuler(QPainter& painter, QSize size, const CGraphScene& scene);
    static void DrawTimeRuler(QPainter& painter, QSize size, const CGraphScene& scene);
    static void DrawLegend(QPainter& painter, QSize size, const CGraphScene& scene);

    // The legend's face: "Times New Roman" where installed, else the nearest serif.
    static QFont LegendFont();
    // Data co-ordinates of a point of a plot of that size.
    static double DataX(const GraphModel& model, double pixel, int width);
    static double DataY(const GraphModel& model, double pixel, int height);
};

} // namespace qv7
