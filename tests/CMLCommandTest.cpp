/*
 * Checks CMLCommand against a table of cases. Each row builds a command from a number and two
 * parameter strings, then expects back the number, the exact wire text with its CR LF ending, the
 * parameter, the reply timeout in milliseconds and the validity flag. One loop runs every row, so
 * covering a new command means adding one row.
 */
#include "comm/CMLCommand.h"

#include <gtest/gtest.h>

namespace qv7 {
namespace {

// p1 and p2 are the two constructor parameters. An empty text with timeout 0 marks numbers that
// put nothing on the wire, as 1, 2, 4, 56 and -1, which still report valid; command 10 with "7" is
// the one row expected invalid.
struct CommandCase {
    int number;
    const char* p1;
    const char* p2;
    const char* text;
    const char* parameter;
    int timeoutMs;
    int valid;
};

// The whole command set: what goes on the wire for which parameters.
const CommandCase kCases[] = {
    {0, "", "", "P0\r\n", "0", 500, 1},
    {0, "x", "", "P0x\r\n", "0", 500, 1},
    {1, "a", "b", "", "a", 0, 1},
    {2, "", "", "", "", 0, 1},
    {3, "z", "", "S0\r\n", "0", 5000, 1},
    {4, "", "", "", "", 0, 1},
    {5, "", "", "KD\r\n", "0", 2000, 1},
    {6, "", "", "KN\r\n", "0", 2000, 1},
    {7, "", "", "KR\r\n", "0", 2000, 1},
    {8, "9", "", "K9\r\n", "9", 500, 1},
    {9, "E", "FF83", "WEFF83\r\n", "E", 500, 1},
    {10, "a", "01", "Wa01\r\n", "a", 1000, 1},
    {10, "E", "01", "WE01\r\n", "E", 500, 1},
    {10, "7", "01", "", "7", 0, 0},
    {11, "b", "", "Rb\r\n", "b", 1000, 1},
    {11, "B", "", "RB\r\n", "B", 500, 1},
    {11, "7", "", "R7\r\n", "7", 500, 1},
    {12, "B", "1003050E1E0", "DB1003050E1E0\r\n", "B", 500, 1},
    {13, "A", "", "FA\r\n", "A", 500, 1},
    {14, "", "", "K5\r\n", "", 500, 1},
    {15, "", "", "K6\r\n", "", 500, 1},
    {16, "", "", "G0\r\n", "", 500, 1},
    {17, "", "", "G1\r\n", "", 500, 1},
    {18, "", "", "G3\r\n", "", 500, 1},
    {19, "", "", "G4\r\n", "", 500, 1},
    {20, "", "", "K7\r\n", "", 500, 1},
    {21, "", "", "K8\r\n", "", 500, 1},
    {22, "", "", "RW\r\n", "", 500, 1},
    {23, "", "", "KA\r\n", "", 500, 1},
    {24, "", "", "KC\r\n", "", 500, 1},
    {25, "", "", "KB\r\n", "", 500, 1},
    {26, "ignored", "  Cold store 12", "T2  Cold store 12\r\n", "ignored", 500, 1},
    {27, "", "", "G2\r\n", "", 500, 1},
    {28, "", "", "RI\r\n", "", 500, 1},
    {29, "", "01", "WI01\r\n", "", 500, 1},
    {30, "", "", "RA\r\n", "", 500, 1},
    {31, "", "0A", "WA0A\r\n", "", 500, 1},
    {32, "", "ignored", "RH\r\n", "", 500, 1},
    {33, "", "06", "WH06\r\n", "", 500, 1},
    {34, "D", "", "RD\r\n", "D", 500, 1},
    {35, "V", "0123", "WV0123\r\n", "V", 500, 1},
    {36, "", "", "RP\r\n", "", 500, 1},
    {37, "", "03", "WB03\r\n", "", 500, 1},
    {38, "", "", "RX\r\n", "", 500, 1},
    {39, "", "", "RC\r\n", "", 500, 1},
    {40, "", "10", "WC10\r\n", "", 500, 1},
    {41, "", "", "RQ\r\n", "", 500, 1},
    {42, "", "", "KE\r\n", "", 500, 1},
    {43, "", "", "RN\r\n", "", 500, 1},
    {44, "", "", "RR\r\n", "", 500, 1},
    {45, "", "", "RM\r\n", "", 500, 1},
    {46, "", "", "KF\r\n", "", 500, 1},
    {47, "", "", "RT\r\n", "", 500, 1},
    {48, "", "", "KG\r\n", "", 500, 1},
    {49, "", "", "KH\r\n", "", 500, 1},
    {50, "", "", "KI\r\n", "", 500, 1},
    {51, "", "", "S1\r\n", "", 2000, 1},
    {52, "0102", "", "WJ0102\r\n", "0102", 500, 1},
    {53, "0304", "", "WS0304\r\n", "0304", 500, 1},
    {54, "0506", "", "WK0506\r\n", "0506", 500, 1},
    {55, "12345678", "x", "T112345678\r\n", "12345678", 500, 1},
    {56, "a", "", "", "a", 0, 1},
    {-1, "", "", "", "", 0, 1},
};

TEST(CMLCommand, CommandTable) {
    for (const auto& c : kCases) {
        // The command is const, so every getter checked here must be callable on a const object.
        const CMLCommand cmd(c.number, c.p1, c.p2);
        // The trace names the row in any failure, needed because numbers 0, 10 and 11 occur in
        // more than one row.
        SCOPED_TRACE(testing::Message() << "command " << c.number << " p1=" << c.p1);
        EXPECT_EQ(cmd.GetNumber(), c.number);
        EXPECT_EQ(cmd.GetText(), c.text);
        EXPECT_EQ(cmd.GetParameter(), c.parameter);
        EXPECT_EQ(cmd.GetTimeout(), c.timeoutMs);
        EXPECT_EQ(cmd.IsValid(), c.valid);
    }
}

} // namespace
} // namespace qv7
