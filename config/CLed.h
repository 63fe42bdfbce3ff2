#pragma once
// A round indicator lamp drawn with QPainter: lit in its colour, dark in a dim shade of it.
// It can flash for a moment, as the activity and writing lamps do at each reading.

#include <QColor>
#include <QWidget>

class QTimer;

namespace qv7 {

class CLed : public QWidget {
  public:
    explicit CLed(QColor colour, QWidget* parent = nullptr);
    void setLit(bool lit);
    bool isLit() const { return lit_; }
    // Lit for ms milliseconds, then dark.
    void flash(int ms);
    QSize sizeHint() const override { return {16, 16}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_;
    bool lit_ = false;
    QTimer* flashTimer_;
};

} // namespace qv7
