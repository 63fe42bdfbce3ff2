/*
 * Hands the widget's size and the shared scene to the renderer.
 */
#include "analysis/FHRuler.h"

#include "analysis/CGraphRenderer.h"

namespace qv7 {

void FHRuler::Draw(QPainter& painter) {
    CGraphRenderer::DrawTimeRuler(painter, size(), scene_);
}

} // namespace qv7
