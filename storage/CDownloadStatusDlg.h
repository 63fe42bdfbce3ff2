#pragma once
// "Download Status": the counters of a running download and a bar that moves while pages
// come in. The bar shows activity, not a fraction: the logger does not say how much is
// left. Closing the window is the same as "Stop Download", which the download confirms.

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace qv7 {

class CDownloadStatusDlg : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kTickMs = 500;
    static constexpr int kRange = 120;
    static constexpr int kStep = 10; // the bar's default step

    // The texts of the two fields, read on each tick.
    struct Counters {
        std::string section; // reports, or pages of a ring-memory dump
        std::string records; // samples, or "Empty page" / "Unused page"
    };

    CDownloadStatusDlg(std::function<void()> onStop, QWidget* parent = nullptr);

    void setCounterSource(std::function<Counters()> source) { source_ = std::move(source); }

    // Shows the window with empty fields and the bar at 0 and starts the timer. The first
    // field reads "Pages downloaded" during a ring-memory dump, "Section" otherwise.
    void start(bool continuousMemory);
    void restartTimer();
    // Stops the timer and hides the window.
    void finish();

    // One tick: the bar steps, wrapping at its end, and the fields are refreshed.
    void tick();

    QString sectionLabel() const;
    QString sectionText() const;
    QString recordsText() const;
    int position() const;
    bool timerRunning() const;
    QPushButton* stopButton() const { return stop_; }

  protected:
    void reject() override;

  private:
    void refresh();

    std::function<void()> onStop_;
    std::function<Counters()> source_;
    QLabel* sectionLabel_;
    QLineEdit* section_;
    QLineEdit* records_;
    QProgressBar* bar_;
    QPushButton* stop_;
    QTimer* timer_;
};

} // namespace qv7
