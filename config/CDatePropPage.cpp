/*
 * Edits the clock, sampling interval and start/stop settings of context_.newBlock. The constructor
 * builds the widgets and wires their signals. OnSetActive loads newBlock into them with loading_
 * set, starts the one-second clock timer, and disables the editable controls while the host
 * reports recording. OnKillActive stops the timer and writes the clock, interval, start/stop times
 * and start type back into newBlock. The instrument's own date and time are shown but are never
 * editable. Ticking the update box enables the PC pickers and makes OnKillActive copy them into
 * the block.
 */
#include "config/CDatePropPage.h"

#include "comm/SetupBlock.h"
#include "common/Prompt.h"
#include "config/SetupPageRules.h"
#include "config/SetupPageTexts.h"
#include "config/SetupQtConvert.h"
#include "config/SetupSheetHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace qv7 {

namespace {

using setup_qt::Text;
namespace t = setup_texts;

// One tick per second for the PC clock display.
constexpr int kClockTickMs = 1000;
// What START and STOP show while recording starts by hand.
const QDate kManualDate(2001, 1, 1);

// Object names are set from the caller's literal so each picker can be told apart by name.
QDateEdit* DatePicker(QWidget* parent, const char* name) {
    auto* picker = new QDateEdit(parent);
    picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    picker->setCalendarPopup(true);
    picker->setObjectName(QString::fromLatin1(name));
    return picker;
}

QTimeEdit* TimePicker(QWidget* parent, const char* name) {
    auto* picker = new QTimeEdit(parent);
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    picker->setObjectName(QString::fromLatin1(name));
    return picker;
}

QWidget* Pair(QWidget* a, QWidget* b, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(a);
    row->addWidget(b);
    return box;
}

// The logger starts and stops on whole minutes.
void DropSeconds(QTimeEdit* picker, const QTime& time) {
    // Setting the trimmed time emits timeChanged again. The seconds are then 0, so the second pass
    // does nothing and the recursion ends. For example, 10:15:42 becomes 10:15:00 after one extra
    // signal.
    if (time.second() != 0)
        picker->setTime(QTime(time.hour(), time.minute(), 0));
}

} // namespace

