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
// pauses are those of the wait cursors (400, 400 and 800 ms).
bool ProbeInstrument(CSerial& port, const ProbeWait& wait = SleepProbeWait);

// Whether the bytes read after "P0" are a logger's answer: exactly "&" CR LF, nothing more.
bool IsProbeAnswer(const char* bytes, std::size_t count);

} // namespace qv7
