#pragma once
// Misbehaviour on request: the replies of a logger on a noisy line or with a confused
// firmware, so that every failure path of the program can be shown working against the
// simulator.

#include <functional>
#include <map>
#include <string>

namespace qv7::sim {

enum class Fault {
    Silent,   // no reply at all: the program's reply time-out
    Reject,   // "?": command not recognized
    LostSync, // "!": the logger lost track of the line
    Garbage,  // a line that starts with none of the reply characters
    BadHex,   // "&" and data of the usual length whose characters are no hexadecimal digits
};

// A faulty command is not carried out: whatever it would have changed stays as it was,
// so the program's next read shows whether it believed a write that never happened.
// The bad-hex fault alone carries the command out and spoils only its reply.
//
// Keyed by the command's first two characters as the program sends them ("RH", "G0",
// "FA", "RE"), which is how the logger itself looks commands up.
using FaultPlan = std::map<std::string, Fault, std::less<>>;

} // namespace qv7::sim
