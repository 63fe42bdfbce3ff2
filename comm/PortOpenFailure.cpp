/*
 * Builds the texts a user sees while Connect runs and when a port fails to open. These are the
 * connecting line, a short reason chosen from the error value, and a full message that joins the
 * failure header, the device and that reason.
 */
#include "comm/PortOpenFailure.h"

#include "comm/LinkTexts.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qv7 {

std::string ConnectingText(int port, const std::string& device) {
    // Calling snprintf with a null buffer returns the needed length, so port 1 with /dev/ttyUSB0
    // sizes the string to 36 characters.
    const int size = std::snprintf(nullptr, 0, texts::kConnectingFormat, port, device.c_str());
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    std::snprintf(out.data(), out.size() + 1, texts::kConnectingFormat, port, device.c_str());
    return out;
}

std::string PortOpenReason(SerialError error) {
    switch (error) {
    // Each of these three error values means the device is absent, so they share one hint.
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return texts::kPortMissing;
    case EACCES:
    case EPERM:
        return texts::kPortForbidden;
    case EBUSY:
        return texts::kPortBusy;
    default:
        return std::strerror(static_cast<int>(error));
    }
}

std::string PortOpenFailureText(const std::string& device, SerialError error) {
    return std::string(texts::kPortOpenFailed) + "\n" + device + ": " + PortOpenReason(error);
}

} // namespace qv7
