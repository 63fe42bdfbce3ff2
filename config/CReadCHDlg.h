#pragma once
// "Read Channels": the live reading window. Readouts, the scrolling chart, alarm lamps with
// their reset buttons, the alarm history, the battery and "Enable Storing"; what they show
// comes from LiveReading, which polls the logger while the window is open. CReadCHDlg
// serves the two-channel kinds, CReadCH_ND_Dlg the three-channel one.

#include "config/LiveReading.h"

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace qv7 {

class CDigiDisplay;
class CLed;
class CLineChartCtrl;

class CReadCHDlg : public QDialog, private LiveReadingListener {
  public:
    CReadCHDlg(InstrumentLink& link, ConnectedInstrument& instrument, const Workspace& workspace,
               Prompt& prompt, QWidget* parent = nullptr);
    ~CReadCHDlg() override;

    // "Read Temp/Hum": starts the reading and shows the window afresh.
    void startReading();
    LiveReading& reading() { return live_; }
    // Called after the window has queued commands, so that the owner of the link sends them.
    void setLinkChanged(std::function<void()> changed) { linkChanged_ = std::move(changed); }
    // Picks the file to save the record or the alarm history to (default name, filter);
    // an empty text for Cancel. The save-file dialog unless replaced.
    using FileChooser = std::function<QString(const QString&, const QString&)>;
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    // For the tests: what the window shows.
    QString readoutText(int channel) const;
    bool ledLit(LiveAlarm alarm) const;
    QStringList historyLines() const;
    QCheckBox* storingBox() const { return storing_; }
    QPushButton* saveHistButton() const { return saveHist_; }
    // Empty while the reading runs; says so when it stopped by itself.
    QString statusText() const;

  protected:
    CReadCHDlg(int channels, InstrumentLink& link, ConnectedInstrument& instrument,
               const Workspace& workspace, Prompt& prompt, QWidget* parent);
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void build(int channels);
    void liveReplyShown(const LiveUpdate& update) override;
    void liveStalled() override;
    void setUpChart(const LiveReply& reply);
    void showAlarms();
    void refreshHistory();
    void storingToggled(bool on);
    void saveHistory();
    std::optional<std::string> chooseRecordFile();
    std::optional<std::string> chooseHistoryFile();
    void closeWindow();

    LiveReading live_;
    Prompt& prompt_;
    std::vector<QLabel*> headings_;
    std::vector<CDigiDisplay*> readouts_;
    std::array<CLed*, kLiveAlarmCount> leds_{};
    std::array<QPushButton*, kLiveAlarmCount> resets_{};
    CLed* normalBattery_ = nullptr;
    CLed* activity_ = nullptr;
    CLed* writingLed_ = nullptr;
    QLabel* writing_ = nullptr;
    QCheckBox* storing_ = nullptr;
    QListWidget* history_ = nullptr;
    QPushButton* clearHist_ = nullptr;
    QPushButton* saveHist_ = nullptr;
    CLineChartCtrl* chart_ = nullptr;
    QLabel* status_ = nullptr;
    bool closing_ = false;
    FileChooser chooseFile_;
    std::function<void()> linkChanged_;
};

class CReadCH_ND_Dlg : public CReadCHDlg {
  public:
    CReadCH_ND_Dlg(InstrumentLink& link, ConnectedInstrument& instrument,
                   const Workspace& workspace, Prompt& prompt, QWidget* parent = nullptr);
};

} // namespace qv7
