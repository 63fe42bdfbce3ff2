/*
 * Serves a flat table whose cells are formatted on demand from a DataTableRows view over the
 * document's samples or the filtered rows; the model itself keeps only the header texts, the
 * overrun summary pointer and its icon. Any change to the rows or headers goes through
 * beginResetModel/endResetModel so that attached views drop their cached indexes. Setting overrun
 * marks changes no rows, so it only signals a repaint of column 0's decoration.
 */
#include "analysis/DataTableModel.h"

#include "common/QtText.h"
#include "storage/SampleRecords.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

namespace qv7 {

DataTableModel::DataTableModel(const std::vector<CDataItem>& samples, QObject* parent)
    : QAbstractTableModel(parent), rows_(samples) {}

DataTableModel::DataTableModel(const SampleRows& samples, QObject* parent)
    : QAbstractTableModel(parent), rows_(samples) {}

void DataTableModel::setHeaders(const std::vector<std::string>& headers) {
    beginResetModel();
    headers_.clear();
    // Headers past kDataTableColumnCount are dropped, so columnCount never exceeds it.
    const std::size_t count = std::min<std::size_t>(headers.size(), kDataTableColumnCount);
    for (std::size_t i = 0; i < count; ++i)
        headers_.append(ToQString(headers[i]));
    endResetModel();
}

void DataTableModel::setOverrunMarks(const COverrunSummary* events, bool continuousMemory) {
    events_ = events;
    continuousMemory_ = continuousMemory;
    // The warning icon is fetched once, and only when a QApplication exists; without one it stays
    // null and marked rows get an empty decoration.
    if (events_ && overrunIcon_.isNull() && qApp)
        overrunIcon_ = qApp->style()->standardIcon(QStyle::SP_MessageBoxWarning);
    // With no rows, rowCount() - 1 would be -1 and give an invalid index, so the signal is
    // skipped.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

void DataTableModel::applyFilter(const std::vector<CDataItem>& filtered, std::size_t usedCount) {
    beginResetModel();
    rows_.applyFilter(filtered, usedCount);
    endResetModel();
}

void DataTableModel::clearFilter() {
    beginResetModel();
    rows_.clearFilter();
    endResetModel();
}

// rows_ reads the document's rows in place, so an empty reset is all that is needed to make views
// ask again.
void DataTableModel::reload() {
    beginResetModel();
    endResetModel();
}

int DataTableModel::rowCount(const QModelIndex& parent) const {
    // The model is flat: a valid parent has no child rows.
    if (parent.isValid())
        return 0;
    // A view counts rows in int; a longer table shows its first rows only.
    return static_cast<int>(std::min<std::size_t>(rows_.rowCount(), INT32_MAX));
}

int DataTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant DataTableModel::data(const QModelIndex& index, int role) const {
    // Columns past the headers give no data, even if the row has more fields.
    if (!index.isValid() || index.column() >= columnCount())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (role == Qt::DisplayRole)
        return ToQString(rows_.cellText(row, index.column()));
    // The mark goes on column 0 only, and only while a summary is set; a row that row() cannot
    // give is left unmarked.
    if (role == Qt::DecorationRole && index.column() == 0 && events_) {
        const CDataItem* item = rows_.row(row);
        if (item && RowHasOverrunMark(*item, continuousMemory_, *events_))
            return overrunIcon_;
    }
    return {};
}

// Vertical headers and other roles fall back to the base class.
QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= headers_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return headers_[section];
}

} // namespace qv7
