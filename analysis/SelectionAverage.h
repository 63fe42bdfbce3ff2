#pragma once
// "Calc Avg": the average of each channel over the rows the user selected in the data
// table, taken from the texts the table shows, so a coded cell ("---  --") or a filter's
// separator row never enters it.

#include <cstddef>
#include <string>
#include <vector>

namespace qv7 {

class DataTableRows;

inline constexpr char kSelectionAverageFormat[] = "CH%d : %s\r\nAvg : %s on %d records\r\n\r\n";
inline constexpr char kNoSelectionAverage[] = "---";

struct ChannelSelectionAverage {
    std::string average; // "%.3f", or "---" without values
    int count = 0;
};

// Rows are taken in ascending order whatever the order of the selection, so the same
// selection always gives the same sum; a row listed twice counts once.
std::vector<ChannelSelectionAverage> SelectionAverages(const DataTableRows& table,
                                                       std::vector<std::size_t> selectedRows,
                                                       int channelCount);

// The text of the "Calculate Average" dialog: one paragraph per channel, the first
// numbered 0. Empty when no row is selected.
std::string SelectionAverageText(const DataTableRows& table,
                                 const std::vector<std::size_t>& selectedRows,
                                 const std::vector<std::string>& channelNames);

} // namespace qv7
