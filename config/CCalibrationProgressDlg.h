#pragma once
// "Instrument Calibration": the channels as the logger reads them, the step, and the
// readings taken in it. "Cancel", confirmed, stops the calibration.

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;

namespace qv7 {

class CCalibrationProgressDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CCalibrationProgressDlg(QWidget* parent = nullptr);

    void setReadings(const QString& internal, const QString& external, const QString& humidity);
    void setCaption(const QString& caption);
    void setReadingsTaken(int readings);
    int readingsTaken() const;
    QString caption() const;
    // "Cancel": asks whether to leave, then calls cancelled.
    std::function<bool()> confirmExit;
    std::function<void()> cancelled;

    void reject() override;

  private:
    QLineEdit* internal_;
    QLineEdit* external_;
    QLineEdit* humidity_;
    QLabel* caption_;
    QProgressBar* bar_;
};

} // namespace qv7
