#pragma once
// What the logger answers to the live reading "S0": each channel's unit and value as it
// measures now (the slow curves of SampleGenerator, with a little noise of its own from
// reading to reading), and the alarm status that follows the thresholds of the alarms
// that are switched on, so that raising a threshold above the reading clears its alarm.
// A scripted sequence and a sensor error on demand show the program's handling of
// alarms, a low battery and value codes without waiting for the curves.

#include "sim/LoggerModel.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv7::sim {

struct LoggerState;

// One reply of a script: channel 1's value (tenths, or "err", "ofl", "und"), and a low
// battery.
struct LiveStep {
    std::optional<std::string> channel1;
    bool batteryLow = false;
};

struct LivePlan {
    // One step per "S0" reply, in order; the curves take over after the last.
    std::vector<LiveStep> script;
    // The channel (1 to 3) whose sensor fails on every reading; 0 none.
    int sensorErrorChannel = 0;
};

// Parses "95,95,err,-,20+battery": one step per item, "-" for the curve, "battery" alone
// or after "+" for a low battery. Nullopt when an item is not understood.
std::optional<std::vector<LiveStep>> ParseLiveScript(const std::string& text);

// The data of the "S0" reply (without "&" and CR LF) for the reading'th reply (from 0),
// taken at time; sets the alarm bits of state.alarmStatus to what the reading shows.
std::string LiveReadingData(LoggerState& state, std::chrono::sys_seconds time, int reading);

} // namespace qv7::sim
