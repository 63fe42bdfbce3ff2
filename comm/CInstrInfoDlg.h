#pragma once
// "Instrument Info": the connected instrument's identity. Its OK runs what closing the
// window does (battery warning, registration offer) through the callback.

#include "comm/InstrumentInfo.h"

#include <QDialog>

#include <functional>

class QLabel;

namespace qv7 {

class CInstrInfoDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CInstrInfoDlg(std::function<void()> onOk, QWidget* parent = nullptr);

    void setIdentity(const InstrumentIdentity& identity);
    QString field(int row) const;

    void accept() override;

  private:
    std::function<void()> onOk_;
    QLabel* values_[5];
};

} // namespace qv7
