/*
 * Maps COM port numbers to device paths. The map is read from and written to the workspace's port
 * file as lines of the form COMn=path. Ports absent from the file fall back to a ttyUSB path.
 */
#include "comm/ComPortMap.h"

#include "common/Workspace.h"
#include "common/WorkspaceNames.h"
#include "common/AtomicFile.h"
#include "common/TextStream.h"
#include "common/TextTrim.h"

#include <charconv>
#include <sstream>

namespace qv7 {

namespace {} // namespace

ComPortMap ComPortMap::Parse(const std::string& text) {
    ComPortMap map;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line = std::string(Trim(line));
        const auto eq = line.find('=');
        // A line counts only when it starts with COM and has an '='; for example, " COM3 =
        // /dev/ttyS0 " gives port 3 and path /dev/ttyS0.
        if (line.rfind("COM", 0) != 0 || eq == std::string::npos)
            continue;
        const std::string key(Trim(std::string_view(line).substr(3, eq - 3)));
        int port = 0;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), port);
        // The whole key must be a number from kFirstComPort to kLastComPort; "COM3x" or an
        // out-of-range number is skipped.
        if (ec != std::errc() || end != key.data() + key.size() || port < kFirstComPort ||
            port > kLastComPort)
            continue;
        const std::string path(Trim(std::string_view(line).substr(eq + 1)));
        // A later line for the same port overwrites an earlier one; an empty path is ignored, so
        // the default path still applies.
        if (!path.empty())
            map.devices_[port] = path;
    }
    return map;
}

ComPortMap ComPortMap::Load(const Workspace& workspace) {
    std::string text;
    if (!ReadTextFile(workspace.path(names::kComPortsFile), text))
        return {};
    return Parse(text);
}

std::string ComPortMap::DefaultDevicePath(int port) {
    // COM1 becomes /dev/ttyUSB0, and COM3 becomes /dev/ttyUSB2.
    return "/dev/ttyUSB" + std::to_string(port - 1);
}

std::string ComPortMap::devicePath(int port) const {
    const auto it = devices_.find(port);
    return it != devices_.end() ? it->second : DefaultDevicePath(port);
}

std::string ComPortMap::format() const {
    std::string text;
    for (const auto& [port, path] : devices_)
        text += "COM" + std::to_string(port) + "=" + path + "\n";
    return text;
}

bool StoreComPort(const Workspace& workspace, int port, const std::string& device) {
    // An unreadable file loads as an empty map, so none of its other entries are carried over into
    // the rewrite.
    ComPortMap map = ComPortMap::Load(workspace);
    map.set(port, device);
    return WriteTextFileAtomically(workspace.path(names::kComPortsFile), map.format());
}

} // namespace qv7
