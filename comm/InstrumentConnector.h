#pragma once
// Connect: open the configured COM port, or search ports 1 to 20, and check with the
// presence probe that a logger answers. What follows (the identification) is the
// instrument link's.

#include "comm/CSerial.h"
#include "comm/PresenceProbe.h"

#include <functional>
#include <string>

namespace qv7 {

class ComPortMap;
class CSerialWnd;
class Prompt;
struct PortSettings;

// Opens the device with the front end's receiver of reply lines (the GUI's window, the
// command line's queue).
using PortOpener = std::function<SerialError(const std::string& device)>;

struct ConnectResult {
    bool connected = false;
    int port = 0;
    // What the connection pane shows after a failure; empty on success.
    std::string statusText;
    // Why the configured port could not be opened; kSuccess when it was (or when ports
    // were searched, where a port that does not open is simply passed over).
    SerialError openError = serial_error::kSuccess;
};

// With settings.autoDetect the first port that answers is taken and stored in settings
// with 9600 baud. Failures are reported through prompt and leave the port closed. trying
// is told each port before it is opened, so that a front end can show what Connect does.
using PortTrying = std::function<void(int port, const std::string& device)>;
ConnectResult ConnectInstrument(CSerialWnd& serial, const PortOpener& open, PortSettings& settings,
                                const ComPortMap& ports, Prompt& prompt,
                                const ProbeWait& wait = SleepProbeWait,
                                const PortTrying& trying = {});

} // namespace qv7
