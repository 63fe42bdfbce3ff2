#pragma once
// The instrument as the window title names it: from the connected logger, or from the
// header line of the open file.

#include <string>

namespace qv7 {

// What the title shows of the connected instrument.
struct TitleInstrument {
    std::string model;
    std::string serialNumber;
    std::string userCode;
    std::string location; // registered location; empty or "-1" when unknown
    // With a known location: whether the data shown passed their seal check.
    bool compliant = true;
};

} // namespace qv7
