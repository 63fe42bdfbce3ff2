/*
 * Turns the data table's rows into header and cell texts. DataTableRows reads from one of three
 * sources, checked in this order by rowCount, row, cellText and fileText: the filter's table while
 * a filter is applied, then a loaded report's compact rows formatted on demand, then a plain
 * vector of samples. Texts formatted from compact rows are kept in per-column buffers, so each
 * returned view stays valid until the next call for the same column.
 */
#include "analysis/CellText.h"

#include "analysis/LoadStatistics.h"

#include <algorithm>

namespace qv7 {

std::vector<std::string> DataTableHeaders(int layoutType,
                                          const std::vector<std::string>& descriptions) {
    std::vector<std::string> headers{"Date", "Hour"};
    switch (layoutType) {
    case 0:
        headers.insert(headers.end(), {"Temperature", "Relative Humidity"});
        break;
    case 1:
    case 4:
        headers.insert(headers.end(), {"Int. Temperature", "Ext. Temperature"});
        break;
    case 3:
        headers.insert(headers.end(),
                       {"Int. Temperature ", "Relative Humidity", "Ext. Temperature"});
        break;
    default:
        break;
    }
    // Descriptions replace channel headers by position, and only for channels the layout has. For
    // example, layout 1 gives four headers, so only descriptions 0 and 1 are used; an empty
    // description keeps the default header.
    for (std::size_t i = 0; i < descriptions.size() && i + 2 < headers.size(); ++i)
        if (!descriptions[i].empty())
            headers[i + 2] = descriptions[i];
    return headers;
}

std::string_view CellText(const CDataItem& row, int column) {
    const std::string* text = nullptr;
    switch (column) {
    case 0:
        return row.date;
    case 1:
        return row.time;
    case 2:
        text = &row.channel1;
        break;
    case 3:
        text = &row.channel2;
        break;
    case 4:
        text = &row.channel3;
        break;
    default:
        return {};
    }
    // A channel text that is a code shows kCodedCellText; date and time are returned as they are.
    return IsCodedText(*text) ? std::string_view(kCodedCellText) : std::string_view(*text);
}

void DataTableRows::applyFilter(const std::vector<CDataItem>& filtered, std::size_t usedCount) {
    filtered_ = &filtered;
    // Clamped so that a usedCount larger than the table cannot reach past its end.
    filteredCount_ = std::min(usedCount, filtered.size());
}

std::size_t DataTableRows::rowCount() const {
    if (filtered_)
        return filteredCount_;
    return compact_ ? compact_->size() : samples_->size();
}

const CDataItem* DataTableRows::row(std::size_t index) const {
    if (filtered_)
        return index < filteredCount_ ? &(*filtered_)[index] : nullptr;
    if (compact_) {
        if (index >= compact_->size())
            return nullptr;
        // Every compact row is copied into the same buffer, so a pointer returned earlier now
        // points at this row.
        rowBuffer_ = (*compact_)[index];
        return &rowBuffer_;
    }
    return index < samples_->size() ? &(*samples_)[index] : nullptr;
}

std::string_view DataTableRows::cellText(std::size_t index, int column) const {
    // Compact rows are formatted straight into the column's buffer, without building a whole row.
    // The code check applies only to the channel columns 2 to 4.
    if (compact_ && !filtered_) {
        if (column < 0 || column >= kDataTableColumnCount)
            return {};
        const auto text = compact_->text(index, column, cellBuffers_[column]);
        return column >= 2 && IsCodedText(text) ? std::string_view(kCodedCellText) : text;
    }
    const CDataItem* item = row(index);
    return item ? CellText(*item, column) : std::string_view{};
}

std::string_view DataTableRows::fileText(std::size_t index, int column) const {
    if (column < 0 || column >= kDataTableColumnCount)
        return {};
    if (compact_ && !filtered_)
        return compact_->text(index, column, fileBuffers_[column]);
    const CDataItem* item = row(index);
    if (!item)
        return {};
    // Indexed by column in CellText's order, but codes are not replaced.
    const std::string* fields[kDataTableColumnCount] = {&item->date, &item->time, &item->channel1,
                                                        &item->channel2, &item->channel3};
    return *fields[column];
}

bool RowHasOverrunMark(const CDataItem& row, bool continuousMemory, const COverrunSummary& events) {
    // A report without overrun events marks no row, so Marks is never asked.
    return continuousMemory && !events.lines.empty() && events.Marks(row.date, row.time);
}

} // namespace qv7
