#pragma once
// Which device a COM number stands for. The workspace file "comports.ini" names them,
// one line "COM<n>=<path>" each; a number it does not name is the n-th USB serial
// adapter, /dev/ttyUSB<n-1>, the usual way a logger's cable appears on Linux.

#include "comm/PortSettings.h"

#include <map>
#include <string>

namespace qv7 {

class Workspace;

class ComPortMap {
  public:
    // Reads "comports.ini" of the workspace; a missing file leaves every port at its default.
    static ComPortMap Load(const Workspace& workspace);
    // Parses the file's text; lines that are not "COM<n>=<path>" are skipped.
    static ComPortMap Parse(const std::string& text);

    std::string devicePath(int port) const;
    static std::string DefaultDevicePath(int port);
    bool isConfigured(int port) const { return devices_.count(port) != 0; }

    void set(int port, std::string path) { devices_[port] = std::move(path); }
    // The file's text, one line per configured port in ascending order.
    std::string format() const;

  private:
    std::map<int, std::string> devices_;
};

// Sets "COM<port>=<device>" in the workspace's "comports.ini", keeping the other ports;
// the file is replaced atomically. False when it cannot be written.
bool StoreComPort(const Workspace& workspace, int port, const std::string& device);

} // namespace qv7
