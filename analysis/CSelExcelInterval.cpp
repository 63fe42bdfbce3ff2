/*
 * Lists the export intervals, with "All rows" (the span from 0 to rowCount) first and then one
 * entry per block showing its label and start. spans_ is filled in the same order as the list, so
 * list row i maps to spans_[i]. Each selection change re-enables OK only when chosenRows yields a
 * span. A double-click or OK accepts the dialog.
 */
#include "analysis/CSelExcelInterval.h"

#include "analysis/ExportTexts.h"
#include "common/QtText.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qv7 {

namespace {
constexpr int kIntervalColumnWidth = 75;
constexpr int kStartColumnWidth = 250;
} // namespace

CSelExcelInterval::CSelExcelInterval(const std::vector<SpreadsheetBlock>& blocks,
                                     std::size_t rowCount, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromLatin1(kSelectIntervalTitle));
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHeaderLabels(
        {QString::fromLatin1(kIntervalListHeading), QString::fromLatin1(kIntervalStartHeading)});
    list_->header()->resizeSection(0, kIntervalColumnWidth);
    list_->header()->resizeSection(1, kStartColumnWidth);

    // The "All rows" entry shows the first block's start, and stays blank when there are no
    // blocks.
    const QString firstStart = blocks.empty() ? QString() : ToQString(blocks.front().start);
    list_->addTopLevelItem(
        new QTreeWidgetItem(QStringList{QString::fromLatin1(kAllRowsInterval), firstStart}));
    spans_.push_back({0, rowCount});
    for (const auto& block : blocks) {
        list_->addTopLevelItem(
            new QTreeWidgetItem(QStringList{ToQString(block.label), ToQString(block.start)}));
        spans_.push_back(block.rows);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    // OK starts disabled because nothing is selected when the dialog opens.
    ok_->setEnabled(false);
    connect(list_, &QTreeWidget::itemSelectionChanged, this,
            [this] { ok_->setEnabled(chosenRows().has_value()); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(kIntervalColumnWidth + kStartColumnWidth + 60, 300);
}

// The span of the selected top-level row. There is none when nothing is selected, or when the row
// is -1 (not top-level) or past the end of spans_.
std::optional<RowSpan> CSelExcelInterval::chosenRows() const {
    const auto selected = list_->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    const int row = list_->indexOfTopLevelItem(selected.front());
    if (row < 0 || static_cast<std::size_t>(row) >= spans_.size())
        return std::nullopt;
    return spans_[static_cast<std::size_t>(row)];
}

} // namespace qv7
