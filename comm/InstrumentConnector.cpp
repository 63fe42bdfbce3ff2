/*
 * Opens a serial port and checks with the presence probe that a logger answers, either on the one
 * configured port or by trying each port from kFirstComPort to kLastComPort in turn. The opener
 * callback does the actual opening. Each open port is then given the settings' line parameters and
 * RTS handshaking before ProbeInstrument runs. On any failure the port is closed again, the user
 * is told through the prompt, and the result carries the status text for the connection pane.
 */
#include "comm/InstrumentConnector.h"

#include "comm/CSerialWnd.h"
#include "comm/ComPortMap.h"
#include "comm/LinkTexts.h"
#include "comm/PortOpenFailure.h"
#include "comm/PortSettings.h"
#include "common/AppTexts.h"
#include "common/Prompt.h"

namespace qv7 {

namespace {
// Runs after every successful open and before every probe, so the probe always uses the settings'
// baud rate and framing.
void SetLine(CSerial& serial, const PortSettings& settings) {
    serial.Setup(settings.baudRate, settings.dataBits, settings.parity, settings.stopBits);
    serial.SetupHandshaking(CSerial::kHandshakeRtsOn);
}

// Used only for a port that opened and was set up but did not answer the probe.
void Release(CSerialWnd& serial) {
    serial.Purge();
    serial.Close();
}
} // namespace

ConnectResult ConnectInstrument(CSerialWnd& serial, const PortOpener& open, PortSettings& settings,
                                const ComPortMap& ports, Prompt& prompt, const ProbeWait& wait,
                                const PortTrying& trying) {
    ConnectResult result;
    // The trying callback hears of each port, with its mapped device path, before open is called,
    // so a front end can show a port even when opening it fails.
    const auto openPort = [&](int port) {
        const std::string device = ports.devicePath(port);
        if (trying)
            trying(port, device);
        return open(device);
    };
    if (!settings.autoDetect) {
        if (const SerialError error = openPort(settings.port); error != serial_error::kSuccess) {
            result.openError = error;
            prompt.message(PortOpenFailureText(ports.devicePath(settings.port), error),
                           PromptIcon::Stop);
            serial.Close();
            result.statusText = texts::kStatusConnectionFailure;
            return result;
        }
        SetLine(serial, settings);
        if (!ProbeInstrument(serial, wait)) {
            Release(serial);
            prompt.message(texts::kNotResponding, PromptIcon::Stop);
            result.statusText = texts::kStatusConnectionFailure;
            return result;
        }
        result.connected = true;
        result.port = settings.port;
        return result;
    }

    // In the search a port that fails to open is skipped without a message; the baud rate is
    // forced to 9600 before the probe and stays in settings together with the port that answered.
    for (int port = kFirstComPort; port <= kLastComPort; ++port) {
        if (openPort(port) != serial_error::kSuccess)
            continue;
        settings.port = port;
        settings.baudRate = 9600;
        SetLine(serial, settings);
        if (ProbeInstrument(serial, wait)) {
            result.connected = true;
            result.port = port;
            return result;
        }
        Release(serial);
    }
    // Reached only when no port in the range both opened and answered.
    prompt.message(texts::kNoPortResponding, PromptIcon::Exclamation);
    result.statusText = texts::kStatusConnectionFailureShort;
    return result;
}

} // namespace qv7
