#pragma once
// The time ruler under the panel: date and time labels taken from the rows at its ticks.

#include "analysis/FRuler.h"

namespace qv7 {

class FHRuler : public FRuler {
    Q_OBJECT
  public:
    using FRuler::FRuler;

  protected:
    void Draw(QPainter& painter) override;
};

} // namespace qv7
