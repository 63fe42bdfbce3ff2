#pragma once
// The progress window of the setup read and write: a text and a bar that steps every
// 250 ms and starts again at the end. After about ten seconds without the chain
// finishing it stops and says so; Cancel stops the chain.

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QTimer;

namespace qv7 {

class Prompt;

class CWaitGetStatusDlg : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kTickMs = 250;
    static constexpr int kMaxTicks = 40;

    // onCancel empties the command queue.
    CWaitGetStatusDlg(Prompt& prompt, std::function<void()> onCancel, QWidget* parent = nullptr);

    // Shows the window with text (CR LF separates its lines) and starts the bar.
    void start(const std::string& text);
    // The chain is done: the bar goes to its end and the window closes a moment later.
    void finish();
    void stopTimer();

    QString text() const;
    int position() const;
    bool timerRunning() const;
    // One tick of the bar's timer.
    void tick();

  protected:
    void reject() override;

  private:
    Prompt& prompt_;
    std::function<void()> onCancel_;
    QLabel* label_;
    QProgressBar* bar_;
    QTimer* timer_;
    int ticks_ = 0;
};

} // namespace qv7
