#pragma once
// What the data table shows in each cell. The table holds no texts of its own: it asks
// for a cell when it draws it, so a report of hundreds of thousands of samples shows at
// once. The same texts are copied to the clipboard and averaged by "Calc Avg", so that
// what the user selects is what is computed.

#include "analysis/SampleRows.h"
#include "storage/SampleRecords.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qv7 {

// Shown in place of an error code or a channel that was not recorded.
inline constexpr char kCodedCellText[] = "---  --";

// Date, time and three channel columns; the table shows as many channel columns as the
// instrument has.
inline constexpr int kDataTableColumnCount = 5;

// The headers of the data table: "Date", "Hour" and those of the channel layout; only
// "Date" and "Hour" for a layout the program does not know. A channel the user described
// is headed by its description.
std::vector<std::string> DataTableHeaders(int layoutType,
                                          const std::vector<std::string>& descriptions = {});

// The text of column 0 (date), 1 (time) or 2 to 4 (channel texts) of a row.
std::string_view CellText(const CDataItem& row, int column);

// The rows the data table shows: the report's samples, or the limit filter's rows while
// a filter is applied. Both tables stay where their owner keeps them; only references
// are held, so the owner must outlive this and tell the table when they change.
class DataTableRows {
  public:
    explicit DataTableRows(const std::vector<CDataItem>& samples) : samples_(&samples) {}
    // A loaded report's rows, whose texts are formatted as they are asked for.
    explicit DataTableRows(const SampleRows& samples) : compact_(&samples) {}

    // The filter fills the first usedCount rows of its table.
    void applyFilter(const std::vector<CDataItem>& filtered, std::size_t usedCount);
    void clearFilter() { filtered_ = nullptr; }
    bool filterApplied() const { return filtered_ != nullptr; }

    std::size_t rowCount() const;
    // nullptr past the end of the table. Over a loaded report's rows the row is made on
    // each call and stays valid until the next one.
    const CDataItem* row(std::size_t index) const;
    // Empty past the end of the table or for a column that does not exist. The view
    // stays valid until the next call for the same column.
    std::string_view cellText(std::size_t index, int column) const;
    // As cellText, but a channel's text as in the file, codes included.
    std::string_view fileText(std::size_t index, int column) const;

  private:
    const std::vector<CDataItem>* samples_ = nullptr;
    const SampleRows* compact_ = nullptr;
    // What the texts formatted from compact_ are kept in while the caller reads them.
    mutable std::string cellBuffers_[kDataTableColumnCount];
    mutable std::string fileBuffers_[kDataTableColumnCount];
    mutable CDataItem rowBuffer_;
    const std::vector<CDataItem>* filtered_ = nullptr;
    std::size_t filteredCount_ = 0;
};

// Whether a row carries the overrun mark: only rows of continuous-memory data, whose
// date and time begin one of the overrun events.
bool RowHasOverrunMark(const CDataItem& row, bool continuousMemory, const COverrunSummary& events);

} // namespace qv7
