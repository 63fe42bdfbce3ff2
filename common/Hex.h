#pragma once
// Hexadecimal numbers as they travel on the logger's wire: upper-case digits, a byte
// as two digits, a 16-bit value as four digits with the high byte first, negative
// values in two's complement, a year as one byte.

#include <optional>
#include <string>
#include <string_view>

namespace qv7 {

// Two upper-case digits of the low eight bits of value.
std::string HexByte(int value);
// Four upper-case digits of the low sixteen bits of value, high byte first, so a
// negative value comes out in two's complement (-125 is "FF83").
std::string HexWord(int value);
// The year as one byte: the low eight bits of (year + 48), which is year - 2000 for
// the years 2000 to 2255.
std::string HexYear(int year);

// Decoding takes exactly the digits given. Lower-case letters are accepted; any other
// character makes the text invalid rather than a wrong value.
std::optional<int> ParseHexByte(std::string_view twoDigits);
std::optional<int> ParseHexWordUnsigned(std::string_view fourDigits);
// Four digits read as a 16-bit two's complement value.
std::optional<int> ParseHexWordSigned(std::string_view fourDigits);
// Any number of digits, unsigned; empty or longer than seven digits is invalid.
std::optional<int> ParseHex(std::string_view digits);
// The year of a byte as sent by HexYear.
inline int YearFromByte(int byte) {
    return 2000 + byte;
}

} // namespace qv7
