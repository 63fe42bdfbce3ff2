#pragma once
// "Date - Time": the instrument clock (optionally set to the PC's), the sampling
// interval with what the memory then lasts, and how recording starts and stops.

#include "config/CSetupPage.h"

#include <QTimer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QTimeEdit;

namespace qv7 {

class CDatePropPage : public CSetupPage {
    Q_OBJECT
  public:
    explicit CDatePropPage(const SetupPageContext& context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;

    // Runs while the page is active and the PC's clock is shown.
    const QTimer& clockTimer() const { return timer_; }

  private:
    void onUpdateToggled(bool checked);
    void onStartModeChanged(int index);
    // On activation: the pickers of the start mode, with the block's values for "Date".
    void showStartMode(int index);
    void setStartPickersEnabled(bool enabled);
    void updateMemoryFigures();
    void refreshComputerTime();

    QTimer timer_;
    bool loading_ = false;
    QDateEdit* instrDate_;
    QTimeEdit* instrTime_;
    QCheckBox* update_;
    QDateEdit* pcDate_;
    QTimeEdit* pcTime_;
    QLabel* warningIcon_;
    QLabel* warningText_;
    QComboBox* interval_;
    QComboBox* startMode_;
    QDateEdit* startDate_;
    QTimeEdit* startTime_;
    QDateEdit* stopDate_;
    QTimeEdit* stopTime_;
    QLabel* totalMemory_;
    QLabel* freeMemory_;
};

} // namespace qv7
