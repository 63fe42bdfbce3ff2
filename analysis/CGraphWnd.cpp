/*
 * Drives the graph window: it owns the model, the scene that the frame and the renderer read, and
 * the zoom history, and it routes the panel's signals to commands, zooming and the position text.
 * Model changes reach the frame through a listener, and a display change also refreshes the menu
 * state pushed to the panel. Zooming turns panel pixels into data co-ordinates with
 * CGraphRenderer's DataX and DataY, asks GraphZoom for the new ranges and emits zoomed with the
 * row texts it returns. render() and ToImage() draw a copy of the scene without the drag
 * rectangle.
 */
#include "analysis/CGraphWnd.h"

#include "analysis/CGraphFrame.h"
#include "analysis/CGraphPanel.h"
#include "analysis/CGraphTimeFormatDlg.h"
#include "analysis/CPointViewBar.h"
#include "analysis/FHRuler.h"
#include "common/QtText.h"

#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv7 {

namespace {

// Each wheel notch shows this share of the range before it.
constexpr double kWheelZoomFactor = 0.8;

// Passed to GraphZoom when no rows have been set, so the zoom calls always get a row table.
const SampleRows kNoRows;

} // namespace

CGraphWnd::CGraphWnd(QWidget* parent, int slotCount)
    : QWidget(parent), model_(slotCount), frame_(nullptr), pointBar_(nullptr) {
    setProperty("controlId", kGraphWndId);
    setWindowTitle(QString::fromLatin1(kGraphWndTitle));
    scene_.model = &model_;
    frame_ = new CGraphFrame(scene_, this);
    pointBar_ = new CPointViewBar(model_, this);
    pointBar_->hide();
    frame_->SetPointBar(pointBar_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(frame_, 1);
    layout->addWidget(pointBar_);
    // Every model change goes to the frame; only kGraphDisplayChanged touches the menu, whose
    // check marks follow the display flags.
    model_.AddListener([this](int code, int slot, int index) {
        frame_->OnGraphChange(code, slot, index);
        if (code == kGraphDisplayChanged)
            UpdateMenuState();
    });
    connect(Panel(), &CGraphPanel::command, this, &CGraphWnd::RunCommand);
    connect(Panel(), &CGraphPanel::mouseAt, this,
            [this](QPoint at) { emit positionChanged(PositionText(at)); });
    connect(Panel(), &CGraphPanel::rectangleDragged, this,
            [this](QRect rect) { ZoomToRect(rect); });
    connect(Panel(), &CGraphPanel::wheelTurned, this, &CGraphWnd::WheelZoom);
    // A double click undoes one zoom step and does nothing at full range.
    connect(Panel(), &CGraphPanel::doubleClicked, this, [this] {
        if (zoom_.Level() > 0)
            ZoomOut();
    });
    UpdateMenuState();
}

CGraphWnd::~CGraphWnd() = default;

CGraphPanel* CGraphWnd::Panel() const {
    return frame_->Panel();
}

GraphBuildResult CGraphWnd::Build(const GraphBuildInput& input, const GraphLegendInput& legend) {
    // A rebuild starts from an empty graph, whatever was drawn before.
    for (int slot = model_.FirstSeries(); slot != -1; slot = model_.NextSeries(slot))
        model_.RemoveSeries(slot);
    SetRows(input.rows);
    GraphBuildInput build = input;
    // The window's own fit setting overrides whatever the caller's input carries.
    build.fitToValidData = fitToValidData_;
    const auto result = BuildReportGraph(model_, build);
    GraphLegendInput withCoded = legend;
    // The legend notes coded samples only when the freshly built model has some.
    withCoded.codedSamples = model_.HasCodedPoints();
    SetLegend(withCoded);
    // The zoom history restarts from this build's ranges, and switching the tool off also drops
    // any dragged rectangle.
    zoom_.Reset(result.fullRanges);
    SetZoomTool(false);
    return result;
}

void CGraphWnd::SetLegend(const GraphLegendInput& legend) {
    scene_.legend = GraphLegendLines(legend);
    frame_->update();
}

void CGraphWnd::SetLegendCallback(std::function<void(QPainter&, QSize)> callback) {
    scene_.legendCallback = std::move(callback);
    frame_->update();
}

void CGraphWnd::SetTimeFormat(GraphTimeFormat format) {
    scene_.timeFormat = format;
    frame_->TimeRuler()->update();
}

void CGraphWnd::SetZoomTool(bool active) {
    zoomTool_ = active;
    if (!active)
        Panel()->ClearZoomRect();
    UpdateMenuState();
}

bool CGraphWnd::PointsBarVisible() const {
    return !pointBar_->isHidden();
}

void CGraphWnd::UpdateMenuState() {
    const unsigned flags = model_.GetDisplayFlags();
    Panel()->SetMenuState(CGraphMenuState{(flags & kGraphPointMarks) != 0,
                                          (flags & kGraphAxesShown) != 0, zoomTool_,
                                          PointsBarVisible(), fitToValidData_});
}

void CGraphWnd::RunCommand(int id) {
    switch (id) {
    case kGraphCmdPointMarks:
        // XOR flips just this flag and leaves the other display flags as they were.
        model_.SetDisplayFlags(model_.GetDisplayFlags() ^ kGraphPointMarks);
        break;
    case kGraphCmdAxis:
        model_.SetDisplayFlags(model_.GetDisplayFlags() ^ kGraphAxesShown);
        break;
    case kGraphCmdTimeFormat: {
        CGraphTimeFormatDlg dialog(scene_.timeFormat, this);
        if (dialog.exec() == QDialog::Accepted) {
            SetTimeFormat(dialog.Format());
            emit timeFormatChanged(static_cast<int>(dialog.Format()));
        }
        break;
    }
    case kGraphCmdZoomTool:
        SetZoomTool(!zoomTool_);
        break;
    case kGraphCmdZoomIn:
        ZoomIn();
        break;
    case kGraphCmdZoomOut:
        ZoomOut();
        break;
    case kGraphCmdFitWidth:
        FitWidth(model_);
        break;
    case kGraphCmdFitHeight:
        FitHeight(model_);
        break;
    case kGraphCmdFitPage:
        FitPage(model_);
        break;
    case kGraphCmdFitValidData:
        // The flag is flipped first, so FitPage fits the ranges under the new setting.
        SetFitToValidData(!fitToValidData_);
        FitPage(model_);
        emit fitToValidDataChanged(fitToValidData_);
        break;
    case kGraphCmdPoints:
        pointBar_->setVisible(!PointsBarVisible());
        break;
    default:
        break;
    }
    // This runs after every id, unknown ones too, so the panel's menu matches the current state.
    UpdateMenuState();
}

bool CGraphWnd::ZoomIn() {
    const auto rect = Panel()->ZoomRect();
    // Returns false when nothing has been dragged; otherwise the tool must also be on.
    return rect && ZoomIn(*rect);
}

void CGraphWnd::SetFitToValidData(bool on) {
    fitToValidData_ = on;
    model_.SetFitToValidData(on);
    UpdateMenuState();
}

bool CGraphWnd::ZoomIn(const QRect& panelRect) {
    return zoomTool_ && ZoomToRect(panelRect);
}

bool CGraphWnd::ZoomToRect(const QRect& panelRect) {
    const QSize size = Panel()->size();
    // normalized() makes a rectangle dragged up or to the left usable. QRect's right() and
    // bottom() are its last pixels, so +1 gives the far edge: a drag from x 10 with width 20 has
    // right() 29 and spans pixels 10 to 30. The bottom edge gives y0 and the top gives y1. The
    // method always returns true.
    const QRect r = panelRect.normalized();
    const double x0 = CGraphRenderer::DataX(model_, r.left(), size.width());
    const double x1 = CGraphRenderer::DataX(model_, r.right() + 1, size.width());
    const double y0 = CGraphRenderer::DataY(model_, r.bottom() + 1, size.height());
    const double y1 = CGraphRenderer::DataY(model_, r.top(), size.height());
    // GraphZoom gets the rows, or the empty table, and fills in the start and stop texts and the
    // row numbers it returns.
    const auto rows = zoom_.ZoomIn(model_, x0, x1, y0, y1, scene_.rows ? *scene_.rows : kNoRows);
    Panel()->ClearZoomRect();
    emit zoomed(ToQString(rows.startText), ToQString(rows.stopText), rows.first, rows.last);
    return true;
}

void CGraphWnd::WheelZoom(QPoint panelPoint, double steps) {
    // With no wheel movement, or no data extents to zoom within, nothing changes.
    if (steps == 0 || !model_.GetDataExtents())
        return;
    const QSize size = Panel()->size();
    const auto r = model_.GetAxisRanges();
    const double x = CGraphRenderer::DataX(model_, panelPoint.x(), size.width());
    const double y = CGraphRenderer::DataY(model_, panelPoint.y(), size.height());
    // factor = 0.8^steps scales the distance from the pointer to each edge, so the data point
    // under the pointer stays put. With x at 50 in 0..100, one step in gives 10..90, and one step
    // out (factor 1.25) gives -12.5..112.5.
    const double factor = std::pow(kWheelZoomFactor, steps);
    const double x0 = x - (x - r.minX) * factor;
    const double x1 = x + (r.maxX - x) * factor;
    const double y0 = y - (y - r.minY) * factor;
    const double y1 = y + (r.maxY - y) * factor;
    const auto& full = zoom_.FullRanges();
    // Once zooming out would cover the whole report in x, the window pops one zoom level instead
    // of showing a range wider than the data.
    if (steps < 0 && x0 <= full.minX && x1 >= full.maxX) {
        if (zoom_.Level() > 0)
            ZoomOut();
        return;
    }
    // Closer than two rows there is nothing more to see.
    if (steps > 0 && x1 - x0 < 2)
        return;
    // x is clamped to the full range but y is not.
    const auto rows = zoom_.ZoomIn(model_, std::max(x0, full.minX), std::min(x1, full.maxX), y0, y1,
                                   scene_.rows ? *scene_.rows : kNoRows);
    emit zoomed(ToQString(rows.startText), ToQString(rows.stopText), rows.first, rows.last);
}

void CGraphWnd::ZoomToRows(double first, double last) {
    const auto r = model_.GetAxisRanges();
    // The current value range is kept, so only the time axis changes.
    const auto rows =
        zoom_.ZoomIn(model_, first, last, r.minY, r.maxY, scene_.rows ? *scene_.rows : kNoRows);
    emit zoomed(ToQString(rows.startText), ToQString(rows.stopText), rows.first, rows.last);
}

void CGraphWnd::ZoomOut() {
    zoom_.ZoomOut(model_);
    // After zooming out the tool is off and any dragged rectangle is dropped.
    SetZoomTool(false);
    emit zoomedOut();
}

QString CGraphWnd::PositionText(QPoint panelPoint) const {
    const QSize size = Panel()->size();
    const double x = CGraphRenderer::DataX(model_, panelPoint.x(), size.width());
    const double y = CGraphRenderer::DataY(model_, panelPoint.y(), size.height());
    char number[64];
    // The x text is the time label at x when rows are set; an empty label, or no rows, falls back
    // to x with one decimal, so 12.345 gives "12.3".
    std::string xText =
        scene_.rows ? GraphTimeLabel(*scene_.rows, x, scene_.timeFormat) : std::string();
    if (xText.empty()) {
        std::snprintf(number, sizeof number, "%.1f", x);
        xText = number;
    }
    std::snprintf(number, sizeof number, "%.1f", y);
    char text[160];
    std::snprintf(text, sizeof text, kGraphPositionFormat, xText.c_str(), number);
    return ToQString(text);
}

void CGraphWnd::render(QPainter& painter, QSize size) const {
    // The copy leaves the live scene's drag rectangle in place for the screen.
    CGraphScene still = scene_;
    still.zoomRect.reset(); // a copy shows the graph, not the rectangle being dragged
    CGraphRenderer::Render(painter, size, still);
}

QImage CGraphWnd::ToImage(QSize size) const {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    render(painter, size);
    return image;
}

} // namespace qv7
