/*
 * Shows the graph's series in a list, each item carrying its slot in Qt::UserRole, and the points
 * of the chosen series in a table backed by CPointTableModel. Choosing a row calls ShowPoints with
 * that slot, which resets the table to the series' point count. Cell texts are made only when the
 * view asks for them. OnGraphChange keeps the list and the count in step with the model's change
 * codes, and the constructor replays the existing series as added.
 */
#include "analysis/CPointViewBar.h"

#include "analysis/GraphModel.h"
#include "common/QtText.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QListWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdio>

namespace qv7 {

// The points of one series, asked for row by row as the list scrolls.
class CPointTableModel : public QAbstractTableModel {
  public:
    explicit CPointTableModel(const GraphModel& model) : model_(model) {}

    void Show(int slot, int count) {
        // A reset rather than row inserts, so the view drops everything it held and asks again for
        // the new count.
        beginResetModel();
        slot_ = slot;
        count_ = count;
        endResetModel();
    }
    int Count() const { return count_; }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : count_; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* series = model_.GetSeries(slot_);
        // The count is refreshed only on change notices, so a row past the series' current points
        // gives no text.
        if (role != Qt::DisplayRole || !series || index.row() >= series->GetPointCount())
            return {};
        const auto& p = series->GetPoints()[static_cast<std::size_t>(index.row())];
        char text[64];
        // Column 0 is x and column 1 is y, each with one decimal.
        std::snprintf(text, sizeof text, "%.1f", index.column() == 0 ? p.x : p.y);
        return QString::fromLatin1(text);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return {};
        return section == 0 ? QStringLiteral("x") : QStringLiteral("y");
    }

  private:
    const GraphModel& model_;
    int slot_ = -1;
    int count_ = 0;
};

CPointViewBar::CPointViewBar(const GraphModel& model, QWidget* parent)
    : QWidget(parent), model_(model), series_(new QListWidget(this)), points_(new QTableView(this)),
      table_(new CPointTableModel(model)) {
    setProperty("controlId", kPointViewBarId);
    setWindowTitle(QStringLiteral("Points"));
    setMinimumSize(150, 200);
    setMaximumWidth(150);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(series_, 1);
    layout->addWidget(points_, 3);
    // The model is created without a parent in the initializer list; making this bar its parent
    // ties its lifetime to the bar.
    table_->setParent(this);
    points_->setModel(table_);
    points_->verticalHeader()->hide();
    points_->verticalHeader()->setDefaultSectionSize(18);
    points_->horizontalHeader()->setStretchLastSection(true);
    connect(series_, &QListWidget::currentRowChanged, this, [this](int row) {
        ShowPoints(row < 0 ? -1 : series_->item(row)->data(Qt::UserRole).toInt());
    });
    for (int slot = model_.FirstSeries(); slot != -1; slot = model_.NextSeries(slot))
        OnGraphChange(kGraphSeriesAdded, slot, -1);
}

CPointViewBar::~CPointViewBar() = default;

void CPointViewBar::SelectSlot(int slot) {
    // setCurrentRow emits currentRowChanged, which runs ShowPoints for the slot; an unknown slot
    // leaves the selection as it was.
    for (int row = 0; row < series_->count(); ++row)
        if (series_->item(row)->data(Qt::UserRole).toInt() == slot)
            series_->setCurrentRow(row);
}

void CPointViewBar::ShowPoints(int slot) {
    selected_ = slot;
    const auto* series = model_.GetSeries(slot);
    table_->Show(slot, series ? series->GetPointCount() : 0);
    // The view scrolls to the end of the series.
    if (table_->Count() > 0)
        points_->scrollToBottom();
}

void CPointViewBar::OnGraphChange(int code, int slot, int) {
    switch (code) {
    case kGraphSeriesAdded: {
        const auto* series = model_.GetSeries(slot);
        // A slot with no series still gets an item, with an empty title.
        auto* item = new QListWidgetItem(ToQString(series ? series->GetTitle() : std::string()));
        item->setData(Qt::UserRole, slot);
        series_->addItem(item);
        break;
    }
    case kGraphSeriesRemoved:
        for (int row = 0; row < series_->count(); ++row)
            if (series_->item(row)->data(Qt::UserRole).toInt() == slot) {
                // This is read before takeItem, because removing the current row can move the
                // selection and change selected_ through ShowPoints.
                const bool wasSelected = slot == selected_;
                delete series_->takeItem(row);
                if (wasSelected)
                    ShowPoints(-1);
                break;
            }
        break;
    case kGraphSeriesCleared:
    case kGraphPointAdded:
    case kGraphPointRemoved:
    case kGraphPointChanged:
        // Only the count changes; the texts are asked for as rows come into view.
        if (slot == selected_)
            ShowPoints(slot);
        break;
    default:
        break;
    }
}

} // namespace qv7
