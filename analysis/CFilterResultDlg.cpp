#include "analysis/CFilterResultDlg.h"

#include "analysis/FilterResultText.h"
#include "common/QtText.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace qv7 {

namespace {
// Where the window moves when it sends the user to an interval: out of the table's way.
constexpr int kAsideX = 550;
constexpr int kAsideY = 100;
} // namespace

CFilterResultDlg::CFilterResultDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromLatin1(kFilterResultTitle));
    setModal(false);
    // The table keeps the focus while this window shows beside it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    selection_ = new QLabel(this);
    settings_ = new QLabel(this);
    list_ = new QListWidget(this);
    list_->setToolTip(QString::fromLatin1(kFilterSummaryColumn));
    list_->setMinimumWidth(620);
    goTo_ = new QPushButton(QString::fromLatin1(kGoToInterval), this);
    goTo_->setEnabled(false);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        const QListWidgetItem* item = row >= 0 ? list_->item(row) : nullptr;
        goTo_->setEnabled(item && item->text().contains(QString::fromLatin1(kAtDate)));
    });
    connect(goTo_, &QPushButton::clicked, this, [this] {
        const QListWidgetItem* item = list_->currentItem();
        if (!item)
            return;
        move(kAsideX, kAsideY);
        goTo_->setEnabled(false);
        emit goToInterval(item->text());
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(goTo_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(selection_);
    layout->addWidget(settings_);
    layout->addWidget(list_);
    layout->addLayout(buttons);
}

void CFilterResultDlg::showResult(const std::string& selection,
                                  const std::vector<std::string>& settings,
                                  const std::vector<std::string>& rows) {
    selection_->setText(ToQString(selection));
    QStringList lines;
    for (const auto& line : settings)
        lines << ToQString(line);
    settings_->setText(lines.join(QLatin1Char('\n')));
    list_->clear();
    for (const auto& row : rows)
        list_->addItem(ToQString(row));
    goTo_->setEnabled(false);
}

QString CFilterResultDlg::selectionText() const {
    return selection_->text();
}

} // namespace qv7
