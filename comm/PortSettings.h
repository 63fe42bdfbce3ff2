#pragma once
// Which COM port Connect opens and with which line parameters, kept in "port.ini" in
// the workspace. Only the port survives a restart: start-up always sets 9600 baud,
// 8 data bits, no parity, one stop bit and hardware flow control, and the Port Setup
// dialog cannot change them.

#include <optional>
#include <string>
#include <string_view>

namespace qv7 {

class Prompt;
class TextSource;
class Workspace;

namespace port_texts {
inline constexpr char kFileNotFound[] =
    "Error : port setup file not found.\nLoad default configuration (9600,N,8,1)";
inline constexpr char kSaveFailed[] = "Error : fail saving port configuration.";

// The lines of "port.ini", in the order they are written.
inline constexpr char kPortLine[] = "COM= COM%d\n";
inline constexpr char kBaudRateLine[] = "BAUDRATE= %d\n";
inline constexpr char kParityLine[] = "PARITY= %s\n";
inline constexpr char kDataBitsLine[] = "NUMBIT= %d\n";
inline constexpr char kStopBitsLine[] = "BITSTOP= %s\n";
inline constexpr char kFlowControlLine[] = "FLOW_CTRL= %s\n";
} // namespace port_texts

inline constexpr int kFirstComPort = 1;
inline constexpr int kLastComPort = 20;

struct PortSettings {
    int port = 2; // COM port number, 1 to 20
    int baudRate = 9600;
    int dataBits = 8;
    int stopBits = 0;              // 0 one, 1 one and a half, 2 two
    int parity = 0;                // 0 none, 1 odd, 2 even
    std::string flowControl = "H"; // "S" XON/XOFF, "H" hardware, "N" none; not applied
    // Connect searches ports 1 to 20 itself. Kept by the application for the run only;
    // never stored in "port.ini", false after start-up.
    bool autoDetect = false;
};

// The settings at start-up. A missing file shows kFileNotFound and gives port 2. The
// port comes from the last line holding "COM=" that names a port 1 to 20 as a whole
// number ("COM= COM12" is port 12); a file with no such line keeps port 2, the same
// port a missing file gives, so that Connect tries a real port. The line parameters are
// always the start-up values, whatever the file says.
PortSettings ReadPortSettings(const Workspace& workspace, Prompt& prompt);
// The same from the file or its bytes already in memory.
PortSettings ReadPortSettings(const TextSource& source, Prompt& prompt);

// The port a line of "port.ini" names: the whole number after "COM=" and "COM" (blanks
// allowed around them), if it is 1 to 20. nullopt for any other line.
std::optional<int> PortOfLine(std::string_view line);

// The text of "port.ini" for settings (lines ending in "\n").
std::string FormatPortSettings(const PortSettings& settings);

// Replaces "port.ini" atomically. False when it cannot be written (the caller shows
// kSaveFailed; the settings in memory stay as they are).
bool WritePortSettings(const Workspace& workspace, const PortSettings& settings);

} // namespace qv7
