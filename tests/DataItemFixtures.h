#pragma once
// Loaded rows of given texts, for the tests of what is made of a report's rows: the
// table, the averages, the exports.

#include "storage/SampleRecords.h"

#include <string>

namespace qv7::test {

// The unit of a Celsius reading as the files store it.
inline const std::string kC = "\xB0"
                              "C";

// A loaded row of the given texts; channel 3 empty for a two-channel model.
inline CDataItem Row(std::string date, std::string time, std::string c1, std::string c2,
                     std::string c3 = {}) {
    CDataItem row;
    row.date = std::move(date);
    row.time = std::move(time);
    row.channel1 = std::move(c1);
    row.channel2 = std::move(c2);
    row.channel3 = std::move(c3);
    return row;
}

} // namespace qv7::test
