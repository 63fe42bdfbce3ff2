#pragma once
// The serial devices this machine has, for the user to pick the logger's cable from:
// adapters by their stable names first, then the USB and ACM adapters, then the built-in
// ports that a UART stands behind (the kernel creates ttyS nodes whether or not).

#include <string>
#include <vector>

namespace qv7 {

// devRoot is "/dev" on a real machine; tests give a folder of their own.
std::vector<std::string> ListSerialDevices(const std::string& devRoot = "/dev");

// Whether a device node exists at path (a dangling by-id link does not).
bool SerialDeviceExists(const std::string& path);

} // namespace qv7
