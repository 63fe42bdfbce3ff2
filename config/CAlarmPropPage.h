#pragma once
// "Alarms": per alarm its enable box and thresholds, the alarms the instrument reports
// with a Reset each, and the battery. Serves the two-channel kinds; the three-channel
// variant derives from it.

#include "config/CSetupPage.h"
#include "config/SetupPageRules.h"

#include <vector>

class QCheckBox;
class QProgressBar;
class QPushButton;

namespace qv7 {

class SetupIndicator;
class ThresholdEdit;

class CAlarmPropPage : public CSetupPage {
    Q_OBJECT
  public:
    explicit CAlarmPropPage(const SetupPageContext& context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;

  private:
    struct AlarmControls {
        QCheckBox* enable;
        ThresholdEdit* max;
        ThresholdEdit* min;
        SetupIndicator* highLed;
        QPushButton* resetHigh;
        SetupIndicator* lowLed;
        QPushButton* resetLow;
    };

    void reset(std::size_t row, bool high);

    std::vector<AlarmRow> rows_;
    std::vector<AlarmControls> alarms_;
    QProgressBar* battery_;
    SetupIndicator* batteryNormal_;
    SetupIndicator* batteryLow_;
};

} // namespace qv7
