/*
 * Instrument Manager window: it lists the registered instruments, shows the selected or connected
 * instrument in five fields, and routes the buttons to registry operations or to callbacks. rows_
 * holds the registry rows in the same order as the list's top-level items, and selected_ indexes
 * both, with -1 meaning none. Only the location field is editable. An edited location is written
 * back, after a yes, when the window is closed by Close or by Escape. Close-and-archive and
 * viewing archives close the window when their callback reports success.
 */
#include "storage/CNewContMemInstrDlg.h"

#include "common/Prompt.h"
#include "common/QtText.h"
#include "common/TextTrim.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qv7 {

namespace {

constexpr char kCaption[] = "Instrument Manager";
constexpr char kListTitle[] = "Instrument  List";
constexpr const char* kColumns[] = {"Instr. Type", "Instr. serial num", "Instr. User Code",
                                    "Instr. Location", "Instr. file name"};
constexpr int kColumnWidth = 100;
constexpr char kTypeLabel[] = "Instrument Type";
constexpr char kUserCodeLabel[] = "Instrument User Code";
constexpr char kLocationLabel[] = "Instrument Location";
constexpr char kSerialLabel[] = "Instrument Serial Number";
constexpr char kFileNameLabel[] = "Instrument File name";
// "&&" shows a single "&" on the button, as it did on Windows.
constexpr char kRegister[] = "Register Instr.";
constexpr char kDelete[] = "Delete Instr.";
constexpr char kLoadHistory[] = "Load DRF";
constexpr char kCloseAndArchive[] = "Close DRF && Archive";
constexpr char kArchive[] = "Instrument  Archive";
constexpr char kClose[] = "Close";

// Column order follows kColumns, so column 3 is the location that confirmLocation updates.
QStringList RowTexts(const RegistryEntry& e) {
    return {ToQString(e.type), ToQString(e.serialNumber), ToQString(e.userCode),
            ToQString(e.location), ToQString(e.historyFile)};
}

} // namespace

