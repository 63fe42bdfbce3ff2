#pragma once
// A ruler beside the graph's panel. The two rulers differ only in what they draw; both
// follow the axis ranges of the graph they belong to.

#include <QWidget>

namespace qv7 {

struct CGraphScene;

class FRuler : public QWidget {
    Q_OBJECT
  public:
    FRuler(const CGraphScene& scene, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void Draw(QPainter& painter) = 0;

    const CGraphScene& scene_;
};

} // namespace qv7
