#pragma once
// The scrolling chart of live reading: one line per channel over a fixed number of points,
// each line on its own range, the newest point at the right; the labels of the two axes
// at the corners. Drawn with QPainter from the plotted values the reading keeps.

#include <QColor>
#include <QString>
#include <QWidget>

#include <deque>
#include <vector>

namespace qv7 {

class CLineChartCtrl : public QWidget {
  public:
    explicit CLineChartCtrl(std::size_t points, QWidget* parent = nullptr);

    struct Line {
        QColor colour;
        int top = 1000; // the range is 0 to top
        const std::deque<int>* values = nullptr;
    };
    void setLines(std::vector<Line> lines);
    void clear();
    // Top and bottom labels of the left and right axes; hidden when empty.
    void setLabels(QString leftTop, QString leftBottom, QString rightTop, QString rightBottom);
    QSize sizeHint() const override { return {420, 200}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::size_t points_;
    std::vector<Line> lines_;
    QString labels_[4];
};

} // namespace qv7
