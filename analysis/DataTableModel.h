#pragma once
// The data table of the view. It keeps no row texts: every cell is formatted from the
// document's rows when the table draws it, so a report of any length shows at once and
// costs no copy.

#include "analysis/CellText.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <string>
#include <vector>

namespace qv7 {

class COverrunSummary;

class DataTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    static constexpr int kDateWidth = 100;
    static constexpr int kTimeWidth = 100;
    static constexpr int kChannelWidth = 98;

    // samples are the document's rows; they stay where they are and must outlive the
    // model. Call reload() whenever they change.
    explicit DataTableModel(const std::vector<CDataItem>& samples, QObject* parent = nullptr);
    explicit DataTableModel(const SampleRows& samples, QObject* parent = nullptr);

    // "Date", "Hour" and one header per channel (DataTableHeaders, or the channel
    // descriptions); the table has one column per header, five at most.
    void setHeaders(const std::vector<std::string>& headers);
    // Marks the rows of overrun events; events must outlive the model or be unset with
    // nullptr. Only continuous-memory data carry the mark.
    void setOverrunMarks(const COverrunSummary* events, bool continuousMemory);

    // While a filter is applied the table shows its first usedCount rows.
    void applyFilter(const std::vector<CDataItem>& filtered, std::size_t usedCount);
    void clearFilter();
    // After the document loaded other rows.
    void reload();

    const DataTableRows& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    DataTableRows rows_;
    QStringList headers_;
    const COverrunSummary* events_ = nullptr;
    bool continuousMemory_ = false;
    QIcon overrunIcon_;
};

} // namespace qv7
