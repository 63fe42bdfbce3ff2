/*
 * Checks conversion between Windows-1252 bytes and UTF-8 both ways. The degree sign and the euro
 * map to their UTF-8 forms, every non-zero byte survives a round trip, and unmappable or malformed
 * UTF-8 becomes '?'.
 */
#include "common/Codepage.h"

#include <gtest/gtest.h>

namespace qv7 {
namespace {

TEST(Codepage, DegreeSignAndEuro) {
    EXPECT_EQ(Cp1252ToUtf8("21.5 \xB0"
                           "C"),
              "21.5 \xC2\xB0"
              "C");
    EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC \xC2\xB0"
                           "F"),
              "\x80 \xB0"
              "F");
}

TEST(Codepage, EveryByteSurvivesARoundTrip) {
    std::string all;
    // Bytes 1 to 255 make 255 characters.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Codepage, UnmappableAndBrokenUtf8BecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToCp1252("a\xE4\xB8\xAD"
                           "b"),
              "a?b");                       // a CJK character
    // A cut-off multi-byte sequence gives a single '?'.
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?"); // truncated sequence
    EXPECT_EQ(Utf8ToCp1252("\xFF"
                           "b"),
              "?b");
}

} // namespace
} // namespace qv7
