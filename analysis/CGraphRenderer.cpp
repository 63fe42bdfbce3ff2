/*
 * Draws a CGraphScene with QPainter. CGraphLayout::For splits a size into a value ruler on the
 * left, the plot, a time ruler under the plot and a legend on the right. Render paints all four
 * parts into one painter; the panel, rulers and frame call the single Draw functions on their own
 * widgets. Data maps linearly to pixels through the model's axis ranges, with y growing upwards.
 * Grid lines and ruler ticks share Ticks, so they line up.
 */
#include "analysis/CGraphRenderer.h"

#include "analysis/GraphBuilder.h"
#include "analysis/GraphDecimation.h"
#include "analysis/TimeRulerLabels.h"
#include "common/QtText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv7 {

namespace {

constexpr int kValueRulerWidth = 56;
constexpr int kTimeRulerHeight = 36;
constexpr int kLegendWidth = 230;
constexpr int kLegendNarrowest = 70;
// A coded sample's tick, in pixels, and the narrowest band that still shows.
constexpr int kCodedTickLength = 10;
constexpr double kCodedBandMinWidth = 3;
// Roughly how far apart the ticks are: the time labels are wide, the values short.
constexpr int kTimeTickSpacing = 160;
constexpr int kValueTickSpacing = 40;

const QColor kPlotBackground(236, 236, 236);
const QColor kGridColour(200, 200, 200);

QColor ToColor(GraphRgb c) {
    return QColor(c.r, c.g, c.b);
}

// A tick step of 1, 2 or 5 times a power of ten, at least raw.
double NiceStep(double raw) {
    if (!(raw > 0))
        return 1;
    // Example: raw 37 has power 10; 1·10 and 2·10 fall short, so 5·10 = 50 is returned. A
    // non-positive or NaN raw gives 1.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw)
            return m * power;
    return 10 * power;
}

// The raw step is the data span covered by spacing pixels. Example: 0 to 1000 over 400 pixels with
// spacing 160 gives a raw step of 400 and a step of 500, so the ticks are 0, 500 and 1000. whole
// forces an integer step of at least 1.
std::vector<double> Ticks(double from, double to, int pixels, int spacing, bool whole) {
    std::vector<double> ticks;
    if (!(to > from) || pixels <= 0)
        return ticks;
    double step = NiceStep((to - from) * spacing / pixels);
    if (whole)
        step = std::max(1.0, std::round(step));
    // A tick at zero may come out as -0 or a hair beside it, which would read "-0.0".
    for (double t = std::ceil(from / step) * step; t <= to + step * 1e-9; t += step)
        ticks.push_back(std::abs(t) < step * 1e-9 ? 0.0 : t);
    return ticks;
}

// A flat or inverted range maps every x to 0 instead of dividing by zero.
double ScreenX(const GraphExtents& r, double x, int width) {
    return r.maxX > r.minX ? (x - r.minX) / (r.maxX - r.minX) * width : 0;
}

// Screen y grows downwards, so the value is flipped; a flat range puts everything on the bottom
// edge.
double ScreenY(const GraphExtents& r, double y, int height) {
    return r.maxY > r.minY ? height - (y - r.minY) / (r.maxY - r.minY) * height : height;
}

} // namespace

CGraphLayout CGraphLayout::For(QSize size) {
    CGraphLayout l;
    // At small widths the legend gives way, so that the plot keeps two thirds of the width.
    int legend = std::clamp(size.width() / 3 - kValueRulerWidth, 0, kLegendWidth);
    // A legend too narrow for a word would only show pieces of letters.
    if (legend < kLegendNarrowest)
        legend = 0;
    // Example: width 900 gives 300 - 56 = 244, clamped to 230. Width 300 gives 44, which is under
    // 70, so there is no legend and the plot gets 244.
    const int plotWidth = std::max(0, size.width() - kValueRulerWidth - legend);
    const int plotHeight = std::max(0, size.height() - kTimeRulerHeight);
    l.valueRuler = QRect(0, 0, kValueRulerWidth, plotHeight);
    l.plot = QRect(kValueRulerWidth, 0, plotWidth, plotHeight);
    l.timeRuler = QRect(kValueRulerWidth, plotHeight, plotWidth, kTimeRulerHeight);
    // The legend spans the full height, beside both the plot and the time ruler.
    l.legend = QRect(kValueRulerWidth + plotWidth, 0, legend, size.height());
    return l;
}

QFont CGraphRenderer::LegendFont() {
    QFont font(kLegendFontFamily);
    font.setStyleHint(QFont::Serif);
    font.setPointSize(10);
    return font;
}

// Maps a panel pixel back to data x through PixelToData, with data units per pixel as the scale; y
// below is flipped first.
double CGraphRenderer::DataX(const GraphModel& model, double pixel, int width) {
    const auto r = model.GetAxisRanges();
    return PixelToData(pixel, 0, width > 0 ? (r.maxX - r.minX) / width : 0, r.minX, r.maxX);
}

