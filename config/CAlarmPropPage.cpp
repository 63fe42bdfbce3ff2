/*
 * A setup page with one group per alarm row of the logger's kind (an enable box, max and min
 * thresholds, and high and low LEDs with reset buttons) plus a battery group. OnSetActive fills
 * the controls from context_.newBlock and context_.current. OnKillActive stores the edits back
 * into newBlock, and reset queues a reset command through the host and clears the status bit.
 * rows_ and alarms_ run in parallel by index, and the reset lambdas and object names use that
 * index.
 */
#include "config/CAlarmPropPage.h"

#include "comm/CMLCommand.h"
#include "common/Prompt.h"
#include "config/SetupIndicator.h"
#include "config/SetupPageTexts.h"
#include "config/SetupQtConvert.h"
#include "config/SetupSheetHost.h"
#include "config/ThresholdEdit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace qv7 {

namespace {

using setup_qt::Text;
namespace t = setup_texts;

// Red marks an active alarm or a low battery; green marks a normal battery.
const QColor kAlarmOn(255, 0, 0);
const QColor kBatteryNormalOn(0, 200, 0);

// {0, 200, 0} gives "rgb(0, 200, 0)" for a style sheet.
QString Css(const Rgb& c) {
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.r).arg(c.g).arg(c.b);
}

} // namespace

CAlarmPropPage::CAlarmPropPage(const SetupPageContext& context, QWidget* parent)
    : CSetupPage(context, parent), rows_(AlarmRowsOfKind(context.kind)) {
    auto* layout = new QVBoxLayout(this);
    Prompt& prompt = context_.host.prompt();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const AlarmRow& row = rows_[i];
        auto* group = new QGroupBox(this);
        auto* groupRow = new QHBoxLayout(group);

        auto* limits = new QFormLayout;
        // Value-initialised, so each pointer is null until its widget is made.
        AlarmControls controls{};
        controls.enable = new QCheckBox(Text(row.enableLabel), group);
        controls.max = new ThresholdEdit(prompt, group);
        controls.min = new ThresholdEdit(prompt, group);
        limits->addRow(controls.enable);
        limits->addRow(Text(row.maxLabel), controls.max);
        limits->addRow(Text(row.minLabel), controls.min);
        groupRow->addLayout(limits, 1);

        auto* status = new QGroupBox(Text(row.statusLabel), group);
        auto* statusGrid = new QGridLayout(status);
        controls.highLed = new SetupIndicator(kAlarmOn, status);
        controls.lowLed = new SetupIndicator(kAlarmOn, status);
        controls.resetHigh = new QPushButton(Text(t::kReset), status);
        controls.resetLow = new QPushButton(Text(t::kReset), status);
        statusGrid->addWidget(controls.highLed, 0, 0);
        statusGrid->addWidget(new QLabel(Text(t::kHigh), status), 0, 1);
        statusGrid->addWidget(controls.resetHigh, 0, 2);
        statusGrid->addWidget(controls.lowLed, 1, 0);
        statusGrid->addWidget(new QLabel(Text(t::kLow), status), 1, 1);
        statusGrid->addWidget(controls.resetLow, 1, 2);
        groupRow->addWidget(status);
        layout->addWidget(group);

        // Names carry the row index: row 1's max edit is "alarmMax1".
        const QString n = QString::number(i);
        controls.enable->setObjectName(QStringLiteral("alarmEnable") + n);
        controls.max->setObjectName(QStringLiteral("alarmMax") + n);
        controls.min->setObjectName(QStringLiteral("alarmMin") + n);
        controls.resetHigh->setObjectName(QStringLiteral("resetHigh") + n);
        controls.resetLow->setObjectName(QStringLiteral("resetLow") + n);
        controls.highLed->setObjectName(QStringLiteral("ledHigh") + n);
        controls.lowLed->setObjectName(QStringLiteral("ledLow") + n);

        // The lambda copies the widget pointers. They stay valid because the widgets are children
        // of this page.
        connect(controls.enable, &QCheckBox::toggled, this, [controls](bool on) {
            controls.max->setEnabled(on);
            controls.min->setEnabled(on);
        });
        // i is captured by value, so each button resets its own row.
        connect(controls.resetHigh, &QPushButton::clicked, this, [this, i] { reset(i, true); });
        connect(controls.resetLow, &QPushButton::clicked, this, [this, i] { reset(i, false); });
        // alarms_[i] belongs with rows_[i].
        alarms_.push_back(controls);
    }

    auto* batteryGroup = new QGroupBox(Text(t::kBattery), this);
    auto* batteryRow = new QHBoxLayout(batteryGroup);
    battery_ = new QProgressBar(batteryGroup);
    battery_->setObjectName(QStringLiteral("battery"));
    battery_->setRange(0, kBatteryBarMaximum);
    battery_->setTextVisible(true);
    battery_->setAlignment(Qt::AlignCenter);
    batteryNormal_ = new SetupIndicator(kBatteryNormalOn, batteryGroup);
    batteryLow_ = new SetupIndicator(kAlarmOn, batteryGroup);
    batteryNormal_->setObjectName(QStringLiteral("batteryNormal"));
    batteryLow_->setObjectName(QStringLiteral("batteryLow"));
    batteryRow->addWidget(battery_, 1);
    batteryRow->addWidget(batteryNormal_);
    batteryRow->addWidget(new QLabel(Text(t::kBatteryNormal), batteryGroup));
    batteryRow->addWidget(batteryLow_);
    batteryRow->addWidget(new QLabel(Text(t::kBatteryLow), batteryGroup));
    layout->addWidget(batteryGroup);
    // The stretch keeps the groups packed at the top.
    layout->addStretch();
}

