#pragma once
// The setup parameter block on the wire: the chain of commands that reads it, how each
// reply lands in the two blocks, and the chain that writes the fields the user changed.
// Pure functions: queueing the commands and reacting to the last reply belong to the
// command dispatcher.

#include "comm/CMLCommand.h"
#include "comm/CommandNumbers.h"
#include "comm/SetupBlock.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv7 {

// The 23 commands that read the whole block, in the order they are queued. "RU" and
// "RV" are read twice: on a KX440 the second pair is the second channel's thresholds.
std::vector<CMLCommand> SetupReadChain();

enum class SetupReplyResult {
    Stored,  // the field took the reply's value
    Ignored, // the reply failed its length check, or carries nothing this kind keeps
    // Digits that are not hexadecimal, or too few of them: the field is kept. (A date
    // with valid digits that is no real date, such as the zeros of a start never set, is
    // Stored, marked not valid.)
    Malformed,
};

// Stores the reply to one command of the read chain into both blocks (the alarm-status
// byte into current only). reply is the whole line: "&", the data, CR LF. A reply whose
// digits cannot be decoded leaves the field as it was rather than storing a wrong value,
// and says so with Malformed so the caller can report it. Replies to commands outside
// the chain are Ignored.
SetupReplyResult StoreSetupReply(const CMLCommand& command, std::string_view reply, int kind,
                                 SetupBlock& current, SetupBlock& next);

// The commands that bring the instrument from current to next, in the logger's order,
// with their side effects on next: a date-time sent becomes the zero date, a start type
// or interval sent becomes -1, a threshold sent 0, FLAGS sent 0. When the instrument is
// recording "WC" is left out. A value that cannot be sent (a date-time that is not valid
// or lies outside 2000..2255, a threshold outside 16 bits, a lock or display type outside
// 0..2) or a command that
// reports itself invalid is left out and counted in *skipped, so the caller can show
// "Syntax message incorrect" once; the rest of the chain still goes.
std::vector<CMLCommand> SetupWriteChain(const SetupBlock& current, SetupBlock& next, int kind,
                                        bool recording, int* skipped = nullptr);

// A threshold register and the field of the block it is written from.
struct ThresholdRegister {
    int SetupBlock::*field;
    const char* reg; // the register letter after "W"
};
// The thresholds the write chain sends to an instrument of kind, in the order it sends them.
std::vector<ThresholdRegister> ThresholdRegistersWritten(int kind);
// Whether the write chain sends DISPLAY_TYPE to an instrument of kind: the KX410 and the
// KX440 have no display setting.
bool WritesDisplayType(int kind);
// A threshold travels as 16 bits of two's complement; a value outside them would arrive
// as another value (65536 as 0, 65535 as -1), so the write chain leaves it out.
inline constexpr int kThresholdWireMin = -32768;
inline constexpr int kThresholdWireMax = 32767;

// Whether the fields form a date and time that exists (2000..2255, the logger's range).
bool IsRealDateTime(const SetupDateTime& t);

// "DA" digits: year, month, day, hour, minute, second as bytes (12 digits). Empty when t
// cannot be sent.
std::string EncodeClock(const SetupDateTime& t);
// "DB"/"DC" digits: 6 of the date, 4 of hour and minute, then the single "0" the logger
// expects (11 characters). Empty when t cannot be sent.
std::string EncodeStartStop(const SetupDateTime& t);
// A "FA" reply's 12 digits; a "FB"/"FC" reply's first 10 (seconds 0). The result is
// marked valid only when it is a real date and time. nullopt when a digit is not
// hexadecimal or digits are missing.
std::optional<SetupDateTime> DecodeClock(std::string_view digits);
std::optional<SetupDateTime> DecodeStartStop(std::string_view digits);

// "RW" byte to lock type: 0 when bits 6 and 7 are clear, 1 when bit 6 is set, else 2.
int LockTypeOfByte(int byte);

// The battery reading in volts (0.739 V per 2730 counts).
inline double BatteryVolts(int reading) {
    return reading * 0.0002706959706959707;
}

} // namespace qv7
