#pragma once
// "Current Settings": the instrument as it was read, nothing editable. Serves the
// two-channel kinds; the three-channel variant derives from it.

#include "config/CSetupPage.h"

#include <vector>

class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;

namespace qv7 {

class SetupIndicator;

class CCurSettingPropPage : public CSetupPage {
    Q_OBJECT
  public:
    explicit CCurSettingPropPage(const SetupPageContext& context, QWidget* parent = nullptr);

    void OnSetActive() override;

  protected:
    // The three-channel page shows the user code with its aligning blanks.
    CCurSettingPropPage(const SetupPageContext& context, bool trimUserCode, QWidget* parent);

  private:
    struct AlarmControls {
        SetupIndicator* enabled;
        QLineEdit* min;
        QLineEdit* max;
    };

    void build();

    bool trimUserCode_;
    QLineEdit* type_ = nullptr;
    QLineEdit* serial_ = nullptr;
    QLineEdit* userCode_ = nullptr;
    QLineEdit* firmwareVersion_ = nullptr;
    QLineEdit* firmwareDate_ = nullptr;
    QDateEdit* instrDate_ = nullptr;
    QTimeEdit* instrTime_ = nullptr;
    QDateEdit* startDate_ = nullptr;
    QTimeEdit* startTime_ = nullptr;
    QDateEdit* stopDate_ = nullptr;
    QTimeEdit* stopTime_ = nullptr;
    QLineEdit* interval_ = nullptr;
    QLineEdit* startType_ = nullptr;
    SetupIndicator* continuousMem_ = nullptr;
    QLineEdit* unit_ = nullptr;
    QLineEdit* channels_ = nullptr;
    std::vector<AlarmControls> alarms_;
};

} // namespace qv7
