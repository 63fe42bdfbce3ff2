#pragma once
// What a user should be told when the COM port cannot be opened or while Connect runs: the
// device behind the COM number and, for the usual causes, what to do about it.

#include "comm/CSerial.h"

#include <string>

namespace qv7 {

namespace texts {
inline constexpr char kConnectingFormat[] = "Connecting to COM%d (%s)...";
inline constexpr char kPortMissing[] = "no such device: is the logger's cable plugged in?";
inline constexpr char kPortForbidden[] = "permission denied: add yourself to the dialout group "
                                         "(sudo adduser $USER dialout) and log in again";
inline constexpr char kPortBusy[] = "busy: another program uses it";
} // namespace texts

// "Connecting to COM1 (/dev/ttyUSB0)...".
std::string ConnectingText(int port, const std::string& device);

// The reason of a failed open in plain words; the system's own text for rarer causes.
std::string PortOpenReason(SerialError error);

// The program's message for a failed open, followed by the device and the reason.
std::string PortOpenFailureText(const std::string& device, SerialError error);

} // namespace qv7
