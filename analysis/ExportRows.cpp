#include "analysis/ExportRows.h"

namespace qv7 {

std::string_view ExportRows::channel(std::size_t index, int channel) const {
    const CDataItem* item = table_.row(index);
    if (!item || channel < 0 || channel >= channelCount_)
        return {};
    switch (channel) {
    case 0:
        return item->channel1;
    case 1:
        return item->channel2;
    default:
        return item->channel3;
    }
}

} // namespace qv7