void CAlarmPropPage::OnSetActive() {
    const SetupBlock& next = context_.newBlock;
    const int status = context_.current.alarmStatus;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const AlarmRow& row = rows_[i];
        AlarmControls& controls = alarms_[i];
        const bool enabled = next.flags & row.enableBit;
        // setChecked emits toggled only when the state changes, so the edits are enabled
        // explicitly as well.
        controls.enable->setChecked(enabled);
        controls.max->setEnabled(enabled);
        controls.min->setEnabled(enabled);
        if (enabled) {
            // The row's member pointers pick its own max and min fields out of the block.
            controls.max->setThreshold(next.*row.maxField);
            controls.min->setThreshold(next.*row.minField);
        } else {
            // A disabled alarm shows empty edits rather than stored values.
            controls.max->clearThreshold();
            controls.min->clearThreshold();
        }
        // A reset button is enabled only while its alarm bit is set in the current status.
        const bool high = status & row.highStatusBit;
        const bool low = status & row.lowStatusBit;
        controls.highLed->setOn(high);
        controls.resetHigh->setEnabled(high);
        controls.lowLed->setOn(low);
        controls.resetLow->setEnabled(low);
    }

    // One status bit lights exactly one of the two battery LEDs.
    const bool batteryLow = status & alarm_bits::kBatteryLow;
    batteryLow_->setOn(batteryLow);
    batteryNormal_->setOn(!batteryLow);
    const int reading = context_.current.battery;
    // Clamped into 0..kBatteryBarMaximum, so an out-of-range position pins the bar at one end.
    battery_->setValue(std::clamp(BatteryBarPosition(reading), 0, kBatteryBarMaximum));
    battery_->setFormat(Text(BatteryText(reading)));
    // Rebuilt on each activation, so the chunk colour follows the current reading.
    battery_->setStyleSheet(
        QStringLiteral("QProgressBar { background-color: %1; border: 1px solid gray; "
                       "text-align: center; color: black; } "
                       "QProgressBar::chunk { background-color: %2; }")
            .arg(Css(kBatteryBackground), Css(BatteryBarColour(reading))));
}

bool CAlarmPropPage::OnKillActive() {
    std::vector<AlarmEdit> edits;
    // Edits are built in row order, with the thresholds converted back to Windows-1252.
    for (const AlarmControls& controls : alarms_)
        edits.push_back({controls.enable->isChecked(), setup_qt::Cp1252(controls.max->text()),
                         setup_qt::Cp1252(controls.min->text())});
    // A false result means a max below its min. The user is warned, but the page still closes.
    if (!StoreAlarmEdits(context_.kind, edits, context_.newBlock))
        context_.host.prompt().message(t::kWarnMaxBelowMin, PromptIcon::Exclamation);
    // Thresholds the logger cannot take are a warning, not a reason to keep the page.
    return true;
}

void CAlarmPropPage::reset(std::size_t index, bool high) {
    const AlarmRow& row = rows_[index];
    AlarmControls& controls = alarms_[index];
    auto command = std::make_unique<CMLCommand>(kCmdResetAlarm, high ? row.resetHighParameter
                                                                     : row.resetLowParameter);
    // An invalid command is reported instead of queued. The LED and status bit are cleared below
    // either way.
    if (!command->IsValid())
        context_.host.prompt().message(t::kSyntaxMessageIncorrect, PromptIcon::Exclamation);
    else
        context_.host.queueCommand(std::move(command));
    (high ? controls.highLed : controls.lowLed)->setOn(false);
    (high ? controls.resetHigh : controls.resetLow)->setEnabled(false);
    // Clearing the bit in context_.current stops OnSetActive from relighting the LED when the page
    // is shown again.
    context_.current.alarmStatus &= ~(high ? row.highStatusBit : row.lowStatusBit);
}

} // namespace qv7
