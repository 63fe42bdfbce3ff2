#pragma once
// "Select Calibration Type": the modeless choice of the next calibration step, enabled by
// the instrument's model and the sequence mode. It stays with the window between
// calibrations and preselects the step that comes next.

#include "config/CalibrationMath.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QPushButton;

namespace qv7 {

class CSelCalibTypeDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CSelCalibTypeDlg(QWidget* parent = nullptr);

    // Enables the choices and preselects type (a calibration type, 5 counting as 2).
    void offer(const CalibrationChoices& choices, int type);
    // The choice that "OK" takes: one of kCalSerialNumber..kCalDefaults.
    int choice() const;
    // "OK": the dialog hides and chosen is called with the choice.
    std::function<void(int)> chosen;

  private:
    QButtonGroup* group_;
    QPushButton* ok_;
};

} // namespace qv7
