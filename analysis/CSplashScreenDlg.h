#pragma once
// The splash shown once when the view first appears; it hides itself after a moment
// so it never stands in the user's way.

#include <QTimer>
#include <QWidget>

namespace qv7 {

class CSplashScreenDlg : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kShowMilliseconds = 1500;

    explicit CSplashScreenDlg(QWidget* parent = nullptr);

    // Shows the splash and starts its timer; it hides itself when the timer fires.
    void showSplash();

  private:
    QTimer timer_;
};

} // namespace qv7
