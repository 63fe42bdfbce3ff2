/*
 * Non-modal status window for a running download. start() clears it and starts a 500 ms timer.
 * Each tick moves the bar and pulls the two counter texts from the source callback. finish() stops
 * the timer and hides the window. The Stop button and any attempt to close the window only call
 * onStop, leaving finish() to hide it.
 */
#include "storage/CDownloadStatusDlg.h"

#include "common/QtText.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qv7 {

namespace {
constexpr char kTitle[] = "Download Status";
constexpr char kSectionLabel[] = "Section";
constexpr char kPagesLabel[] = "Pages downloaded";
constexpr char kRecordsLabel[] = "Records downloaded";
constexpr char kStopButton[] = "Stop Download";
} // namespace

CDownloadStatusDlg::CDownloadStatusDlg(std::function<void()> onStop, QWidget* parent)
    : QDialog(parent), onStop_(std::move(onStop)) {
    setWindowTitle(QString::fromLatin1(kTitle));
    // Non-modal, so it does not block input to other windows while the download runs.
    setModal(false);
    sectionLabel_ = new QLabel(QString::fromLatin1(kSectionLabel), this);
    section_ = new QLineEdit(this);
    section_->setReadOnly(true);
    records_ = new QLineEdit(this);
    records_->setReadOnly(true);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, kRange);
    bar_->setTextVisible(false);
    stop_ = new QPushButton(QString::fromLatin1(kStopButton), this);
    connect(stop_, &QPushButton::clicked, this, [this] {
        if (onStop_)
            onStop_();
    });

    auto* fields = new QFormLayout;
    fields->addRow(sectionLabel_, section_);
    fields->addRow(QString::fromLatin1(kRecordsLabel), records_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(bar_);
    layout->addWidget(stop_);

    timer_ = new QTimer(this);
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &CDownloadStatusDlg::tick);
}

void CDownloadStatusDlg::start(bool continuousMemory) {
    sectionLabel_->setText(QString::fromLatin1(continuousMemory ? kPagesLabel : kSectionLabel));
    // Range and value are reset so that a new download starts the bar from the left.
    bar_->setRange(0, kRange);
    bar_->setValue(0);
    section_->clear();
    records_->clear();
    // QTimer::start also restarts a timer that is already running, which restartTimer relies on to
    // push back the next tick.
    timer_->start();
    show();
    raise();
}

void CDownloadStatusDlg::restartTimer() {
    timer_->start();
}

void CDownloadStatusDlg::finish() {
    timer_->stop();
    hide();
}

void CDownloadStatusDlg::tick() {
    const int next = bar_->value() + kStep;
    // With a step of 10 and a range of 120, the bar goes 0, 10, up to 110, and the twelfth tick
    // wraps it to 0: one sweep every 6 seconds.
    bar_->setValue(next >= kRange ? 0 : next);
    refresh();
}

void CDownloadStatusDlg::refresh() {
    // Without a source the fields keep the texts they have, which are empty after start().
    if (!source_)
        return;
    const Counters counters = source_();
    section_->setText(ToQString(counters.section));
    records_->setText(ToQString(counters.records));
}

QString CDownloadStatusDlg::sectionLabel() const {
    return sectionLabel_->text();
}
QString CDownloadStatusDlg::sectionText() const {
    return section_->text();
}
QString CDownloadStatusDlg::recordsText() const {
    return records_->text();
}
int CDownloadStatusDlg::position() const {
    return bar_->value();
}
bool CDownloadStatusDlg::timerRunning() const {
    return timer_->isActive();
}

// Reached by Escape and by the title-bar close; with no stop callback set, both do nothing.
void CDownloadStatusDlg::reject() {
    // The window stays until the download says it is over.
    if (onStop_)
        onStop_();
}

} // namespace qv7
