#pragma once
// "Alarms" of the three-channel KX410. Its three threshold groups fill the page, and
// Enter there must not close the sheet with half-typed thresholds.

#include "config/CAlarmPropPage.h"

namespace qv7 {

class CAlarm_ND_PropPage : public CAlarmPropPage {
    Q_OBJECT
  public:
    explicit CAlarm_ND_PropPage(const SetupPageContext& context, QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace qv7
