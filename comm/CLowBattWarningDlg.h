#pragma once
// The warning shown when the instrument reports a low battery.

#include <QDialog>

namespace qv7 {

class CLowBattWarningDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CLowBattWarningDlg(QWidget* parent = nullptr);
};

} // namespace qv7
