/*
 * Checks the hex helpers: encoding of bytes, 16-bit words and years, and strict decoding that
 * refuses anything but the exact number of hex digits.
 */
#include "common/Hex.h"

#include <gtest/gtest.h>

namespace qv7 {
namespace {

TEST(Hex, Encoding) {
    EXPECT_EQ(HexByte(0), "00");
    EXPECT_EQ(HexByte(0xAB), "AB");
    EXPECT_EQ(HexByte(0x1FF), "FF"); // low eight bits only
    // -125 as a 16-bit two's complement word is 65536 - 125 = 65411, which is FF83.
    EXPECT_EQ(HexWord(-125), "FF83");
    EXPECT_EQ(HexWord(0x1234), "1234");
    EXPECT_EQ(HexWord(-1), "FFFF");
    // Years are encoded as an offset from 2000 in one byte: 2016 - 2000 = 16 = 0x10, and 2255 is
    // the largest at FF.
    EXPECT_EQ(HexYear(2016), "10");
    EXPECT_EQ(HexYear(2000), "00");
    EXPECT_EQ(HexYear(2255), "FF");
    EXPECT_EQ(YearFromByte(0x10), 2016);
}

TEST(Hex, DecodingAcceptsBothCasesAndRefusesOtherCharacters) {
    EXPECT_EQ(ParseHexWordSigned("FF83"), -125);
    EXPECT_EQ(ParseHexWordSigned("ff83"), -125);
    EXPECT_EQ(ParseHexWordSigned("7FFF"), 32767);
    // 8000 has the sign bit set, so the signed reading is -32768 while the unsigned one is 32768.
    EXPECT_EQ(ParseHexWordSigned("8000"), -32768);
    EXPECT_EQ(ParseHexWordUnsigned("8000"), 0x8000);
    EXPECT_EQ(ParseHexByte("0e"), 14);
    EXPECT_EQ(ParseHexByte("C0"), 0xC0);

    // A reply with a character that is not a digit is invalid, not a wrong number.
    for (const char* bad : {"G0", "0G", " 1", "1", "123", "", "-1"})
        EXPECT_FALSE(ParseHexByte(bad)) << bad;
    // A byte needs exactly two hex digits and a word exactly four; shorter, longer, spaced or
    // signed input yields no value.
    for (const char* bad : {"FF8", "FF83A", "FF 3", "XYZW"})
        EXPECT_FALSE(ParseHexWordSigned(bad)) << bad;
    EXPECT_FALSE(ParseHex(""));
    // ParseHex takes any non-empty length: 1F4 is 1*256 + 15*16 + 4 = 500.
    EXPECT_EQ(ParseHex("1F4"), 500);
}

} // namespace
} // namespace qv7
