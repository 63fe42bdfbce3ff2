#pragma once
// The rows that the exports and the printout take: what the data table shows, the
// report's samples or, while a filter is applied, its rows with their separator rows.
// Every output reads them through here, so that a new row source (the filtered rows)
// reaches them all at once.

#include "analysis/CellText.h"
#include "storage/SampleRecords.h"

#include <cstddef>
#include <string_view>

namespace qv7 {

// The date, time and channel texts of a filter's separator row.
inline constexpr char kSeparatorRowText[] = "----------";

class ExportRows {
  public:
    ExportRows(const DataTableRows& table, int channelCount)
        : table_(table), channelCount_(channelCount) {}

    std::size_t count() const { return table_.rowCount(); }
    int channelCount() const { return channelCount_; }
    std::string_view date(std::size_t index) const { return table_.cellText(index, 0); }
    std::string_view time(std::size_t index) const { return table_.cellText(index, 1); }
    // The file's text of channel 0, 1 or 2 (value, blank, unit, or a code), not the
    // table's shown text.
    std::string_view channel(std::size_t index, int channel) const;
    // A filter's separator row between two intervals.
    bool separator(std::size_t index) const { return date(index) == kSeparatorRowText; }

  private:
    const DataTableRows& table_;
    int channelCount_;
};

} // namespace qv7
