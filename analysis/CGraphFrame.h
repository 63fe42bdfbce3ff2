#pragma once
// Lays out the panel, the two rulers and the legend area as the offscreen drawing does,
// and passes the graph's change notifications on to the panel, the rulers and the
// "Points" bar.

#include <QWidget>

namespace qv7 {

struct CGraphScene;
class CGraphPanel;
class CPointViewBar;
class FHRuler;
class FVRuler;

class CGraphFrame : public QWidget {
    Q_OBJECT
  public:
    CGraphFrame(CGraphScene& scene, QWidget* parent);

    CGraphPanel* Panel() const { return panel_; }
    FHRuler* TimeRuler() const { return timeRuler_; }
    FVRuler* ValueRuler() const { return valueRuler_; }
    void SetPointBar(CPointViewBar* bar) { pointBar_ = bar; }

    void OnGraphChange(int code, int slot, int index);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    CGraphScene& scene_;
    CGraphPanel* panel_;
    FHRuler* timeRuler_;
    FVRuler* valueRuler_;
    CPointViewBar* pointBar_ = nullptr;
};

} // namespace qv7