double CGraphRenderer::DataY(const GraphModel& model, double pixel, int height) {
    const auto r = model.GetAxisRanges();
    return PixelToData(height - pixel, 0, height > 0 ? (r.maxY - r.minY) / height : 0, r.minY,
                       r.maxY);
}

void CGraphRenderer::Render(QPainter& painter, QSize size, const CGraphScene& scene) {
    const auto layout = CGraphLayout::For(size);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    // Each part draws at its own origin, clipped to its rectangle; save/restore undoes both before
    // the next part.
    const auto part = [&](const QRect& rect, auto draw) {
        painter.save();
        painter.translate(rect.topLeft());
        painter.setClipRect(QRect(QPoint(0, 0), rect.size()));
        draw(painter, rect.size(), scene);
        painter.restore();
    };
    part(layout.valueRuler, DrawValueRuler);
    part(layout.plot, DrawPlot);
    part(layout.timeRuler, DrawTimeRuler);
    part(layout.legend, DrawLegend);
}

void CGraphRenderer::DrawPlot(QPainter& painter, QSize size, const CGraphScene& scene) {
    painter.fillRect(QRect(QPoint(0, 0), size), kPlotBackground);
    if (!scene.model)
        return;
    const GraphModel& model = *scene.model;
    const auto r = model.GetAxisRanges();
    const int w = size.width();
    const int h = size.height();
    const unsigned flags = model.GetDisplayFlags();

    // With axes shown, the grid uses the same Ticks calls as the rulers, so each line meets a
    // ruler tick.
    if (flags & kGraphAxesShown) {
        painter.setPen(QPen(kGridColour, 0));
        for (const double t : Ticks(r.minX, r.maxX, w, kTimeTickSpacing, true))
            painter.drawLine(QPointF(ScreenX(r, t, w), 0), QPointF(ScreenX(r, t, w), h));
        for (const double t : Ticks(r.minY, r.maxY, h, kValueTickSpacing, false))
            painter.drawLine(QPointF(0, ScreenY(r, t, h)), QPointF(w, ScreenY(r, t, h)));
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRect(QRect(0, 0, w - 1, h - 1));
    }

    // Coded samples are no readings: their rows get a hatched band across the plot and a
    // tick in the channel's colour, and the line breaks there instead of diving to them.
    const double rowWidth = r.maxX > r.minX ? w / (r.maxX - r.minX) : w;
    const double bandWidth = std::max(kCodedBandMinWidth, rowWidth);
    const QBrush hatch(ToColor(kGraphCodedMarkColour), Qt::BDiagPattern);
    // Bands are painted in a pass of their own before any line, so lines and ticks lie on top of
    // them.
    for (int slot = model.FirstSeries(); slot != -1; slot = model.NextSeries(slot)) {
        const auto* series = model.GetSeries(slot);
        if (!series->IsVisible() || !series->HasCoded())
            continue;
        const auto& points = series->GetPoints();
        for (int i = 0; i < series->GetPointCount(); ++i)
            if (series->IsCoded(i) && points[i].x >= r.minX && points[i].x <= r.maxX)
                painter.fillRect(
                    QRectF(ScreenX(r, points[i].x, w) - bandWidth / 2, 0, bandWidth, h), hatch);
    }

    QPolygonF line;
    // Thins a run with DecimateForDrawing for the shown x range and width, then draws it as one
    // polyline with a cosmetic pen in the series colour. With point marks on, each drawn point
    // also gets a 4x4 square. The polygon buffer is reused between runs.
    const auto drawRun = [&](const std::vector<GraphPoint>& run, const CGraphProps& series) {
        const auto points = DecimateForDrawing(run, r.minX, r.maxX, w);
        line.resize(static_cast<qsizetype>(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i)
            line[static_cast<qsizetype>(i)] =
                QPointF(ScreenX(r, points[i].x, w), ScreenY(r, points[i].y, h));
        painter.setPen(QPen(ToColor(series.GetColour()), 0));
        painter.drawPolyline(line);
        if (flags & kGraphPointMarks)
            for (const auto& p : line)
                painter.drawRect(QRectF(p.x() - 2, p.y() - 2, 4, 4));
    };
    std::vector<GraphPoint> run;
    for (int slot = model.FirstSeries(); slot != -1; slot = model.NextSeries(slot)) {
        const auto* series = model.GetSeries(slot);
        if (!series->IsVisible() || series->GetPointCount() == 0)
            continue;
        if (!series->HasCoded()) {
            drawRun(series->GetPoints(), *series);
            continue;
        }
        const auto& points = series->GetPoints();
        // Draws the points gathered so far, if any, and empties the run, so the line ends before a
        // coded sample and starts again after it.
        const auto flush = [&] {
            if (!run.empty())
                drawRun(run, *series);
            run.clear();
        };
        painter.setPen(QPen(ToColor(series->GetColour()), 2));
        for (int i = 0; i < series->GetPointCount(); ++i) {
            if (!series->IsCoded(i)) {
                run.push_back(points[i]);
                continue;
            }
            flush();
            // A coded sample outside the shown x range gets no tick but still breaks the line.
            if (points[i].x < r.minX || points[i].x > r.maxX)
                continue;
            // Where the coded value lies off the range shown, the tick sits at the edge.
            const double x = ScreenX(r, points[i].x, w);
            // Example: with h = 200 the tick's centre is kept between 5 and 195, so the whole
            // 10-pixel tick stays inside.
            const double y = std::clamp(ScreenY(r, points[i].y, h), kCodedTickLength / 2.0,
                                        h - kCodedTickLength / 2.0);
            painter.setPen(QPen(ToColor(series->GetColour()), 2));
            painter.drawLine(QPointF(x, y - kCodedTickLength / 2.0),
                             QPointF(x, y + kCodedTickLength / 2.0));
        }
        flush();
    }

    if (scene.zoomRect) {
        painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(scene.zoomRect->normalized());
    }
}

// Labels each value tick with one decimal, right-aligned against a 5-pixel mark, then writes the
// y-axis title turned to read from bottom to top.
void CGraphRenderer::DrawValueRuler(QPainter& painter, QSize size, const CGraphScene& scene) {
    if (!scene.model)
        return;
    const auto r = scene.model->GetAxisRanges();
    painter.setPen(Qt::black);
    const int h = size.height();
    for (const double t : Ticks(r.minY, r.maxY, h, kValueTickSpacing, false)) {
        const double y = ScreenY(r, t, h);
        painter.drawLine(QPointF(size.width() - 5, y), QPointF(size.width(), y));
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", t);
        painter.drawText(QRectF(0, y - 8, size.width() - 7, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromLatin1(text));
    }
    painter.save();
    // After the move to (10, h/2) and the -90 degree turn, the title box of length h is centred on
    // the ruler's height.
    painter.translate(10, h / 2.0);
    painter.rotate(-90);
    painter.drawText(QRectF(-h / 2.0, -8, h, 16), Qt::AlignCenter,
                     ToQString(scene.model->YAxis().title));
    painter.restore();
}

void CGraphRenderer::DrawTimeRuler(QPainter& painter, QSize size, const CGraphScene& scene) {
    if (!scene.model)
        return;
    const auto r = scene.model->GetAxisRanges();
    painter.setPen(Qt::black);
    const int w = size.width();
    if (!scene.rows)
        return;
    const QFontMetricsF metrics(painter.font());
    const auto textWidth = [&metrics](const std::string& text) {
        return metrics.horizontalAdvance(ToQString(text));
    };
    // TimeRulerLabels chooses the positions and texts, measuring each text with the painter's
    // current font through textWidth.
    for (const RulerLabel& label :
         TimeRulerLabels(*scene.rows, r.minX, r.maxX, w, scene.timeFormat, textWidth)) {
        const double x = ScreenX(r, label.x, w);
        painter.drawLine(QPointF(x, 0), QPointF(x, 5));
        painter.drawText(QRectF(label.left, 6, label.width + 1, 16), Qt::AlignLeft | Qt::AlignTop,
                         ToQString(label.text));
    }
}

void CGraphRenderer::DrawLegend(QPainter& painter, QSize size, const CGraphScene& scene) {
    // A callback, when set, replaces the default legend completely.
    if (scene.legendCallback) {
        scene.legendCallback(painter, size);
        return;
    }
    painter.setFont(LegendFont());
    const QFontMetrics metrics(painter.font());
    const int line = metrics.height() + 4;
    const int swatch = metrics.height() - 4;
    int y = 6;
    for (const auto& entry : scene.legend) {
        int x = 8;
        if (entry.swatch) {
            const QRect box(x, y + 2, swatch * 2, swatch);
            // Hatched swatches use the same diagonal pattern as the coded bands in the plot.
            if (entry.hatched)
                painter.fillRect(box, QBrush(ToColor(*entry.swatch), Qt::BDiagPattern));
            else
                painter.fillRect(box, ToColor(*entry.swatch));
            x += swatch * 2 + 6;
        }
        const QRect box(x, y, size.width() - x - 4, size.height() - y);
        QRect used;
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         ToQString(entry.text), &used);
        // Each entry takes at least one line height, and more when its text wrapped. Example: with
        // a font height of 16, line is 20; text that wraps to a used height of 32 advances y by
        // 36.
        y += std::max(line, used.height() + 4);
    }
}

} // namespace qv7
