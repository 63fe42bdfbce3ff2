/*
 * Builds the Option setup page and moves its choices between the widgets and the pending setup
 * block. build creates the memory, keyboard lock, unit, channel, optional display and
 * custom-settings groups; the three-channel flag changes the lock choices and drops the display.
 * OnSetActive loads newBlock into the widgets and, while the host is recording, disables the
 * memory, unit, channel and settings controls. OnKillActive writes the choices back and refuses to
 * leave when no channel is chosen. The button handlers confirm through the host's prompt and hand
 * clearing and settings files to the host, the dialogs and SaveCustomSettings.
 */
#include "config/COptionPropPage.h"

#include "comm/CMLCommand.h"
#include "comm/SetupBlock.h"
#include "common/AppTexts.h"
#include "common/Prompt.h"
#include "config/CSaveCustomSettingsDlg.h"
#include "config/CSelCustomSettingDlg.h"
#include "config/CustomSettings.h"
#include "config/SetupPageRules.h"
#include "config/SetupPageTexts.h"
#include "config/SetupQtConvert.h"
#include "config/SetupSheetHost.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qv7 {

namespace {

using setup_qt::Text;
namespace t = setup_texts;

// This is the button-group id of the total lock, or of the plain lock on the three-channel page;
// clicking it triggers the manual-start warning. Ids 0 and 2 are unlock and partial lock.
constexpr int kTotalLockId = 1;

// Checks the radio of id, or none when the block holds no such value.
void CheckId(QButtonGroup* group, int id) {
    if (QAbstractButton* button = group->button(id)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group will not let its checked button be unchecked, so exclusivity is dropped
    // while clearing and restored afterwards.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

} // namespace

COptionPropPage::COptionPropPage(const SetupPageContext& context, QWidget* parent)
    : COptionPropPage(context, false, parent) {}

COptionPropPage::COptionPropPage(const SetupPageContext& context, bool threeChannel,
                                 QWidget* parent)
    : CSetupPage(context, parent), threeChannel_(threeChannel) {
    // threeChannel_ is set in the initializer list before build reads it.
    build();
}

void COptionPropPage::build() {
    auto* grid = new QGridLayout(this);

    auto* memory = new QGroupBox(Text(t::kMemory), this);
    auto* memoryBox = new QVBoxLayout(memory);
    endlessLoop_ = new QCheckBox(Text(t::kEndlessLoop), memory);
    endlessLoop_->setObjectName(QStringLiteral("endlessLoop"));
    clearMemory_ = new QPushButton(Text(t::kClearMemoryNow), memory);
    clearMemory_->setObjectName(QStringLiteral("clearMemory"));
    memoryBox->addWidget(endlessLoop_);
    memoryBox->addWidget(clearMemory_);
    memoryBox->addStretch();
    grid->addWidget(memory, 0, 0);

    auto* lock = new QGroupBox(Text(t::kKeyboardLock), this);
    auto* lockBox = new QVBoxLayout(lock);
    lock_ = new QButtonGroup(this);
    // Each id is the lockType value itself, because OnKillActive stores checkedId() straight into
    // newBlock.lockType.
    auto addLock = [&](std::string_view label, int id, const char* name) {
        auto* radio = new QRadioButton(Text(label), lock);
        radio->setObjectName(QString::fromLatin1(name));
        lock_->addButton(radio, id);
        lockBox->addWidget(radio);
        return radio;
    };
    addLock(t::kUnlock, 0, "unlock");
    QRadioButton* total =
        addLock(threeChannel_ ? t::kLock : t::kTotalLock, kTotalLockId, "totalLock");
    // Partial lock, id 2, exists only on the two-channel page; on the three-channel page a block
    // holding 2 leaves every radio unchecked through CheckId.
    if (!threeChannel_)
        addLock(t::kPartialLock, 2, "partialLock");
    lockBox->addStretch();
    grid->addWidget(lock, 0, 1);
    // Only user clicks warn, because setChecked in OnSetActive does not emit clicked.
    connect(total, &QRadioButton::clicked, this, &COptionPropPage::onTotalLock);

    auto* unit = new QGroupBox(Text(t::kTempUnit), this);
    auto* unitBox = new QVBoxLayout(unit);
    // This group is not kept as a member; the two radios are read directly, and one bit decides
    // both.
    auto* unitGroup = new QButtonGroup(unit);
    celsius_ = new QRadioButton(Text(t::kCelsius), unit);
    fahrenheit_ = new QRadioButton(Text(t::kFahrenheit), unit);
    celsius_->setObjectName(QStringLiteral("celsius"));
    fahrenheit_->setObjectName(QStringLiteral("fahrenheit"));
    unitGroup->addButton(celsius_);
    unitGroup->addButton(fahrenheit_);
    unitBox->addWidget(celsius_);
    unitBox->addWidget(fahrenheit_);
    unitBox->addStretch();
    grid->addWidget(unit, 1, 0);

    auto* channels = new QGroupBox(Text(t::kChannelToStore), this);
    auto* channelBox = new QVBoxLayout(channels);
    int n = 0;
    // Each checkbox is paired with its CONFIG bit, so OnSetActive and OnKillActive test and set
    // bits without knowing the kind.
    for (const ChannelBox& box : ChannelBoxesOfKind(context_.kind)) {
        auto* check = new QCheckBox(Text(box.label), channels);
        check->setObjectName(QStringLiteral("storeChannel%1").arg(n++));
        channelBox->addWidget(check);
        channels_.emplace_back(check, box.bit);
    }
    channelBox->addStretch();
    grid->addWidget(channels, 1, 1);

    int nextRow = 2;
    const std::vector<std::string_view> displayLabels = DisplayLabelsOfKind(context_.kind);
    // The display group is built only when there are labels and the page is not three-channel.
    // Otherwise display_ stays null, and each later use checks it.
    if (!threeChannel_ && !displayLabels.empty()) {
        auto* display = new QGroupBox(Text(t::kDisplay), this);
        auto* displayBox = new QVBoxLayout(display);
        display_ = new QButtonGroup(this);
        for (std::size_t i = 0; i < displayLabels.size(); ++i) {
            auto* radio = new QRadioButton(Text(displayLabels[i]), display);
            radio->setObjectName(QStringLiteral("display%1").arg(i));
            // The radio index is the displayType value, in the order DisplayLabelsOfKind returns
            // the labels.
            display_->addButton(radio, static_cast<int>(i));
            displayBox->addWidget(radio);
        }
        // For kinds where DisplayChoiceEnabled is false, the group is still shown so its value is
        // visible, but it is disabled.
        display->setEnabled(DisplayChoiceEnabled(context_.kind));
        grid->addWidget(display, nextRow++, 0, 1, 2);
    }

    auto* custom = new QGroupBox(Text(t::kCustomSettings), this);
    auto* customBox = new QHBoxLayout(custom);
    loadSettings_ = new QPushButton(Text(t::kLoadSettings), custom);
    saveSettings_ = new QPushButton(Text(t::kSaveSettings), custom);
    loadSettings_->setObjectName(QStringLiteral("loadSettings"));
    saveSettings_->setObjectName(QStringLiteral("saveSettings"));
    customBox->addWidget(loadSettings_);
    customBox->addWidget(saveSettings_);
    grid->addWidget(custom, nextRow++, 0, 1, 2);
    // The empty row after the last group takes the spare height, which keeps the groups at the
    // top.
    grid->setRowStretch(nextRow, 1);

    connect(clearMemory_, &QPushButton::clicked, this, &COptionPropPage::onClearMemory);
    connect(loadSettings_, &QPushButton::clicked, this, &COptionPropPage::onLoadSettings);
    connect(saveSettings_, &QPushButton::clicked, this, &COptionPropPage::onSaveSettings);
}

void COptionPropPage::OnSetActive() {
    const SetupBlock& next = context_.newBlock;
    // CheckId clears the group when the block holds a value with no radio, instead of leaving an
    // earlier choice checked.
    CheckId(lock_, next.lockType);
    if (display_)
        CheckId(display_, next.displayType);
    endlessLoop_->setChecked(next.flags & flags_bits::kContinuousMemory);
    const bool fahrenheit = next.config & config_bits::kFahrenheit;
    fahrenheit_->setChecked(fahrenheit);
    celsius_->setChecked(!fahrenheit);
    for (auto& [box, bit] : channels_)
        box->setChecked(next.config & bit);

    // While recording, the memory, unit, channel and custom-settings controls are disabled; the
    // lock and display choices stay editable.
    const bool free = !context_.host.isRecording();
    for (QWidget* control :
         {static_cast<QWidget*>(clearMemory_), static_cast<QWidget*>(endlessLoop_),
          static_cast<QWidget*>(celsius_), static_cast<QWidget*>(fahrenheit_),
          static_cast<QWidget*>(loadSettings_), static_cast<QWidget*>(saveSettings_)})
        control->setEnabled(free);
    for (auto& [box, bit] : channels_)
        box->setEnabled(free);
}

bool COptionPropPage::OnKillActive() {
    SetupBlock& next = context_.newBlock;
    // checkedId() is -1 when nothing is checked, for example after CheckId cleared the group, and
    // that -1 is stored as it is.
    next.lockType = lock_->checkedId();
    next.displayType = display_ ? display_->checkedId() : -1;
    // Only the continuous-memory bit of flags is changed; the other flag bits keep their values.
    if (endlessLoop_->isChecked())
        next.flags |= flags_bits::kContinuousMemory;
    else
        next.flags &= ~flags_bits::kContinuousMemory;

    int channelBits = 0;
    for (auto& [box, bit] : channels_)
        if (box->isChecked())
            channelBits |= bit;
    // Returning false keeps the sheet on this page. lockType, displayType and flags have already
    // been written to newBlock by this point.
    if (channelBits == 0) {
        context_.host.prompt().message(NoChannelMessage(context_.kind), PromptIcon::Exclamation);
        return false;
    }
    // The config is rebuilt from the instrument's current config, not the pending one, with the
    // chosen channel bits and unit; the pending model is passed too.
    next.config =
        ComposeConfig(context_.current.config, channelBits, fahrenheit_->isChecked(), next.model);
    return true;
}

void COptionPropPage::onTotalLock() {
    // The warning appears only when the pending start type is 0; choosing the lock is never
    // blocked.
    if (context_.newBlock.startType != 0)
        return;
    context_.host.prompt().message(threeChannel_ ? t::kWarnTotalLockWithManual_ND
                                                 : t::kWarnTotalLockWithManual,
                                   PromptIcon::Information);
}

void COptionPropPage::onClearMemory() {
    Prompt& prompt = context_.host.prompt();
    // The host is asked at click time rather than relying on the button's enabled state from
    // OnSetActive.
    if (context_.host.isRecording()) {
        prompt.message(threeChannel_ ? t::kRecordingRetry_ND : t::kRecordingRetry,
                       PromptIcon::Exclamation);
        return;
    }
    if (!prompt.askYesNo(threeChannel_ ? t::kAskClearMemory_ND : t::kAskClearMemory,
                         texts::kProductName, PromptIcon::Question))
        return;
    // The status command is only built and checked for validity here, not sent; if it is invalid,
    // an error is shown and nothing is cleared.
    const CMLCommand statusRead(kCmdStatus);
    if (!statusRead.IsValid()) {
        prompt.message(threeChannel_ ? t::kSyntaxMessageIncorrect : t::kMessageSyntaxNotCorrect,
                       PromptIcon::Exclamation);
        return;
    }
    // The clear itself is left to the host.
    context_.host.startClearMemory();
}

void COptionPropPage::onLoadSettings() {
    CSelCustomSettingDlg dialog(context_.host.workspace(), context_.current, context_.newBlock,
                                context_.host.prompt(), this);
    dialog.exec();
    // OnSetActive runs whatever exec returns, so any change the dialog made to newBlock shows on
    // the page.
    OnSetActive();
}

void COptionPropPage::onSaveSettings() {
    CSaveCustomSettingsDlg dialog(context_.host.workspace(), context_.host.prompt(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The file holds what the sheet would send, this page's choices included; a page that
    // cannot be left (no channel) has nothing valid to save.
    if (!OnKillActive())
        return;
    const SaveResult result =
        SaveCustomSettings(context_.host.workspace(), dialog.settingsName(), context_.newBlock);
    // Only a result carrying a message is reported, as an exclamation prompt.
    if (result.message)
        context_.host.prompt().message(result.message, PromptIcon::Exclamation);
}

} // namespace qv7
