/*
 * Asks for the name to save custom settings under. The constructor reads the existing names once
 * into listed_ and shows them in a disabled list. accept checks the typed name against that same
 * snapshot through CheckNewSettingsName and closes only when no refusal comes back. settingsName
 * converts the line edit's text with Cp1252, so the caller gets the same bytes that were checked.
 */
#include "config/CSaveCustomSettingsDlg.h"

#include "common/Prompt.h"
#include "config/CustomSettings.h"
#include "config/SetupQtConvert.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace qv7 {

namespace {
constexpr char kCaption[] = "Save custom settings";
constexpr char kNameLabel[] = "Settings name";
constexpr char kListLabel[] = "Settings List";
constexpr char kCancel[] = "Cancel";
} // namespace

using setup_qt::Text;

CSaveCustomSettingsDlg::CSaveCustomSettingsDlg(const Workspace& workspace, Prompt& prompt,
                                               QWidget* parent)
    : QDialog(parent), prompt_(prompt) {
    setWindowTitle(Text(kCaption));
    auto* form = new QFormLayout(this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("settingsName"));
    // Entry is capped at kMaxSettingsNameLength characters, so an overlong name cannot be typed in
    // the first place.
    name_->setMaxLength(static_cast<int>(kMaxSettingsNameLength));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("settingsList"));
    // Only shown so that the user sees which names are taken.
    list_->setEnabled(false);
    form->addRow(Text(kNameLabel), name_);
    form->addRow(Text(kListLabel), list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(Text(kCancel));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSaveCustomSettingsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSaveCustomSettingsDlg::reject);

    // The names are read once, when the dialog is built, and listed_ is never refreshed. accept
    // checks against this list.
    listed_ = ReadSettingsList(workspace, prompt_);
    for (const std::string& name : listed_)
        list_->addItem(Text(name));
}

std::string CSaveCustomSettingsDlg::settingsName() const {
    return setup_qt::Cp1252(name_->text());
}

void CSaveCustomSettingsDlg::accept() {
    // A non-null result is the text to show. The dialog then stays open so the user can change the
    // name. Only a null result lets QDialog::accept run.
    if (const char* refusal = CheckNewSettingsName(settingsName(), listed_)) {
        prompt_.message(refusal, PromptIcon::Exclamation);
        return;
    }
    QDialog::accept();
}

} // namespace qv7
