#include "comm/InstrumentConnector.h"

#include "comm/CSerialWnd.h"
#include "comm/ComPortMap.h"
#include "comm/LinkTexts.h"
#include "comm/PortSettings.h"
#include "common/AppTexts.h"
#include "common/Prompt.h"

namespace qv7 {

namespace {
void SetLine(CSerial& serial, const PortSettings& settings) {
    serial.Setup(settings.baudRate, settings.dataBits, settings.parity, settings.stopBits);
    serial.SetupHandshaking(CSerial::kHandshakeRtsOn);
}

void Release(CSerialWnd& serial) {
    serial.Purge();
    serial.Close();
}
} // namespace

ConnectResult ConnectInstrument(CSerialWnd& serial, const PortOpener& open, PortSettings& settings,
                                const ComPortMap& ports, Prompt& prompt, const ProbeWait& wait) {
    ConnectResult result;
    if (!settings.autoDetect) {
        if (const SerialError e = open(ports.devicePath(settings.port));
            e != serial_error::kSuccess) {
            result.openError = e;
            prompt.message(texts::kPortOpenFailed, PromptIcon::Stop);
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

    for (int port = kFirstComPort; port <= kLastComPort; ++port) {
        if (open(ports.devicePath(port)) != serial_error::kSuccess)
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
    prompt.message(texts::kNoPortResponding, PromptIcon::Exclamation);
    result.statusText = texts::kStatusConnectionFailureShort;
    return result;
}

} // namespace qv7
