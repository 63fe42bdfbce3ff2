/*
 * Lists the serial devices under a device root in three groups: every entry of serial/by-id, then
 * the ttyUSB and ttyACM nodes, then only those ttyS nodes that open as a terminal and do not
 * report an unknown UART type. Each group is sorted on its own. A directory that cannot be read
 * leaves its group empty or cut short, without an error.
 */
#include "comm/SerialDevices.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace qv7 {

namespace fs = std::filesystem;

namespace {

// The names under dir that start with prefix, in natural order (ttyUSB2 before ttyUSB10).
std::vector<std::string> Matching(const fs::path& dir, const std::string& prefix) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0)
            out.push_back(it->path().string());
    }
    // Shorter names sort first and equal lengths by text, so /dev/ttyUSB2 comes before
    // /dev/ttyUSB10, which plain string order would reverse.
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return out;
}

// A built-in port answers when it is a terminal with a UART behind it.
bool Answers(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting on the modem lines, and O_NOCTTY keeps the port from
    // becoming the controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    termios tio{};
    bool answers = ::tcgetattr(fd, &tio) == 0;
    serial_struct info{};
    // A port whose driver refuses TIOCGSERIAL still answers, because tcgetattr has already worked.
    if (answers && ::ioctl(fd, TIOCGSERIAL, &info) == 0)
        answers = info.type != PORT_UNKNOWN;
    ::close(fd);
    return answers;
}

} // namespace

bool SerialDeviceExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::vector<std::string> ListSerialDevices(const std::string& devRoot) {
    const fs::path root(devRoot);
    std::vector<std::string> devices = Matching(root / "serial" / "by-id", "");
    for (const char* prefix : {"ttyUSB", "ttyACM"})
        for (auto& path : Matching(root, prefix))
            devices.push_back(std::move(path));
    for (auto& path : Matching(root, "ttyS"))
        if (Answers(path))
            devices.push_back(std::move(path));
    return devices;
}

} // namespace qv7
