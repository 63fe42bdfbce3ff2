/*
 * Maps export channel numbers onto the table's columns.
 */
#include "analysis/ExportRows.h"

namespace qv7 {

std::string_view ExportRows::channel(std::size_t index, int channel) const {
    if (channel < 0 || channel >= channelCount_)
        return {};
    // Columns 0 and 1 hold date and time, so channel 0 reads column 2.
    return table_.fileText(index, channel + 2);
}

} // namespace qv7
