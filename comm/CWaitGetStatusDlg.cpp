/*
 * A modeless progress window whose timer drives a cycling bar. start resets the bar and shows the
 * window. tick advances the bar and gives up after kMaxTicks. finish fills the bar and hides the
 * window shortly afterwards. Cancel runs the caller's callback before rejecting.
 */
#include "comm/CWaitGetStatusDlg.h"

#include "common/QtText.h"
#include "comm/LinkTexts.h"
#include "common/Prompt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qv7 {

namespace {
constexpr int kStep = 10;                // the bar's default step
constexpr int kCloseAfterFinishMs = 500; // the full bar stays this long
} // namespace

CWaitGetStatusDlg::CWaitGetStatusDlg(Prompt& prompt, std::function<void()> onCancel,
                                     QWidget* parent)
    : QDialog(parent), prompt_(prompt), onCancel_(std::move(onCancel)) {
    setWindowTitle(QStringLiteral("Quorvana7"));
    setModal(false);
    label_ = new QLabel(this);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &CWaitGetStatusDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    layout->addWidget(buttons);
    timer_ = new QTimer(this);
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &CWaitGetStatusDlg::tick);
}

void CWaitGetStatusDlg::start(const std::string& text) {
    label_->setText(ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    bar_->setValue(0);
    ticks_ = 0;
    timer_->start();
    show();
    raise();
}

void CWaitGetStatusDlg::tick() {
    // With 250 ms ticks and 40 allowed, the 41st tick, about 10.25 s after start, stops the timer
    // and reports the time-out, leaving the bar where it was.
    if (++ticks_ > kMaxTicks) {
        timer_->stop();
        prompt_.message(texts::kProgressTimeout);
        return;
    }
    const int next = bar_->value() + kStep;
    // From 100 the next step would be 110, so the bar wraps to 0; with a step of 10 it cycles in
    // eleven ticks.
    bar_->setValue(next > 100 ? 0 : next);
}

void CWaitGetStatusDlg::finish() {
    timer_->stop();
    bar_->setValue(100);
    // The window is hidden rather than closed, so it stays alive for the next start; the single
    // shot is dropped if the dialog is destroyed first.
    QTimer::singleShot(kCloseAfterFinishMs, this, &QWidget::hide);
}

void CWaitGetStatusDlg::stopTimer() {
    timer_->stop();
}

QString CWaitGetStatusDlg::text() const {
    return label_->text();
}
int CWaitGetStatusDlg::position() const {
    return bar_->value();
}
bool CWaitGetStatusDlg::timerRunning() const {
    return timer_->isActive();
}

void CWaitGetStatusDlg::reject() {
    // Stopped before the callback, so no time-out message can appear while the chain is being
    // cancelled.
    timer_->stop();
    if (onCancel_)
        onCancel_();
    QDialog::reject();
}

} // namespace qv7
