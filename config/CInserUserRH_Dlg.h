#pragma once
// "Insert RH value really applied": the humidity of the reference container as its
// own instrument shows it, which the step's counts are calibrated to.

#include <QDialog>

class QDoubleSpinBox;

namespace qv7 {

class CInserUserRH_Dlg : public QDialog {
    Q_OBJECT
  public:
    // nominal: the container's humidity, offered first.
    explicit CInserUserRH_Dlg(double nominal, QWidget* parent = nullptr);
    double value() const;
    QDoubleSpinBox* edit() const { return edit_; }

  private:
    QDoubleSpinBox* edit_;
};

} // namespace qv7
