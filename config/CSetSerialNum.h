#pragma once
// "Set Serial number": the serial number the instrument leaves the workshop with, and
// the date and time its clock is set to.

#include "comm/SetupBlock.h"

#include <QDialog>

#include <string>

class QDateTimeEdit;
class QLineEdit;

namespace qv7 {

class Prompt;

class CSetSerialNum : public QDialog {
    Q_OBJECT
  public:
    explicit CSetSerialNum(Prompt& prompt, QWidget* parent = nullptr);

    // Takes the entries when the serial number can be written; otherwise says why.
    void accept() override;
    const std::string& serialNumber() const { return serial_; }
    const SetupDateTime& clock() const { return clock_; }

    QLineEdit* serialEdit() const { return serialEdit_; }
    QDateTimeEdit* dateEdit() const { return date_; }
    QDateTimeEdit* timeEdit() const { return time_; }

  private:
    Prompt& prompt_;
    QLineEdit* serialEdit_;
    QDateTimeEdit* date_;
    QDateTimeEdit* time_;
    std::string serial_;
    SetupDateTime clock_;
};

} // namespace qv7
