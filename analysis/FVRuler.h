#pragma once
// The value ruler left of the panel, labelled with "%.1f".

#include "analysis/FRuler.h"

namespace qv7 {

class FVRuler : public FRuler {
    Q_OBJECT
  public:
    using FRuler::FRuler;

  protected:
    void Draw(QPainter& painter) override;
};

} // namespace qv7
