/*
 * Edits per-channel limit strings in a GraphLimits through a channel combo, two checkboxes and two
 * edits. show loads one channel's limits into the widgets and records it in shown_. storeShown
 * checks the order of the limits and writes them back to shown_. Changing channel first stores the
 * channel being left, then shows the new one, and accept also stores before closing.
 */
#include "analysis/CSetLimitDlg.h"

#include "analysis/FilterSetupRules.h"
#include "analysis/NumberEntryEdit.h"
#include "common/Prompt.h"
#include "common/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>

namespace qv7 {

namespace {
inline constexpr char kTitle[] = "Set Limit";
inline constexpr char kUpper[] = "Upper Limit";
inline constexpr char kLower[] = "LowerLimit";
} // namespace

CSetLimitDlg::CSetLimitDlg(const std::vector<std::string>& channelNames, GraphLimits& limits,
                           Prompt& prompt, QWidget* parent)
    : QDialog(parent), limits_(limits), prompt_(prompt) {
    setWindowTitle(QString::fromLatin1(kTitle));
    combo_ = new QComboBox(this);
    for (const auto& name : channelNames)
        combo_->addItem(ToQString(name));
    upperCheck_ = new QCheckBox(QString::fromLatin1(kUpper), this);
    upperEdit_ = new QLineEdit(this);
    lowerCheck_ = new QCheckBox(QString::fromLatin1(kLower), this);
    lowerEdit_ = new QLineEdit(this);
    for (QLineEdit* edit : {upperEdit_, lowerEdit_})
        WatchNumberEntry(edit, prompt_, kLimitInvalidCharacter);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSetLimitDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSetLimitDlg::reject);
    auto* grid = new QGridLayout(this);
    grid->addWidget(combo_, 0, 0, 1, 2);
    grid->addWidget(upperCheck_, 1, 0);
    grid->addWidget(upperEdit_, 1, 1);
    grid->addWidget(lowerCheck_, 2, 0);
    grid->addWidget(lowerEdit_, 2, 1);
    grid->addWidget(buttons, 3, 0, 1, 2);
    // The first channel is shown before the combo is connected, so this initial load stores
    // nothing.
    show(0);
    connect(combo_, &QComboBox::currentIndexChanged, this, [this](int channel) {
        storeShown();
        show(channel);
    });
}

void CSetLimitDlg::show(int channel) {
    shown_ = channel;
    const std::string& upper = limits_.upperOf(channel);
    const std::string& lower = limits_.lowerOf(channel);
    // An empty string means the limit is unset, and the checkbox follows that.
    upperCheck_->setChecked(!upper.empty());
    upperEdit_->setText(ToQString(upper));
    lowerCheck_->setChecked(!lower.empty());
    lowerEdit_->setText(ToQString(lower));
}

bool CSetLimitDlg::storeShown() {
    const std::string upper = FromQString(upperEdit_->text());
    const std::string lower = FromQString(lowerEdit_->text());
    // LimitsInOrder receives both check states, so an unchecked limit takes part in the check only
    // as LimitsInOrder decides.
    if (!LimitsInOrder(upperCheck_->isChecked(), upper, lowerCheck_->isChecked(), lower)) {
        prompt_.message(kLowerAboveUpper, PromptIcon::Stop);
        return false;
    }
    // An unchecked limit is stored as an empty string, so any text left in its edit is dropped.
    limits_.set(shown_, upperCheck_->isChecked() ? upper : std::string(),
                lowerCheck_->isChecked() ? lower : std::string());
    return true;
}

void CSetLimitDlg::accept() {
    if (storeShown())
        QDialog::accept();
}

} // namespace qv7
