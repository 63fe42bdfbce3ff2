/*
 * Hands the widget's size and the shared scene to the renderer.
 */
#include "analysis/FVRuler.h"

#include "analysis/CGraphRenderer.h"

namespace qv7 {

void FVRuler::Draw(QPainter& painter) {
    CGraphRenderer::DrawValueRuler(painter, size(), scene_);
}

} // namespace qv7
