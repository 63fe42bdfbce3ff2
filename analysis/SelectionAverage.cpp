/*
 * Averages each channel over the selected data-table rows, reading the texts the table shows
 * rather than stored values. SelectionAverages sorts the selection and drops duplicates, skips
 * cells holding "--" or no leading number, and sums per channel. SelectionAverageText turns those
 * results into one paragraph per channel. LeadingNumber and Fixed convert between text and numbers
 * without the locale.
 */
#include "analysis/SelectionAverage.h"

#include "analysis/CellText.h"
#include "common/Format.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace qv7 {

namespace {
// Parsed and printed without the C locale: the GUI sets the user's locale, whose decimal
// comma would read "23.4" as 23.
std::optional<double> LeadingNumber(std::string_view text) {
    double value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars rejects a leading plus sign, so it is stepped over first: "+23.4" reads as 23.4.
    if (first != last && *first == '+')
        ++first;
    // Only the leading number is parsed: "23.4C" gives 23.4 with end left at "C". Text that begins
    // without a number fails.
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (error != std::errc() || end == first)
        return std::nullopt;
    return value;
}

std::string Fixed(double value, int decimals) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}
} // namespace

std::vector<ChannelSelectionAverage> SelectionAverages(const DataTableRows& table,
                                                       std::vector<std::size_t> selectedRows,
                                                       int channelCount) {
    std::sort(selectedRows.begin(), selectedRows.end());
    selectedRows.erase(std::unique(selectedRows.begin(), selectedRows.end()), selectedRows.end());
    // A zero or negative channel count gives an empty result instead of a huge size_t.
    const std::size_t channels = channelCount > 0 ? static_cast<std::size_t>(channelCount) : 0;
    // The sum is kept as its six-decimal text between rows, as the average has always
    // been computed.
    std::vector<double> sums(channels, 0.0);
    std::vector<int> counts(channels, 0);
    std::string cell;
    for (const std::size_t row : selectedRows) {
        for (std::size_t i = 0; i < channels; ++i) {
            // Channel i is column i + 2, after the date and time columns.
            const std::string_view shown = table.cellText(row, static_cast<int>(i) + 2);
            if (shown.find("--") != std::string_view::npos)
                continue;
            cell.assign(shown);
            // Blanks are removed before parsing, so "23.4 C" becomes "23.4C" and reads as 23.4.
            cell.erase(std::remove(cell.begin(), cell.end(), ' '), cell.end());
            // A cell without a number holds no reading; as 0 it would pull the average.
            const auto value = LeadingNumber(cell);
            if (!value)
                continue;
            // Example: a sum of 0 plus 0.1234567 becomes the text "0.123457". Adding 1 then gives
            // 1.123457, so the sum never carries more than six decimals.
            sums[i] = LeadingNumber(Fixed(sums[i] + *value, 6)).value_or(0.0);
            ++counts[i];
        }
    }
    std::vector<ChannelSelectionAverage> averages(channels);
    for (std::size_t i = 0; i < channels; ++i) {
        averages[i].count = counts[i];
        averages[i].average =
            counts[i] > 0 ? Fixed(sums[i] / counts[i], 3) : std::string(kNoSelectionAverage);
    }
    return averages;
}

std::string SelectionAverageText(const DataTableRows& table,
                                 const std::vector<std::size_t>& selectedRows,
                                 const std::vector<std::string>& channelNames) {
    if (selectedRows.empty())
        return {};
    const auto averages =
        SelectionAverages(table, selectedRows, static_cast<int>(channelNames.size()));
    std::string text;
    for (std::size_t i = 0; i < averages.size(); ++i)
        text += FormatText(kSelectionAverageFormat, static_cast<int>(i), channelNames[i].c_str(),
                           averages[i].average.c_str(), averages[i].count);
    return text;
}

} // namespace qv7
