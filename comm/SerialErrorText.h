#pragma once
// The reason behind a serial layer's error value in plain words, for the line a front end
// prints after its own message: "fail opening COM port" alone cannot tell a missing
// device from one another program holds.

#include "comm/CSerial.h"

#include <string>

namespace qv7 {

std::string SerialErrorText(SerialError error);

} // namespace qv7
