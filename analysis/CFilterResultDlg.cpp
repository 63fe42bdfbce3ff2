/*
 * A non-modal window that shows a filter's result: a label for the selection, a read-only group
 * per channel with its conditions and thresholds, and the result rows. showResult replaces the
 * groups and rows on each call. The Go To button is enabled only while the current row's text
 * contains kAtDate. Clicking it moves the window aside, disables the button and emits goToInterval
 * with that row's text.
 */
#include "analysis/CFilterResultDlg.h"

#include "analysis/FilterDialogTexts.h"
#include "analysis/FilterResultText.h"
#include "common/QtText.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace qv7 {

namespace {
// Where the window moves when it sends the user to an interval: out of the table's way.
constexpr int kAsideX = 550;
constexpr int kAsideY = 100;

// A condition as the setup chose it: the box shows it and snaps back when clicked, so the
// result window never looks as if it could change the filter.
QCheckBox* ConditionBox(const char* text, bool chosen, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setChecked(chosen);
    // chosen is captured by value, so each click restores the state the box was created with.
    QObject::connect(box, &QCheckBox::clicked, box, [box, chosen] { box->setChecked(chosen); });
    return box;
}

QLineEdit* ThresholdField(const std::string& text, QWidget* parent) {
    auto* field = new QLineEdit(ToQString(text), parent);
    field->setReadOnly(true);
    return field;
}
} // namespace

CFilterResultDlg::CFilterResultDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromLatin1(kFilterResultTitle));
    setModal(false);
    // The table keeps the focus while this window shows beside it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    selection_ = new QLabel(this);
    list_ = new QListWidget(this);
    list_->setToolTip(QString::fromLatin1(kFilterSummaryColumn));
    list_->setMinimumWidth(620);
    goTo_ = new QPushButton(QString::fromLatin1(kGoToInterval), this);
    goTo_->setEnabled(false);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    // A row of -1 means there is no current row, for example after clear(); the button then stays
    // disabled.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        const QListWidgetItem* item = row >= 0 ? list_->item(row) : nullptr;
        goTo_->setEnabled(item && item->text().contains(QString::fromLatin1(kAtDate)));
    });
    connect(goTo_, &QPushButton::clicked, this, [this] {
        const QListWidgetItem* item = list_->currentItem();
        if (!item)
            return;
        // The button stays disabled after this, until a row change enables it again.
        move(kAsideX, kAsideY);
        goTo_->setEnabled(false);
        emit goToInterval(item->text());
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(goTo_);
    buttons->addStretch();
    buttons->addWidget(close);
    layout_ = new QVBoxLayout(this);
    layout_->addWidget(selection_);
    layout_->addWidget(list_);
    layout_->addLayout(buttons);
}

void CFilterResultDlg::showResult(const std::string& selection,
                                  const std::vector<FilterResultChannel>& channels,
                                  const std::vector<std::string>& rows) {
    selection_->setText(ToQString(selection));
    // Deleting the previous settings widget also deletes its groups and takes it out of layout_.
    // On the first call settings_ is nullptr and the delete does nothing.
    delete settings_;
    settings_ = new QWidget(this);
    auto* row = new QHBoxLayout(settings_);
    row->setContentsMargins(0, 0, 0, 0);
    for (const auto& channel : channels) {
        auto* group = new QGroupBox(ToQString(channel.title), settings_);
        auto* form = new QFormLayout(group);
        const CDataFilter& f = channel.filter;
        form->addRow(ConditionBox(kHighFilterText, f.high, group));
        form->addRow(ConditionBox(kLowFilterText, f.low, group));
        form->addRow(ConditionBox(kWindowFilterText, f.window, group));
        form->addRow(QStringLiteral("High"), ThresholdField(f.highThreshold, group));
        form->addRow(QStringLiteral("Low"), ThresholdField(f.lowThreshold, group));
        row->addWidget(group);
    }
    // Index 1 places the channel groups between the selection label and the result list.
    layout_->insertWidget(1, settings_);
    list_->clear();
    for (const auto& row : rows)
        list_->addItem(ToQString(row));
    // Go To starts disabled for a fresh list until a row containing kAtDate is chosen.
    goTo_->setEnabled(false);
}

QString CFilterResultDlg::selectionText() const {
    return selection_->text();
}

std::vector<QCheckBox*> CFilterResultDlg::conditionBoxes() const {
    std::vector<QCheckBox*> boxes;
    // Before the first showResult there is no settings widget, and the result is empty.
    // findChildren searches recursively, so the boxes inside each group box are found.
    if (settings_)
        for (QCheckBox* box : settings_->findChildren<QCheckBox*>())
            boxes.push_back(box);
    return boxes;
}

} // namespace qv7
