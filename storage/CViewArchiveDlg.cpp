/*
 * Lists an instrument's archives from its archive folder and shows the elements of the current
 * archive in a second list. The constructor builds both lists and calls fill, which rereads the
 * archive list and selects the first row. A selection change runs showElements, which fills the
 * element list and enables Delete only for a valid row. choose records the archive, the element
 * path and the section label before accepting, and deleteSelected refills the list and rejects the
 * dialog when no archive is left.
 */
#include "storage/CViewArchiveDlg.h"

#include "common/Format.h"
#include "common/Prompt.h"
#include "common/QtText.h"
#include "storage/ArchiveDeletion.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qv7 {

namespace {
constexpr char kTitle[] = "Instrument Archive";
constexpr char kDelete[] = "Delete";
constexpr char kDownloadLabel[] = "Download %d ";
constexpr char kSectionLabel[] = "Section %d ";
} // namespace

CViewArchiveDlg::CViewArchiveDlg(std::string archiveFolder, const std::string& instrumentText,
                                 Prompt& prompt, QWidget* parent)
    : QDialog(parent), folder_(std::move(archiveFolder)), prompt_(prompt) {
    setWindowTitle(QString::fromLatin1(kTitle));
    archives_ = new QTreeWidget(this);
    archives_->setRootIsDecorated(false);
    archives_->setHeaderLabels({QStringLiteral("File Name"), QStringLiteral("Date"),
                                QStringLiteral("Store Type"), QStringLiteral("Section Num. "),
                                QStringLiteral("Note")});
    // Widths go to columns 0 to 4 in the same order as the header labels.
    int column = 0;
    for (int width : {kNameWidth, kDateWidth, kStoreTypeWidth, kSectionsWidth, kNoteWidth})
        archives_->setColumnWidth(column++, width);
    elements_ = new QTreeWidget(this);
    elements_->setRootIsDecorated(false);
    elements_->setHeaderLabels({QStringLiteral("Section"), QStringLiteral("Date")});
    delete_ = new QPushButton(QString::fromLatin1(kDelete), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->addButton(delete_, QDialogButtonBox::ActionRole);
    // OK and both double clicks all go through choose, so without a current element the dialog
    // stays open and a message is shown.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { choose(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(delete_, &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(archives_, &QTreeWidget::itemSelectionChanged, this, [this] { showElements(); });
    connect(elements_, &QTreeWidget::itemDoubleClicked, this, [this] { choose(); });
    connect(archives_, &QTreeWidget::itemDoubleClicked, this, [this] { choose(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ToQString(instrumentText), this));
    layout->addWidget(archives_);
    layout->addWidget(elements_);
    layout->addWidget(buttons);
    fill();
}

// Answers from list_ as the last fill read it.
bool CViewArchiveDlg::hasArchives() {
    if (!list_.archives.empty())
        return true;
    prompt_.message(kNoArchivesFound, PromptIcon::Information);
    return false;
}

void CViewArchiveDlg::fill() {
    // The rows stand for the list read before; none may outlive it.
    {
        const QSignalBlocker quiet(archives_);
        archives_->clear();
    }
    // list_ is replaced only after the old rows are gone, so each row index afterwards maps into
    // the new list.
    list_ = ReadArchiveList(folder_);
    for (const auto& archive : list_.archives) {
        auto* row = new QTreeWidgetItem(archives_);
        row->setText(0, ToQString(archive.name));
        row->setText(1, ToQString(archive.dateTime));
        row->setText(2, ToQString(StoreTypeText(archive)));
        row->setText(3, QString::number(archive.elements));
        row->setText(4, ToQString(archive.note));
    }
    if (archives_->topLevelItemCount() > 0)
        archives_->setCurrentItem(archives_->topLevelItem(0));
    // Called directly as well, because an empty list selects nothing and emits no selection
    // change, yet the elements must still be cleared and Delete disabled.
    showElements();
}

void CViewArchiveDlg::showElements() {
    elements_->clear();
    // indexOfTopLevelItem gives -1 when there is no current item, which makes valid false.
    const int row = archives_->indexOfTopLevelItem(archives_->currentItem());
    const bool valid = row >= 0 && static_cast<std::size_t>(row) < list_.archives.size();
    delete_->setEnabled(valid);
    if (!valid)
        return;
    const ArchiveListLine& archive = list_.archives[static_cast<std::size_t>(row)];
    // Elements are labelled "Download n" or "Section n", with n counted from 1. For example, the
    // third element of a download-date archive reads "Download 3 ".
    const bool byDownload = StoreTypeText(archive) == StoreTypeName(StoreType::DownloadDate);
    const auto elements = ReadElementIndex(ElementIndexPath(folder_, archive.name)).elements();
    int n = 0;
    for (const auto& element : elements) {
        auto* item = new QTreeWidgetItem(elements_);
        item->setText(0, QString::fromLatin1(
                             FormatText(byDownload ? kDownloadLabel : kSectionLabel, ++n).c_str()));
        item->setText(1, ToQString(element.firstTime));
        // The element's file is kept in UserRole, so choose builds the path without parsing the
        // visible label.
        item->setData(0, Qt::UserRole, ToQString(element.file));
    }
    if (elements_->topLevelItemCount() > 0)
        elements_->setCurrentItem(elements_->topLevelItem(0));
}

void CViewArchiveDlg::choose() {
    const int row = archives_->indexOfTopLevelItem(archives_->currentItem());
    // With no current archive, nothing happens and no message is shown.
    if (row < 0)
        return;
    const std::string& name = list_.archives[static_cast<std::size_t>(row)].name;
    QTreeWidgetItem* element = elements_->currentItem();
    // An archive without elements gives a message, and the dialog stays open.
    if (!element) {
        prompt_.message(kNoDataInArchive, PromptIcon::Exclamation);
        return;
    }
    chosenArchive_ = name;
    // The archive's data folder and the stored file name are joined as they are.
    chosenElement_ =
        ArchiveDataFolder(folder_, name) + FromQString(element->data(0, Qt::UserRole).toString());
    // The section title is the visible label, including its trailing blank.
    chosenSection_ = FromQString(element->text(0));
    accept();
}

void CViewArchiveDlg::deleteSelected() {
    const int row = archives_->indexOfTopLevelItem(archives_->currentItem());
    if (row < 0)
        return;
    // The name is copied because fill replaces list_ and would leave a reference dangling.
    const std::string name = list_.archives[static_cast<std::size_t>(row)].name;
    // Any outcome other than Deleted leaves the list and the dialog as they were.
    if (DeleteArchive(folder_, name, prompt_) != ArchiveDeletion::Deleted)
        return;
    fill();
    // After the refill, an empty list shows "No Archives found" and then closes the dialog as a
    // Cancel.
    if (!hasArchives())
        reject();
}

} // namespace qv7
