/*
 * Turns a serial layer error value into words: the layer's own codes get fixed phrases, and every
 * other value is taken as an errno and given the system's generic message.
 */
#include "comm/SerialErrorText.h"

#include <system_error>

namespace qv7 {

std::string SerialErrorText(SerialError error) {
    switch (error) {
    case serial_error::kSuccess:
        return "no error";
    case serial_error::kInvalidHandle:
        return "the port is not open";
    case serial_error::kIoPending:
        return "an operation is still pending";
    case serial_error::kAlreadyInitialized:
        return "the port is already open";
    case serial_error::kTimeout:
        return "timed out";
    case serial_error::kInvalidArgument:
        return "invalid argument";
    default:
        // Every other value is the system's errno of the failed call.
        return std::generic_category().message(error);
    }
}

} // namespace qv7
