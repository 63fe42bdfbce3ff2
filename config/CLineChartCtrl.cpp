/*
 * Paints a black chart with horizontal grid lines, four corner labels and one polyline per Line.
 * Each Line points at a deque owned elsewhere, which must stay alive while it is set; callers call
 * update() after the values change. The spacing along x comes from the fixed point count given at
 * construction, not from how many values a line holds.
 */
#include "config/CLineChartCtrl.h"

#include <QPainter>
#include <QPainterPath>

namespace qv7 {

namespace {
// kMargin pixels on each side hold the labels; kGridLines bands give kGridLines + 1 lines, with
// the top and bottom lines included.
constexpr int kMargin = 40;
constexpr int kGridLines = 4;
} // namespace

CLineChartCtrl::CLineChartCtrl(std::size_t points, QWidget* parent)
    : QWidget(parent), points_(points) {
    setMinimumSize(sizeHint());
}

void CLineChartCtrl::setLines(std::vector<Line> lines) {
    lines_ = std::move(lines);
    update();
}

void CLineChartCtrl::clear() {
    // Drops the pointers to the plotted deques as well as the labels, so nothing but the grid is
    // drawn until setLines is called again.
    lines_.clear();
    for (QString& label : labels_)
        label.clear();
    update();
}

void CLineChartCtrl::setLabels(QString leftTop, QString leftBottom, QString rightTop,
                               QString rightBottom) {
    labels_[0] = std::move(leftTop);
    labels_[1] = std::move(leftBottom);
    labels_[2] = std::move(rightTop);
    labels_[3] = std::move(rightBottom);
    update();
}

void CLineChartCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QRect plot = rect().adjusted(kMargin, 8, -kMargin, -8);
    painter.setPen(QPen(QColor(0, 96, 0), 1));
    for (int i = 0; i <= kGridLines; ++i) {
        // This uses integer division: with a plot height of 184, the lines fall 0, 46, 92, 138 and
        // 184 pixels down.
        const int y = plot.top() + plot.height() * i / kGridLines;
        painter.drawLine(plot.left(), y, plot.right(), y);
    }
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, plot.top() - 6, kMargin - 2, 14), Qt::AlignRight, labels_[0]);
    painter.drawText(QRect(0, plot.bottom() - 8, kMargin - 2, 14), Qt::AlignRight, labels_[1]);
    painter.drawText(QRect(plot.right() + 2, plot.top() - 6, kMargin, 14), Qt::AlignLeft,
                     labels_[2]);
    painter.drawText(QRect(plot.right() + 2, plot.bottom() - 8, kMargin, 14), Qt::AlignLeft,
                     labels_[3]);
    // With fewer than two points, points_ - 1 would give no spacing, so only the grid and labels
    // are drawn.
    if (points_ < 2)
        return;
    // For example, a width of 340 with 101 points gives 3.4 pixels per point.
    const double step = double(plot.width()) / double(points_ - 1);
    for (const Line& line : lines_) {
        // Lines with no values or a top of zero or less are skipped, since top is the divisor
        // below.
        if (!line.values || line.values->empty() || line.top <= 0)
            continue;
        QPainterPath path;
        // The newest point sits at the right edge; older ones scroll out to the left.
        double x = plot.right() - step * double(line.values->size() - 1);
        bool first = true;
        for (const int value : *line.values) {
            // Values outside 0..top are pinned to the bottom or top edge instead of being drawn
            // outside the plot.
            const double clamped = std::clamp(value, 0, line.top);
            const double y = plot.bottom() - plot.height() * clamped / line.top;
            first ? path.moveTo(x, y) : path.lineTo(x, y);
            first = false;
            x += step;
        }
        painter.setPen(QPen(line.colour, 1));
        painter.drawPath(path);
    }
}

} // namespace qv7
