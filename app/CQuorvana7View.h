#pragma once
// The main window's form view. It owns the program's one serial port, so the port lives
// exactly as long as the window that talks through it.

#include "comm/CSerialMFC.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace qv7 {

struct DataDocument;

class CQuorvana7View : public QWidget {
    Q_OBJECT

  public:
    explicit CQuorvana7View(QWidget* parent = nullptr);

    CSerialMFC& serialPort() { return serial_; }
    const CSerialMFC& serialPort() const { return serial_; }

    // The open data file: its report list and the summary of the report shown, as text.
    void showDocument(const DataDocument& document);
    // Back to the start layout.
    void clearDocument();
    QString documentText() const;

  private:
    CSerialMFC serial_;
    QLabel* product_ = nullptr;
    QLabel* emptyHint_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
};

} // namespace qv7
