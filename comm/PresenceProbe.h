#pragma once
// The presence check that opens every connection: "P0" written straight to the port,
// outside the command queue, and a logger must answer exactly "&" CR LF.

#include <chrono>
#include <functional>

namespace qv7 {

class CSerial;

// Called with each pause of the probe; the GUI turns its wait cursor meanwhile, the
// command line just sleeps.
using ProbeWait = std::function<void(std::chrono::milliseconds)>;

void SleepProbeWait(std::chrono::milliseconds pause);

// The logger needs a moment after the line is set up, then up to 1.6 s to answer; the
// pauses are those of the wait cursors (400, 400 and 800 ms), taken in steps of the quiet
// time. The check goes on as soon as a line end has come and the quiet time passed
// without another byte, so that an answer with more after it is still refused.
bool ProbeInstrument(CSerial& port, const ProbeWait& wait = SleepProbeWait);

// How long the line must stay quiet after an answer's line end at baudRate.
std::chrono::milliseconds ProbeQuietTime(int baudRate);

// Whether the bytes read after "P0" are a logger's answer: exactly "&" CR LF, nothing more.
bool IsProbeAnswer(const char* bytes, std::size_t count);

} // namespace qv7
