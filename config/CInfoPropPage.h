#pragma once
// "Info": the instrument's identity, and the user code the user gives it.

#include "config/CSetupPage.h"

class QLineEdit;

namespace qv7 {

class CInfoPropPage : public CSetupPage {
    Q_OBJECT
  public:
    explicit CInfoPropPage(const SetupPageContext& context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;

  private:
    QLineEdit* type_;
    QLineEdit* serial_;
    QLineEdit* firmwareVersion_;
    QLineEdit* firmwareDate_;
    QLineEdit* userCode_;
};

} // namespace qv7
