/*
 * Builds the selection dialog from the parsed store list and turns the user's picks into file
 * names. The constructor fills one row per list entry, in list order, with column titles and
 * widths taken from kColumns. accept reads the selected rows' first column into selected_, which
 * selectedFileNames returns afterwards. The extra button opens a file browser on the workspace's
 * import folder, and the name it returns is dropped, so the browser only shows what is there.
 */
#include "extras/CPPCImportDlg.h"

#include "common/Prompt.h"
#include "common/QtText.h"
#include "common/Workspace.h"
#include "common/WorkspaceNames.h"
#include "extras/HandheldTexts.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qv7 {

namespace {

// A column's header text and its starting width in pixels.
struct Column {
    const char* title;
    int width;
};
constexpr Column kColumns[] = {
    {texts::kColumnFileName, 90},  {texts::kColumnInstrument, 60}, {texts::kColumnSerialNumber, 70},
    {texts::kColumnUserCode, 120}, {texts::kColumnFileType, 80},   {texts::kColumnDate, 120},
};

} // namespace

CPPCImportDlg::CPPCImportDlg(const std::vector<HandheldListEntry>& entries,
                             const Workspace& workspace, Prompt& prompt, QWidget* parent)
    : QDialog(parent), workspace_(workspace), prompt_(prompt) {
    setWindowTitle(ToQString(texts::kImportDlgTitle));
    auto* layout = new QVBoxLayout(this);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("storeList"));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    QStringList titles;
    for (const Column& column : kColumns)
        titles << ToQString(column.title);
    list_->setHeaderLabels(titles);
    // Widths are set by section index, so the order of kColumns must match the order of the row
    // texts built below.
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        list_->header()->resizeSection(i, kColumns[i].width);
    // Column 0 of each row holds the file name that accept reads back.
    for (const HandheldListEntry& entry : entries)
        list_->addTopLevelItem(new QTreeWidgetItem(QStringList{
            ToQString(entry.fileName), ToQString(entry.model), ToQString(entry.serialNumber),
            ToQString(entry.userCode), ToQString(entry.fileType), ToQString(entry.date)}));
    layout->addWidget(list_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // With ActionRole this button neither accepts nor rejects the dialog; it only opens the
    // browser.
    QPushButton* imported =
        buttons->addButton(ToQString(texts::kImportedFilesButton), QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPPCImportDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPPCImportDlg::reject);
    connect(imported, &QPushButton::clicked, this, &CPPCImportDlg::browseImportedFiles);
    resize(600, 320);
}

std::vector<std::string> CPPCImportDlg::selectedFileNames() const {
    return selected_;
}

// Picks are gathered by scanning every top-level row in order, so names come out in list order,
// not click order. With nothing picked, QDialog::accept is never reached, so the dialog stays
// open.
void CPPCImportDlg::accept() {
    // Cleared on each attempt, so the names reflect only the current selection.
    selected_.clear();
    for (int row = 0; row < list_->topLevelItemCount(); ++row)
        if (list_->topLevelItem(row)->isSelected())
            selected_.push_back(FromQString(list_->topLevelItem(row)->text(0)));
    if (selected_.empty()) {
        prompt_.message(texts::kSelectFile, PromptIcon::Exclamation);
        return;
    }
    QDialog::accept();
}

// A look at what earlier imports left in "PPC_Import".
void CPPCImportDlg::browseImportedFiles() {
    // The returned path is discarded.
    QFileDialog::getOpenFileName(
        this, ToQString(texts::kImportDlgTitle),
        QFile::decodeName(workspace_.path(names::kPpcImportFolder).c_str()),
        ToQString(texts::kImportedFilesFilter));
}

} // namespace qv7
