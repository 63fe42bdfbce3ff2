#pragma once
// Who may enter the calibration: service staff with the day's service password, or the
// production line with its fixed access code, which runs the humidity sequence. Neither
// is kept anywhere: both are built when they are checked, so that neither can be read
// out of the program's files.

#include <string>
#include <string_view>

namespace qv7 {

enum class ServiceAccess {
    Refused,
    Service,  // the day's service password
    Sequence, // the access code: the humidity sequence of the production line
};

// The service password of the given day: six digits that the service desk hands out.
std::string ServicePassword(int year, int month, int day);
ServiceAccess CheckServiceEntry(std::string_view entered, int year, int month, int day);

} // namespace qv7