CDatePropPage::CDatePropPage(const SetupPageContext& context, QWidget* parent)
    : CSetupPage(context, parent) {
    // Only the interval is set here. The timer is started by OnSetActive and by ticking the update
    // box.
    timer_.setInterval(kClockTickMs);
    connect(&timer_, &QTimer::timeout, this, &CDatePropPage::refreshComputerTime);

    auto* layout = new QVBoxLayout(this);

    auto* clock = new QGroupBox(this);
    auto* clockForm = new QFormLayout(clock);
    instrDate_ = DatePicker(clock, "instrDate");
    instrTime_ = TimePicker(clock, "instrTime");
    // The instrument's clock is display-only. OnKillActive takes the new clock either from the PC
    // pickers or from context_.current.
    instrDate_->setEnabled(false);
    instrTime_->setEnabled(false);
    clockForm->addRow(Text(t::kInstrumentDateTime), Pair(instrDate_, instrTime_, clock));
    update_ = new QCheckBox(Text(t::kUpdateToPcTime), clock);
    update_->setObjectName(QStringLiteral("updateToPcTime"));
    clockForm->addRow(update_);
    pcDate_ = DatePicker(clock, "pcDate");
    pcTime_ = TimePicker(clock, "pcTime");
    clockForm->addRow(Text(t::kComputerDateTime), Pair(pcDate_, pcTime_, clock));
    auto* warning = new QWidget(clock);
    auto* warningRow = new QHBoxLayout(warning);
    warningRow->setContentsMargins(0, 0, 0, 0);
    warningIcon_ = new QLabel(warning);
    // The warning icon is the current style's standard icon, drawn at 24x24.
    warningIcon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24));
    warningText_ = new QLabel(Text(t::kWarnApplySetsClock), warning);
    warningText_->setWordWrap(true);
    warningRow->addWidget(warningIcon_);
    warningRow->addWidget(warningText_, 1);
    clockForm->addRow(warning);
    layout->addWidget(clock);

    auto* recording = new QGroupBox(this);
    auto* recordingForm = new QFormLayout(recording);
    interval_ = new QComboBox(recording);
    interval_->setObjectName(QStringLiteral("samplingInterval"));
    // Items are added in code order, so the combo index equals the sampleTime code. Both
    // OnSetActive and OnKillActive rely on this.
    for (int code = 0; code < kIntervalCount; ++code)
        interval_->addItem(Text(IntervalText(code)));
    recordingForm->addRow(Text(t::kSamplingInterval), interval_);
    totalMemory_ = new QLabel(recording);
    totalMemory_->setObjectName(QStringLiteral("totalMemory"));
    freeMemory_ = new QLabel(recording);
    freeMemory_->setObjectName(QStringLiteral("freeMemory"));
    recordingForm->addRow(Text(t::kTotalMemory), totalMemory_);
    recordingForm->addRow(Text(t::kFreeMemory), freeMemory_);
    startMode_ = new QComboBox(recording);
    startMode_->setObjectName(QStringLiteral("startMode"));
    // Index 0 is manual and index 1 is by date, matching the startType values that OnSetActive
    // loads and OnKillActive stores.
    startMode_->addItem(Text(t::kStartManual));
    startMode_->addItem(Text(t::kStartDate));
    recordingForm->addRow(Text(t::kStartMode), startMode_);
    startDate_ = DatePicker(recording, "startDate");
    startTime_ = TimePicker(recording, "startTime");
    stopDate_ = DatePicker(recording, "stopDate");
    stopTime_ = TimePicker(recording, "stopTime");
    recordingForm->addRow(Text(t::kStart), Pair(startDate_, startTime_, recording));
    recordingForm->addRow(Text(t::kStop), Pair(stopDate_, stopTime_, recording));
    layout->addWidget(recording);
    layout->addStretch();

    connect(update_, &QCheckBox::toggled, this, &CDatePropPage::onUpdateToggled);
    connect(interval_, &QComboBox::currentIndexChanged, this, &CDatePropPage::updateMemoryFigures);
    connect(startMode_, &QComboBox::currentIndexChanged, this, &CDatePropPage::onStartModeChanged);
    // Both time pickers drop seconds as soon as they change, whether the change comes from the
    // user or from code.
    connect(startTime_, &QTimeEdit::timeChanged, this,
            [this](const QTime& time) { DropSeconds(startTime_, time); });
    connect(stopTime_, &QTimeEdit::timeChanged, this,
            [this](const QTime& time) { DropSeconds(stopTime_, time); });
}

void CDatePropPage::OnSetActive() {
    // While loading_ is set, onStartModeChanged returns early. Setting the start mode from the
    // block therefore neither warns nor toggles pickers; showStartMode sets the pickers instead.
    loading_ = true;
    const SetupBlock& next = context_.newBlock;
    instrDate_->setDate(setup_qt::DateOf(next.instrDateTime));
    instrTime_->setTime(setup_qt::TimeOf(next.instrDateTime));
    const QDateTime now = QDateTime::currentDateTime();
    pcDate_->setDate(now.date());
    pcTime_->setTime(now.time());

    update_->setChecked(false);
    // Called directly because setChecked(false) emits toggled only on a change. It disables the PC
    // pickers and stops the timer, which the next line restarts.
    onUpdateToggled(false);
    timer_.start(); // the clock runs from activation until the box is unticked

    // An out-of-range sampleTime leaves nothing selected (-1). OnKillActive stores that index
    // unless the user picks one. The explicit updateMemoryFigures covers the case where the index
    // did not change and so emitted no signal.
    interval_->setCurrentIndex(
        next.sampleTime >= 0 && next.sampleTime < kIntervalCount ? next.sampleTime : -1);
    updateMemoryFigures();

    // A startType other than 0 or 1 leaves no mode selected. showStartMode then treats -1 like
    // manual.
    startMode_->setCurrentIndex(next.startType == 0 || next.startType == 1 ? next.startType : -1);
    showStartMode(startMode_->currentIndex());

    // While the host reports recording, the clock update, interval and start mode are locked,
    // along with the PC and start/stop pickers.
    const bool free = !context_.host.isRecording();
    update_->setEnabled(free);
    interval_->setEnabled(free);
    startMode_->setEnabled(free);
    if (!free) {
        pcDate_->setEnabled(false);
        pcTime_->setEnabled(false);
        setStartPickersEnabled(false);
    }
    loading_ = false;
}

