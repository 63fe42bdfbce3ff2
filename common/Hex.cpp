/*
 * Encodes and decodes the wire's hexadecimal text. Each encoder masks its value to the bits it
 * writes. Each parser returns nothing, rather than a partial value, when the length or a digit is
 * wrong.
 */
#include "common/Hex.h"

namespace qv7 {

namespace {
constexpr char kDigits[] = "0123456789ABCDEF";

int DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

std::string HexByte(int value) {
    const unsigned v = static_cast<unsigned>(value) & 0xFFu;
    return {kDigits[v >> 4], kDigits[v & 0xF]};
}

std::string HexWord(int value) {
    const unsigned v = static_cast<unsigned>(value) & 0xFFFFu;
    return HexByte(static_cast<int>(v >> 8)) + HexByte(static_cast<int>(v & 0xFF));
}

std::string HexYear(int year) {
    // 2000 + 48 is 2048, a multiple of 256, so 2024 gives 2072 & 0xFF = 24, sent as "18".
    return HexByte((year + 48) & 0xFF);
}

std::optional<int> ParseHex(std::string_view digits) {
    // Seven digits reach at most 0xFFFFFFF, so value never overflows an int.
    if (digits.empty() || digits.size() > 7)
        return std::nullopt;
    int value = 0;
    for (char c : digits) {
        const int d = DigitValue(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + d;
    }
    return value;
}

std::optional<int> ParseHexByte(std::string_view twoDigits) {
    if (twoDigits.size() != 2)
        return std::nullopt;
    return ParseHex(twoDigits);
}

std::optional<int> ParseHexWordUnsigned(std::string_view fourDigits) {
    if (fourDigits.size() != 4)
        return std::nullopt;
    return ParseHex(fourDigits);
}

std::optional<int> ParseHexWordSigned(std::string_view fourDigits) {
    auto v = ParseHexWordUnsigned(fourDigits);
    // "FF83" reads 65411; minus 0x10000 gives -125.
    if (v && *v >= 0x8000)
        *v -= 0x10000;
    return v;
}

} // namespace qv7