CNewContMemInstrDlg::CNewContMemInstrDlg(const Workspace& workspace, Prompt& prompt,
                                         QWidget* parent)
    : QDialog(parent), workspace_(workspace), prompt_(prompt) {
    setWindowTitle(ToQString(kCaption));
    auto* layout = new QVBoxLayout(this);

    auto* listBox = new QGroupBox(ToQString(kListTitle), this);
    auto* listLayout = new QVBoxLayout(listBox);
    list_ = new QTreeWidget(listBox);
    list_->setObjectName(QStringLiteral("instrumentList"));
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList headers;
    for (const char* c : kColumns)
        headers << ToQString(c);
    list_->setHeaderLabels(headers);
    for (int i = 0; i < list_->columnCount(); ++i)
        list_->setColumnWidth(i, kColumnWidth);
    listLayout->addWidget(list_);
    layout->addWidget(listBox);

    auto* fields = new QGridLayout;
    // Each call appends a label and its field on a new row of the grid and names the field for
    // lookup.
    auto edit = [this, fields](const char* label, const char* name, bool readOnly) {
        const int row = fields->rowCount();
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        fields->addWidget(new QLabel(ToQString(label), this), row, 0);
        fields->addWidget(e, row, 1);
        return e;
    };
    type_ = edit(kTypeLabel, "type", true);
    userCode_ = edit(kUserCodeLabel, "userCode", true);
    location_ = edit(kLocationLabel, "location", false);
    serialNumber_ = edit(kSerialLabel, "serialNumber", true);
    fileName_ = edit(kFileNameLabel, "fileName", true);
    layout->addLayout(fields);

    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const char* text, const char* name) {
        auto* b = new QPushButton(ToQString(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // Without auto-default, none of these buttons becomes the default button that Enter would
        // press.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    register_ = button(kRegister, "register");
    delete_ = button(kDelete, "delete");
    loadHistoryButton_ = button(kLoadHistory, "loadHistory");
    closeAndArchive_ = button(kCloseAndArchive, "closeAndArchive");
    archive_ = button(kArchive, "archive");
    close_ = button(kClose, "close");
    layout->addLayout(buttons);

    // Nothing can be done until setInstrument allows registering or a row is selected.
    register_->setEnabled(false);
    for (QPushButton* b : {delete_, loadHistoryButton_, closeAndArchive_, archive_})
        b->setEnabled(false);

    // A click maps the item back to its row index; indexOfTopLevelItem gives -1 for an item the
    // list does not hold, and selectRow ignores that.
    connect(list_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { selectRow(list_->indexOfTopLevelItem(item)); });
    connect(register_, &QPushButton::clicked, this, &CNewContMemInstrDlg::onRegister);
    connect(delete_, &QPushButton::clicked, this, &CNewContMemInstrDlg::onDelete);
    connect(loadHistoryButton_, &QPushButton::clicked, this, &CNewContMemInstrDlg::onLoadHistory);
    // The lambdas read the callback members at click time, so callbacks assigned after
    // construction take effect.
    connect(closeAndArchive_, &QPushButton::clicked, this,
            [this] { onArchiveAction(closeAndArchiveAction_); });
    connect(archive_, &QPushButton::clicked, this,
            [this] { onArchiveAction(viewArchivesAction_); });
    connect(close_, &QPushButton::clicked, this, &CNewContMemInstrDlg::onClose);

    fillList();
}

void CNewContMemInstrDlg::fillList() {
    // The registry is reread on every fill; the previous selection is dropped, but the fields and
    // button states are left as they were.
    rows_ = ReadRegistry(workspace_, prompt_).rows;
    list_->clear();
    for (const auto& row : rows_)
        list_->addTopLevelItem(new QTreeWidgetItem(RowTexts(row)));
    selected_ = -1;
}

void CNewContMemInstrDlg::setInstrument(const std::string& type, const std::string& serialNumber,
                                        const std::string& userCode, bool canRegister) {
    type_->setText(ToQString(type));
    serialNumber_->setText(ToQString(serialNumber));
    userCode_->setText(ToQString(userCode));
    // The default file name is derived from the serial. If the instrument is already registered,
    // the row selection below replaces it with the registered file name.
    fileName_->setText(ToQString(DefaultHistoryName(serialNumber)));
    register_->setEnabled(canRegister);
    // Serials are compared after trimming both sides, and the first match is selected and scrolled
    // into view.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (Trim(rows_[i].serialNumber) == Trim(serialNumber)) {
            selectRow(static_cast<int>(i));
            list_->scrollToItem(list_->topLevelItem(static_cast<int>(i)));
            break;
        }
}

void CNewContMemInstrDlg::selectRow(int row) {
    // Rejects -1 and any index past the end, leaving the current selection and fields alone.
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    selected_ = row;
    list_->setCurrentItem(list_->topLevelItem(row));
    const RegistryEntry& e = rows_[static_cast<std::size_t>(row)];
    type_->setText(ToQString(e.type));
    serialNumber_->setText(ToQString(e.serialNumber));
    userCode_->setText(ToQString(e.userCode));
    location_->setText(ToQString(e.location));
    fileName_->setText(ToQString(e.historyFile));
    delete_->setEnabled(true);
    loadHistoryButton_->setEnabled(true);
    // The archive buttons are enabled only when their callback is set.
    closeAndArchive_->setEnabled(static_cast<bool>(closeAndArchiveAction_));
    archive_->setEnabled(static_cast<bool>(viewArchivesAction_));
}

void CNewContMemInstrDlg::clearFields() {
    for (QLineEdit* e : {type_, userCode_, location_, serialNumber_, fileName_})
        e->clear();
    selected_ = -1;
    list_->clearSelection();
    // The Register button is left as it was.
    for (QPushButton* b : {delete_, loadHistoryButton_, closeAndArchive_, archive_})
        b->setEnabled(false);
}

void CNewContMemInstrDlg::onRegister() {
    RegistryEntry entry{FromQString(type_->text()), FromQString(serialNumber_->text()),
                        FromQString(userCode_->text()), FromQString(location_->text()),
                        FromQString(fileName_->text())};
    // A failed registration returns with the fields as typed, so they can be corrected and sent
    // again.
    const auto registered = RegisterInstrument(workspace_, entry, prompt_);
    if (!registered)
        return;
    register_->setEnabled(false);
    fillList();
    // Unlike setInstrument, this match is exact, without trimming, and with no break the last
    // matching row is the one left selected.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].serialNumber == registered->serialNumber)
            selectRow(static_cast<int>(i));
}

void CNewContMemInstrDlg::onDelete() {
    if (selected_ < 0)
        return;
    if (!DeleteInstrument(workspace_, rows_, static_cast<std::size_t>(selected_), prompt_))
        return;
    // Removes the item at the same index as the deleted row and frees it; clearFields then drops
    // the selection.
    delete list_->takeTopLevelItem(selected_);
    clearFields();
}

void CNewContMemInstrDlg::onLoadHistory() {
    if (selected_ >= 0 && loadHistory_)
        loadHistory_(rows_[static_cast<std::size_t>(selected_)]);
}

void CNewContMemInstrDlg::onArchiveAction(const ArchiveAction& action) {
    // The manager closes only when the action returns true, and even then it still goes through
    // the location check in onClose.
    if (selected_ >= 0 && action && action(rows_[static_cast<std::size_t>(selected_)]))
        onClose();
}

bool CNewContMemInstrDlg::confirmLocation() {
    // With nothing selected there is no location to save, and closing goes ahead.
    if (selected_ < 0)
        return true;
    const std::string location = FromQString(location_->text());
    RegistryEntry& row = rows_[static_cast<std::size_t>(selected_)];
    if (location == row.location)
        return true;
    // Answering no keeps the window open with the edited text, so the next close asks again.
    if (!prompt_.askYesNo(kConfirmLocationChange, "Quorvana7", PromptIcon::Question))
        return false;
    if (!ChangeLocation(workspace_, rows_, static_cast<std::size_t>(selected_), location, prompt_))
        return false;
    // The shown row is updated only after the registry change succeeds.
    list_->topLevelItem(selected_)->setText(3, ToQString(location));
    return true;
}

void CNewContMemInstrDlg::onClose() {
    if (confirmLocation())
        QDialog::accept();
}

// Escape and the title-bar close come here, so they run the same location check as the Close
// button.
void CNewContMemInstrDlg::reject() {
    if (confirmLocation())
        QDialog::reject();
}

} // namespace qv7
