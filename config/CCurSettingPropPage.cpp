/*
 * Shows the instrument's setup block as it was read, in two columns of read-only widgets. build
 * creates every widget once, from the constructor. OnSetActive refills them from context_.current
 * each time the page is shown. The alarm rows come from AlarmRowsOfKind(context_.kind), both when
 * the grid is built and again when it is filled. trimUserCode_ decides whether the user code is
 * passed through UserCodeForEdit before it is shown.
 */
#include "config/CCurSettingPropPage.h"

#include "comm/SetupBlock.h"
#include "config/SetupIndicator.h"
#include "config/SetupPageRules.h"
#include "config/SetupPageTexts.h"
#include "config/SetupQtConvert.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace qv7 {

namespace {

using setup_qt::Text;
namespace t = setup_texts;

// Colour handed to every SetupIndicator this page creates.
const QColor kIndicatorOn(0, 200, 0);

QLineEdit* ReadOnlyField(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

// Read-only with no spin buttons, so the date and time editors act as formatted displays that
// cannot be changed.
template <typename Picker> Picker* ReadOnlyPicker(const char* format, QWidget* parent) {
    auto* picker = new Picker(parent);
    picker->setDisplayFormat(QString::fromLatin1(format));
    picker->setReadOnly(true);
    picker->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return picker;
}

// Zero margins keep the paired widgets aligned with the single-widget rows of the same form.
QWidget* Pair(QWidget* a, QWidget* b, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(a);
    row->addWidget(b);
    return box;
}

} // namespace

// The public constructor trims the user code. Only the protected one lets a derived page turn
// trimming off.
CCurSettingPropPage::CCurSettingPropPage(const SetupPageContext& context, QWidget* parent)
    : CCurSettingPropPage(context, true, parent) {}

CCurSettingPropPage::CCurSettingPropPage(const SetupPageContext& context, bool trimUserCode,
                                         QWidget* parent)
    : CSetupPage(context, parent), trimUserCode_(trimUserCode) {
    // build runs in the constructor, so every pointer OnSetActive uses is set before the page can
    // be activated.
    build();
}

void CCurSettingPropPage::build() {
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    auto* identity = new QGroupBox(this);
    auto* identityForm = new QFormLayout(identity);
    type_ = ReadOnlyField(identity);
    serial_ = ReadOnlyField(identity);
    userCode_ = ReadOnlyField(identity);
    firmwareVersion_ = ReadOnlyField(identity);
    firmwareDate_ = ReadOnlyField(identity);
    identityForm->addRow(Text(t::kInstrumentType), type_);
    identityForm->addRow(Text(t::kSerialNumber), serial_);
    identityForm->addRow(Text(t::kUserCode), userCode_);
    identityForm->addRow(Text(t::kFirmwareVersion), firmwareVersion_);
    identityForm->addRow(Text(t::kFirmwareDate), firmwareDate_);
    left->addWidget(identity);

    auto* dates = new QGroupBox(this);
    auto* datesForm = new QFormLayout(dates);
    instrDate_ = ReadOnlyPicker<QDateEdit>("yyyy/MM/dd", dates);
    instrTime_ = ReadOnlyPicker<QTimeEdit>("HH:mm:ss", dates);
    startDate_ = ReadOnlyPicker<QDateEdit>("yyyy/MM/dd", dates);
    startTime_ = ReadOnlyPicker<QTimeEdit>("HH:mm:ss", dates);
    stopDate_ = ReadOnlyPicker<QDateEdit>("yyyy/MM/dd", dates);
    stopTime_ = ReadOnlyPicker<QTimeEdit>("HH:mm:ss", dates);
    datesForm->addRow(Text(t::kInstrumentDateTime), Pair(instrDate_, instrTime_, dates));
    datesForm->addRow(Text(t::kStart), Pair(startDate_, startTime_, dates));
    datesForm->addRow(Text(t::kStop), Pair(stopDate_, stopTime_, dates));
    left->addWidget(dates);
    left->addStretch();

    auto* settings = new QGroupBox(this);
    auto* settingsForm = new QFormLayout(settings);
    interval_ = ReadOnlyField(settings);
    startType_ = ReadOnlyField(settings);
    continuousMem_ = new SetupIndicator(kIndicatorOn, settings);
    unit_ = ReadOnlyField(settings);
    channels_ = ReadOnlyField(settings);
    settingsForm->addRow(Text(t::kSamplingInterval), interval_);
    settingsForm->addRow(Text(t::kStartType), startType_);
    settingsForm->addRow(Text(t::kContinuousMem), continuousMem_);
    settingsForm->addRow(Text(t::kTempUnit), unit_);
    settingsForm->addRow(Text(t::kChannelToStore), channels_);
    right->addWidget(settings);

    auto* alarms = new QGroupBox(this);
    auto* grid = new QGridLayout(alarms);
    grid->addWidget(new QLabel(Text(t::kMin), alarms), 0, 2);
    grid->addWidget(new QLabel(Text(t::kMax), alarms), 0, 3);
    // Row 0 of the grid holds the Min and Max headers in columns 2 and 3, so alarms start at row
    // 1. The object names use line - 1, so the first alarm gets alarmMin0 and alarmMax0.
    int line = 1;
    for (const AlarmRow& row : AlarmRowsOfKind(context_.kind)) {
        // Aggregate order follows the struct: the enable indicator, then min, then max.
        AlarmControls controls{new SetupIndicator(kIndicatorOn, alarms), ReadOnlyField(alarms),
                               ReadOnlyField(alarms)};
        controls.min->setObjectName(QStringLiteral("alarmMin%1").arg(line - 1));
        controls.max->setObjectName(QStringLiteral("alarmMax%1").arg(line - 1));
        grid->addWidget(controls.enabled, line, 0);
        grid->addWidget(new QLabel(Text(row.enableLabel), alarms), line, 1);
        grid->addWidget(controls.min, line, 2);
        grid->addWidget(controls.max, line, 3);
        alarms_.push_back(controls);
        ++line;
    }
    right->addWidget(alarms);
    right->addStretch();

    channels_->setObjectName(QStringLiteral("channelToStore"));
    interval_->setObjectName(QStringLiteral("samplingInterval"));
    userCode_->setObjectName(QStringLiteral("userCode"));
}

void CCurSettingPropPage::OnSetActive() {
    const SetupBlock& current = context_.current;
    type_->setText(Text(current.model));
    serial_->setText(Text(current.serialNumber));
    // With trimming on, the text shown is UserCodeForEdit's result. Otherwise the raw code is
    // shown, blanks included.
    userCode_->setText(Text(trimUserCode_ ? UserCodeForEdit(current.userCode) : current.userCode));
    firmwareVersion_->setText(Text(current.firmwareVersion));
    firmwareDate_->setText(Text(current.firmwareDate));

    instrDate_->setDate(setup_qt::DateOf(current.instrDateTime));
    instrTime_->setTime(setup_qt::TimeOf(current.instrDateTime));
    // Start and stop are filled only for a non-zero start type. With 0, the pickers keep their
    // earlier contents: their defaults on the first showing, or the last loaded values after that.
    if (current.startType != 0) {
        startDate_->setDate(setup_qt::DateOf(current.startRecDateTime));
        startTime_->setTime(setup_qt::TimeOf(current.startRecDateTime));
        stopDate_->setDate(setup_qt::DateOf(current.stopRecDateTime));
        stopTime_->setTime(setup_qt::TimeOf(current.stopRecDateTime));
    }

    interval_->setText(Text(IntervalText(current.sampleTime)));
    // startType 0 shows manual, 1 shows date, and any other value leaves the field empty.
    startType_->setText(current.startType == 0   ? Text(t::kStartManual)
                        : current.startType == 1 ? Text(t::kStartDate)
                                                 : QString());
    continuousMem_->setOn(current.flags & flags_bits::kContinuousMemory);
    unit_->setText(Text(current.config & config_bits::kFahrenheit ? t::kFahrenheit : t::kCelsius));
    channels_->setText(Text(ChannelToStoreText(context_.kind, current.config)));

    // The rows are fetched again rather than stored. The loop stops at the shorter of the two
    // vectors, so extra grid rows or extra alarm rows are left alone.
    const std::vector<AlarmRow> rows = AlarmRowsOfKind(context_.kind);
    for (std::size_t i = 0; i < rows.size() && i < alarms_.size(); ++i) {
        // If flags lacks the row's enableBit, the indicator is off and both threshold fields are
        // disabled and blank.
        const bool enabled = current.flags & rows[i].enableBit;
        AlarmControls& controls = alarms_[i];
        controls.enabled->setOn(enabled);
        controls.min->setEnabled(enabled);
        controls.max->setEnabled(enabled);
        // The row's pointer-to-member picks which SetupBlock field supplies each threshold, so one
        // loop serves every alarm.
        controls.min->setText(enabled ? Text(ThresholdText(current.*rows[i].minField)) : QString());
        controls.max->setText(enabled ? Text(ThresholdText(current.*rows[i].maxField)) : QString());
    }
}

} // namespace qv7
