#pragma once
// The window's side of the service calibration: the password, the type dialog, the
// progress dialog and the questions of the steps, over the calibration controller.

#include "config/CalibrationController.h"

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace qv7 {

class CCalibrationProgressDlg;
class CSelCalibTypeDlg;

class CalibrationWindows : public CalibrationOperator {
  public:
    CalibrationWindows(CalibrationController& controller, Prompt& prompt, QWidget* parent);
    ~CalibrationWindows() override;
    CalibrationWindows(const CalibrationWindows&) = delete;
    CalibrationWindows& operator=(const CalibrationWindows&) = delete;

    // "Calibration": the entry, then the type dialog.
    void open();
    // What "OK" of the type dialog starts.
    void startChoice(int choice);

    // The dialogs' questions; tests answer them in place of a person.
    std::function<std::optional<std::string>()> askPassword;
    std::function<std::optional<int>()> askHumidityStep;
    std::function<std::optional<double>(double nominal)> askAppliedHumidity;
    std::function<bool()> askSerialNumber; // true when setSerialNumber() was called

    CSelCalibTypeDlg* typeDialog() const { return typeDialog_; }
    CCalibrationProgressDlg* progressDialog() const { return progress_; }

    bool confirmReference(const std::string& message) override;
    std::optional<int> chooseHumidityStep() override;
    std::optional<double> appliedHumidity() override;
    void progressShow() override;
    void progressReadings(const std::string& internal, const std::string& external,
                          const std::string& humidity) override;
    void progressCaption(const std::string& caption) override;
    void progressBar(int readings) override;
    void progressClose() override;

  private:
    void offerNext();

    CalibrationController& controller_;
    Prompt& prompt_;
    QWidget* parent_;
    CSelCalibTypeDlg* typeDialog_;                // child of parent_
    CCalibrationProgressDlg* progress_ = nullptr; // child of parent_, made on first use
    int humidityStep_ = kHumidity33;
};

} // namespace qv7
