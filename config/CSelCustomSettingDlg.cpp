/*
 * Lists the saved custom settings and lets the user load or delete one. Loading goes through
 * LoadCustomSettings into the current and next blocks held by reference, so the caller sees the
 * result once exec returns. Both "Load settings" and a double click go through accept.
 * deleteSelected acts on the result of DeleteCustomSettings: depending on it, the row is kept,
 * removed, or removed with the dialog closed as rejected.
 */
#include "config/CSelCustomSettingDlg.h"

#include "common/Prompt.h"
#include "config/CustomSettings.h"
#include "config/SetupQtConvert.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv7 {

namespace {
constexpr char kCaption[] = "Select custom settings";
constexpr char kListLabel[] = "Custom settings list";
constexpr char kLoad[] = "Load settings";
constexpr char kDelete[] = "Delete settings";
constexpr char kCancel[] = "Cancel";
} // namespace

using setup_qt::Text;

CSelCustomSettingDlg::CSelCustomSettingDlg(const Workspace& workspace, SetupBlock& current,
                                           SetupBlock& next, Prompt& prompt, QWidget* parent)
    : QDialog(parent), workspace_(workspace), current_(current), next_(next), prompt_(prompt) {
    setWindowTitle(Text(kCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Text(kListLabel), this));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("customSettingsList"));
    layout->addWidget(list_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* load = buttons->addButton(Text(kLoad), QDialogButtonBox::AcceptRole);
    QPushButton* remove = buttons->addButton(Text(kDelete), QDialogButtonBox::ActionRole);
    buttons->addButton(Text(kCancel), QDialogButtonBox::RejectRole);
    load->setObjectName(QStringLiteral("loadSettings"));
    remove->setObjectName(QStringLiteral("deleteSettings"));
    // Load is the default button, so pressing Enter loads the selected entry.
    load->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSelCustomSettingDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSelCustomSettingDlg::reject);
    connect(remove, &QPushButton::clicked, this, &CSelCustomSettingDlg::deleteSelected);
    connect(list_, &QListWidget::itemDoubleClicked, this, &CSelCustomSettingDlg::accept);

    for (const std::string& name : ReadSettingsList(workspace_, prompt_))
        list_->addItem(Text(name));
}

void CSelCustomSettingDlg::accept() {
    // A list can have a current item that is not selected, so both conditions are checked. With no
    // selection, nothing is loaded, but the dialog still closes as accepted.
    if (QListWidgetItem* item = list_->currentItem(); item && item->isSelected())
        LoadCustomSettings(workspace_, setup_qt::Cp1252(item->text()), current_, next_, prompt_);
    QDialog::accept();
}

void CSelCustomSettingDlg::deleteSelected() {
    QListWidgetItem* item = list_->currentItem();
    if (!item || !item->isSelected())
        return;
    // The row's text is converted with Cp1252 before it is passed on, the same conversion used
    // when loading.
    switch (DeleteCustomSettings(workspace_, setup_qt::Cp1252(item->text()), prompt_)) {
    // For a refused or invalid deletion, the row and the dialog stay as they are.
    case DeleteResult::Declined:
    case DeleteResult::InvalidName:
        return;
    // After a full deletion the row goes and the dialog closes through QDialog::reject, so exec
    // returns Rejected and the caller does not treat it as a load.
    case DeleteResult::Deleted:
        delete item;
        QDialog::reject();
        return;
    // In this case the row is still removed from the list, but the dialog stays open for another
    // choice.
    case DeleteResult::ListNotUpdated:
        delete item;
        return;
    }
}

} // namespace qv7