bool CDatePropPage::OnKillActive() {
    // The timer is stopped on every leave, whether or not the box is ticked.
    timer_.stop();
    SetupBlock& next = context_.newBlock;
    if (update_->isChecked()) {
        // The time is refreshed first, so the block gets the PC time at the moment of leaving. The
        // date is whatever pcDate_ holds.
        refreshComputerTime();
        next.instrDateTime = setup_qt::ToSetupDateTime(pcDate_->date(), pcTime_->time());
    } else {
        // Unticked, the block keeps the instrument clock that was read, not the disabled picker's
        // contents.
        next.instrDateTime = context_.current.instrDateTime;
    }
    next.sampleTime = interval_->currentIndex();
    const QTime start = startTime_->time();
    const QTime stop = stopTime_->time();
    // Seconds are zeroed again here, and whatever the pickers hold is stored, in manual mode as
    // well as date mode.
    next.startRecDateTime =
        setup_qt::ToSetupDateTime(startDate_->date(), QTime(start.hour(), start.minute(), 0));
    next.stopRecDateTime =
        setup_qt::ToSetupDateTime(stopDate_->date(), QTime(stop.hour(), stop.minute(), 0));
    next.startType = startMode_->currentIndex();
    // Returns true: nothing on this page is rejected.
    return true;
}

void CDatePropPage::onUpdateToggled(bool checked) {
    pcDate_->setEnabled(checked);
    pcTime_->setEnabled(checked);
    warningIcon_->setEnabled(checked);
    warningText_->setEnabled(checked);
    // Ticking refreshes the shown time at once instead of waiting up to one tick.
    if (checked) {
        refreshComputerTime();
        timer_.start();
    } else {
        timer_.stop();
    }
}

void CDatePropPage::onStartModeChanged(int index) {
    // Skipped during OnSetActive so that loading a manual start type does not raise the warning.
    if (loading_)
        return;
    setStartPickersEnabled(index == 1);
    // Switching to manual while newBlock's lockType is 1 shows a warning. The selection is kept.
    if (index == 0 && context_.newBlock.lockType == 1)
        context_.host.prompt().message(t::kWarnManualWithTotalLock, PromptIcon::Exclamation);
}

void CDatePropPage::setStartPickersEnabled(bool enabled) {
    // The casts give the initializer list a single element type, QWidget*.
    for (QWidget* picker : {static_cast<QWidget*>(startDate_), static_cast<QWidget*>(startTime_),
                            static_cast<QWidget*>(stopDate_), static_cast<QWidget*>(stopTime_)})
        picker->setEnabled(enabled);
}

// Date mode loads the block's start and stop times. Any other index shows kManualDate at 00:00:00
// in all four pickers.
void CDatePropPage::showStartMode(int index) {
    const bool byDate = index == 1;
    setStartPickersEnabled(byDate);
    if (byDate) {
        const SetupBlock& next = context_.newBlock;
        startDate_->setDate(setup_qt::DateOf(next.startRecDateTime));
        startTime_->setTime(setup_qt::TimeOf(next.startRecDateTime));
        stopDate_->setDate(setup_qt::DateOf(next.stopRecDateTime));
        stopTime_->setTime(setup_qt::TimeOf(next.stopRecDateTime));
    } else {
        startDate_->setDate(kManualDate);
        startTime_->setTime(QTime(0, 0, 0));
        stopDate_->setDate(kManualDate);
        stopTime_->setTime(QTime(0, 0, 0));
    }
}

void CDatePropPage::updateMemoryFigures() {
    // Uses newBlock's config and flags, the used pages from context_.current, and the selected
    // interval index, which is -1 when nothing is selected.
    const MemoryFigures figures =
        ComputeMemoryFigures(context_.kind, context_.newBlock.config, context_.newBlock.flags,
                             context_.current.usedPages, interval_->currentIndex());
    totalMemory_->setText(Text(figures.total));
    freeMemory_->setText(Text(figures.free));
}

void CDatePropPage::refreshComputerTime() {
    // Only the time is refreshed. pcDate_ keeps what OnSetActive or the user set.
    pcTime_->setTime(QTime::currentTime());
}

} // namespace qv7
