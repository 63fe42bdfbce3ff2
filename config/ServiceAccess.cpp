#include "config/ServiceAccess.h"

#include "common/Format.h"

namespace qv7 {

namespace {

// The three letters of the access code, as offsets from 'A', so that the code does not
// stand in the program as a word.
std::string AccessCode() {
    constexpr int kOffsets[] = {17, 7, 18};
    std::string code;
    for (int offset : kOffsets)
        code += static_cast<char>('A' + offset);
    return code;
}

} // namespace

std::string ServicePassword(int year, int month, int day) {
    // Mixed by a prime so that neighbouring days give unrelated passwords.
    const long long dayNumber = year * 372LL + month * 31LL + day;
    return FormatText("%06lld", dayNumber * 7919 % 1000000);
}

ServiceAccess CheckServiceEntry(std::string_view entered, int year, int month, int day) {
    if (entered == AccessCode())
        return ServiceAccess::Sequence;
    if (!entered.empty() && entered == ServicePassword(year, month, day))
        return ServiceAccess::Service;
    return ServiceAccess::Refused;
}

} // namespace qv7
