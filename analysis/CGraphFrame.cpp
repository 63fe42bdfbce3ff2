/*
 * Hosts the plot panel, the time ruler and the value ruler over a shared CGraphScene.
 * CGraphLayout::For sets their geometry on each resize. The frame itself paints only the white
 * background and the legend area. OnGraphChange always repaints the panel, repaints the rulers
 * only for kGraphDisplayChanged, and forwards every change to the Points bar when one is set.
 */
#include "analysis/CGraphFrame.h"

#include "analysis/CGraphPanel.h"
#include "analysis/CGraphRenderer.h"
#include "analysis/CPointViewBar.h"
#include "analysis/FHRuler.h"
#include "analysis/FVRuler.h"

#include <QPainter>

namespace qv7 {

CGraphFrame::CGraphFrame(CGraphScene& scene, QWidget* parent)
    : QWidget(parent), scene_(scene), panel_(new CGraphPanel(scene, this)),
      timeRuler_(new FHRuler(scene, this)), valueRuler_(new FVRuler(scene, this)) {}

void CGraphFrame::OnGraphChange(int code, int slot, int index) {
    panel_->update();
    if (code == kGraphDisplayChanged) {
        timeRuler_->update();
        valueRuler_->update();
    }
    if (pointBar_)
        pointBar_->OnGraphChange(code, slot, index);
}

void CGraphFrame::resizeEvent(QResizeEvent*) {
    const auto layout = CGraphLayout::For(size());
    valueRuler_->setGeometry(layout.valueRuler);
    panel_->setGeometry(layout.plot);
    timeRuler_->setGeometry(layout.timeRuler);
}

void CGraphFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const auto layout = CGraphLayout::For(size());
    painter.fillRect(rect(), Qt::white);
    painter.translate(layout.legend.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), layout.legend.size()));
    CGraphRenderer::DrawLegend(painter, layout.legend.size(), scene_);
}

} // namespace qv7
