/*
 * The plot panel paints through CGraphRenderer::DrawPlot and turns mouse input into signals,
 * keeping the rubber-band rectangle in the scene's zoomRect. A left press starts the rectangle and
 * moves stretch it. On release the rectangle stays while the zoom tool is on; otherwise it is
 * cleared and emitted when it is big enough. The wheel, double-clicks and context-menu choices
 * also become signals.
 */
#include "analysis/CGraphPanel.h"

#include "analysis/CGraphRenderer.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace qv7 {

namespace {

// A drag shorter than this is a click, not a rectangle.
constexpr int kMinDragPixels = 4;
// One notch of a common mouse wheel.
constexpr double kWheelNotch = 120.0;

// The id stored as action data is what contextMenuEvent emits back through command().
QAction* AddCommand(QMenu& menu, const char* text, int id, bool checkable = false,
                    bool checked = false) {
    QAction* action = menu.addAction(QString::fromLatin1(text));
    action->setData(id);
    action->setCheckable(checkable);
    action->setChecked(checked);
    return action;
}

} // namespace

CGraphPanel::CGraphPanel(CGraphScene& scene, QWidget* parent) : QWidget(parent), scene_(scene) {
    setProperty("controlId", kGraphPanelId);
    // Tracking lets mouseAt report positions even with no button held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CGraphPanel::BuildContextMenu(QMenu& menu, const CGraphMenuState& state) {
    AddCommand(menu, "Point marks", kGraphCmdPointMarks, true, state.pointMarks);
    AddCommand(menu, "Axis", kGraphCmdAxis, true, state.axes);
    AddCommand(menu, "Graph Time Format", kGraphCmdTimeFormat);
    menu.addSeparator();
    QMenu* zoom = menu.addMenu(QStringLiteral("Zoom"));
    AddCommand(*zoom, "Zoom tool", kGraphCmdZoomTool, true, state.zoomTool);
    // "Zoom +" acts on the rectangle the tool leaves in place, so it is enabled only while the
    // tool is on.
    AddCommand(*zoom, "Zoom +", kGraphCmdZoomIn)->setEnabled(state.zoomTool);
    AddCommand(*zoom, "Zoom -", kGraphCmdZoomOut);
    QMenu* fit = menu.addMenu(QStringLiteral("Fit..."));
    AddCommand(*fit, "Width", kGraphCmdFitWidth);
    AddCommand(*fit, "Height", kGraphCmdFitHeight);
    AddCommand(*fit, "Page", kGraphCmdFitPage);
    fit->addSeparator();
    AddCommand(*fit, kGraphFitValidDataText, kGraphCmdFitValidData, true, state.fitToValidData);
    menu.addSeparator();
    AddCommand(menu, "Points", kGraphCmdPoints, true, state.pointsBar);
}

std::optional<QRect> CGraphPanel::ZoomRect() const {
    return scene_.zoomRect;
}

void CGraphPanel::ClearZoomRect() {
    scene_.zoomRect.reset();
    dragFrom_.reset();
    update();
}

void CGraphPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    CGraphRenderer::DrawPlot(painter, size(), scene_);
}

void CGraphPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    dragFrom_ = event->position().toPoint();
    // A 1x1 rectangle shows the start point at once, before any move.
    scene_.zoomRect = QRect(*dragFrom_, QSize(1, 1));
    update();
}

void CGraphPanel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit mouseAt(at);
    if (dragFrom_) {
        // normalized() gives a positive width and height when the drag goes left or upwards.
        scene_.zoomRect = QRect(*dragFrom_, at).normalized();
        update();
    }
}

void CGraphPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragFrom_)
        return;
    dragFrom_.reset();
    if (state_.zoomTool)
        return; // the rectangle stays until "Zoom +"
    const std::optional<QRect> rect = scene_.zoomRect;
    scene_.zoomRect.reset();
    update();
    // Example: a drag from (10,10) to (12,40) gives a rectangle 3 pixels wide, which is below 4,
    // so it counts as a click and nothing is emitted.
    if (rect && rect->width() >= kMinDragPixels && rect->height() >= kMinDragPixels)
        emit rectangleDragged(*rect);
}

void CGraphPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    dragFrom_.reset();
    // With the zoom tool on, a pending rectangle survives the double-click.
    if (!state_.zoomTool)
        scene_.zoomRect.reset();
    emit doubleClicked();
}

void CGraphPanel::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    // Example: one 120-unit notch gives 1.0 step; a fine-grained wheel that reports 30 gives 0.25.
    emit wheelTurned(event->position().toPoint(), delta / kWheelNotch);
    event->accept();
}

void CGraphPanel::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    BuildContextMenu(menu, state_);
    if (QAction* chosen = menu.exec(event->globalPos()))
        emit command(chosen->data().toInt());
}

} // namespace qv7
