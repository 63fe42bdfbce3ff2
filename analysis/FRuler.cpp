/*
 * Each paint clears the ruler to white before the subclass's Draw paints over it.
 */
#include "analysis/FRuler.h"

#include <QPainter>

namespace qv7 {

FRuler::FRuler(const CGraphScene& scene, QWidget* parent) : QWidget(parent), scene_(scene) {}

void FRuler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    Draw(painter);
}

} // namespace qv7
