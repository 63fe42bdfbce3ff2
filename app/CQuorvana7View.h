#pragma once
// The main window's form view. It owns the program's one serial port, so the port lives
// exactly as long as the window that talks through it.

#include "comm/CSerialMFC.h"

#include <QWidget>

class QLabel;

namespace qv7 {

class CQuorvana7View : public QWidget {
    Q_OBJECT

  public:
    explicit CQuorvana7View(QWidget* parent = nullptr);

    CSerialMFC& serialPort() { return serial_; }
    const CSerialMFC& serialPort() const { return serial_; }

  private:
    CSerialMFC serial_;
    QLabel* emptyHint_ = nullptr;
};

} // namespace qv7
