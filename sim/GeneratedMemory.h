#pragma once
// A logger's memory as the user finds it on the desk: the reports of recordings it has
// made, or a continuous memory that has been written and dumped for a while, in one of
// the situations the program has to cope with.

#include "sim/LoggerState.h"

#include <chrono>
#include <optional>

namespace qv7::sim {

// Where a continuous memory stands when the program comes to dump it.
enum class RingSituation {
    Normal,          // some new pages since the last dump
    Overrun,         // the ring went round over pages never dumped
    InterruptedDump, // the last dump stopped halfway: its pages can be dumped again
    ImminentOverrun, // every page but the one being written is new: the next one overruns
};

struct MemoryPlan {
    // Recordings in the normal memory, each a report.
    int reports = 2;
    // Samples of each report; for the continuous memory, samples since the last dump.
    int samples = 300;
    // Pages the logger skipped, one after each of the first pages of the normal memory.
    int fillerPages = 0;
    // The first sample of the first report (or of the ring's data); by default the
    // recordings end just before now.
    std::optional<std::chrono::sys_seconds> firstStart;
    RingSituation ringSituation = RingSituation::Normal;
};

// Fills the memory that the logger's FLAGS select, with samples at its sampling
// interval and under its CONFIG byte, as if it had been recording up to now. A logger
// whose FLAGS say it is recording goes on recording from there. A normal memory that
// fills up ends the recordings early.
void FillMemory(LoggerState& logger, const MemoryPlan& plan, std::chrono::sys_seconds now);

} // namespace qv7::sim
