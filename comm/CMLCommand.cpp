/*
 * Builds the bytes of one logger command from a table indexed by command number. Each row gives a
 * text prefix, which of the two parameters follow it and the reply time-out. Everything is worked
 * out once in the constructor and the getters only read it back. Commands 10 and 11 take their
 * time-out from the first character of the register name instead, and command 10 on a digit
 * register is marked invalid.
 */
#include "comm/CMLCommand.h"

#include <cctype>

namespace qv7 {

namespace {
// Every built text ends with CR LF.
constexpr char kEnd[] = "\r\n";

enum class Uses { Nothing, P1, P2, P1P2 };

struct Row {
    // Numbers 1, 2 and 4 have no prefix; their command keeps an empty text, a time-out of 0 and
    // stays valid.
    const char* prefix; // null: no text
    Uses uses;
    int timeoutMs;
};

// Texts, parameters and reply time-outs by command number. Commands 10 and 11 take
// their time-out from the register name, below.
constexpr Row kTable[] = {
    /* 0 */ {"P0", Uses::P1, 500},
    /* 1 */ {nullptr, Uses::Nothing, 0},
    /* 2 */ {nullptr, Uses::Nothing, 0},
    /* 3 */ {"S0", Uses::Nothing, 5000},
    /* 4 */ {nullptr, Uses::Nothing, 0},
    /* 5 */ {"KD", Uses::Nothing, 2000},
    /* 6 */ {"KN", Uses::Nothing, 2000},
    /* 7 */ {"KR", Uses::Nothing, 2000},
    /* 8 */ {"K", Uses::P1, 500},
    /* 9 */ {"W", Uses::P1P2, 500},
    /* 10 */ {"W", Uses::P1P2, 0},
    /* 11 */ {"R", Uses::P1, 0},
    /* 12 */ {"D", Uses::P1P2, 500},
    /* 13 */ {"F", Uses::P1, 500},
    /* 14 */ {"K5", Uses::Nothing, 500},
    /* 15 */ {"K6", Uses::Nothing, 500},
    /* 16 */ {"G0", Uses::Nothing, 500},
    /* 17 */ {"G1", Uses::Nothing, 500},
    /* 18 */ {"G3", Uses::Nothing, 500},
    /* 19 */ {"G4", Uses::Nothing, 500},
    /* 20 */ {"K7", Uses::Nothing, 500},
    /* 21 */ {"K8", Uses::Nothing, 500},
    /* 22 */ {"RW", Uses::Nothing, 500},
    /* 23 */ {"KA", Uses::Nothing, 500},
    /* 24 */ {"KC", Uses::Nothing, 500},
    /* 25 */ {"KB", Uses::Nothing, 500},
    /* 26 */ {"T2", Uses::P2, 500},
    /* 27 */ {"G2", Uses::Nothing, 500},
    /* 28 */ {"RI", Uses::Nothing, 500},
    /* 29 */ {"WI", Uses::P2, 500},
    /* 30 */ {"RA", Uses::Nothing, 500},
    /* 31 */ {"WA", Uses::P2, 500},
    /* 32 */ {"RH", Uses::Nothing, 500},
    /* 33 */ {"WH", Uses::P2, 500},
    /* 34 */ {"R", Uses::P1, 500},
    /* 35 */ {"W", Uses::P1P2, 500},
    /* 36 */ {"RP", Uses::P2, 500},
    /* 37 */ {"WB", Uses::P2, 500},
    /* 38 */ {"RX", Uses::Nothing, 500},
    /* 39 */ {"RC", Uses::Nothing, 500},
    /* 40 */ {"WC", Uses::P2, 500},
    /* 41 */ {"RQ", Uses::Nothing, 500},
    /* 42 */ {"KE", Uses::Nothing, 500},
    /* 43 */ {"RN", Uses::Nothing, 500},
    /* 44 */ {"RR", Uses::Nothing, 500},
    /* 45 */ {"RM", Uses::Nothing, 500},
    /* 46 */ {"KF", Uses::Nothing, 500},
    /* 47 */ {"RT", Uses::Nothing, 500},
    /* 48 */ {"KG", Uses::Nothing, 500},
    /* 49 */ {"KH", Uses::Nothing, 500},
    /* 50 */ {"KI", Uses::Nothing, 500},
    /* 51 */ {"S1", Uses::Nothing, 2000},
    /* 52 */ {"WJ", Uses::P1, 500},
    /* 53 */ {"WS", Uses::P1, 500},
    /* 54 */ {"WK", Uses::P1, 500},
    /* 55 */ {"T1", Uses::P1, 500},
};
// Keeps the table at exactly one row for each number 0..kHighestNumber, so kTable[number] is in
// range after the check below.
static_assert(sizeof kTable / sizeof kTable[0] == CMLCommand::kHighestNumber + 1);

// Register names: upper-case letters are the fast registers, lower-case the slow ones.
int RegisterTimeout(const std::string& reg, bool digitAllowed) {
    // An empty name is read as character 0, which matches no class and gives a time-out of 0.
    const unsigned char c = reg.empty() ? 0 : static_cast<unsigned char>(reg[0]);
    if (std::isupper(c))
        return 500;
    if (std::islower(c))
        return 1000;
    // Only command 11 (read) accepts a digit register; command 10 gets -1.
    if (std::isdigit(c))
        return digitAllowed ? 500 : -1;
    // Any other first character still lets the command be built, with a time-out of 0.
    return 0;
}
} // namespace

CMLCommand::CMLCommand(int number, const std::string& p1, const std::string& p2, int /*unused*/)
    : number_(number) {
    // These commands carry no parameter of their own; callers look for "0".
    const bool zeroParameter =
        number == 0 || number == 3 || number == 5 || number == 6 || number == 7;
    // The parameter is set before any check, so even an out-of-range number keeps p1 as its
    // parameter.
    parameter_ = zeroParameter ? "0" : p1;

    if (number < 0 || number > kHighestNumber)
        return;
    const Row& row = kTable[number];
    if (!row.prefix)
        return;

    timeoutMs_ = row.timeoutMs;
    if (number == 10 || number == 11) {
        // For example command 11 with "b" gives 1000 ms, with "B" or "3" 500 ms; command 10 with
        // "3" is refused.
        const int t = RegisterTimeout(p1, number == 11);
        if (t < 0) {
            // A digit names no writable register.
            valid_ = 0;
            // A refused command keeps an empty text, as no text has been built yet.
            timeoutMs_ = 0;
            return;
        }
        timeoutMs_ = t;
    }

    text_ = row.prefix;
    // For example command 9 with p1 "A" and p2 "12" gives "WA12" and then CR LF, with a 500 ms
    // time-out.
    switch (row.uses) {
    case Uses::Nothing:
        break;
    case Uses::P1:
        text_ += p1;
        break;
    case Uses::P2:
        text_ += p2;
        break;
    case Uses::P1P2:
        text_ += p1 + p2;
        break;
    }
    text_ += kEnd;
}

} // namespace qv7
