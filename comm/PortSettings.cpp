/*
 * Reads and writes the port settings file. Reading scans every line for a COM port number and
 * resets the line parameters to the struct's start-up values. Writing formats all six lines from
 * fixed patterns and replaces the file atomically in the workspace.
 */
#include "comm/PortSettings.h"

#include "common/AtomicFile.h"
#include "common/Prompt.h"
#include "common/TextStream.h"
#include "common/Workspace.h"
#include "common/WorkspaceNames.h"

#include <cstdio>

namespace qv7 {

namespace {
constexpr char kPortKey[] = "COM=";
constexpr char kPortPrefix[] = "COM";

// These arrays are indexed by the parity and stopBits codes 0 to 2 of PortSettings.
const char* const kParityTexts[] = {"N", "O", "E"};
const char* const kStopBitsTexts[] = {"1", "1,5", "2"};

std::string_view SkipBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    return s;
}

template <typename... Args> std::string Format(const char* format, Args... args) {
    char buffer[128];
    // snprintf cuts its output at 127 characters and always writes a terminating null, so the
    // buffer can be returned as it is.
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// An out-of-range value is written as the start-up value rather than as nothing, so
// that the file stays readable.
const char* TextOf(const char* const (&texts)[3], int index) {
    return index >= 0 && index < 3 ? texts[index] : texts[0];
}
} // namespace

std::optional<int> PortOfLine(std::string_view line) {
    // The key may appear anywhere in the line, not only at its start.
    const auto key = line.find(kPortKey);
    if (key == std::string_view::npos)
        return std::nullopt;
    // sizeof counts the array's terminating null, hence the -1. For "COM= COM12", this step leaves
    // " COM12", which becomes "COM12" and then "12".
    std::string_view rest = SkipBlanks(line.substr(key + sizeof kPortKey - 1));
    if (rest.substr(0, sizeof kPortPrefix - 1) != kPortPrefix)
        return std::nullopt;
    rest.remove_prefix(sizeof kPortPrefix - 1);

    int port = 0;
    std::size_t digits = 0;
    // Three digits are more than any port; stop before the number can overflow.
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9' && digits < 3) {
        port = port * 10 + (rest[digits] - '0');
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    rest.remove_prefix(digits);
    // Trailing blanks and the CR of a CRLF file are dropped. Any other leftover, such as the "4"
    // of "COM1234" or the "a" of "COM12a", rejects the line.
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
        rest.remove_suffix(1);
    // The range is checked only after parsing, so "COM0" and "COM21" both give nullopt.
    if (!rest.empty() || port < kFirstComPort || port > kLastComPort)
        return std::nullopt;
    return port;
}

PortSettings ReadPortSettings(const Workspace& workspace, Prompt& prompt) {
    return ReadPortSettings(TextSource(workspace.path(names::kPortSettingsFile)), prompt);
}

PortSettings ReadPortSettings(const TextSource& source, Prompt& prompt) {
    PortSettings settings;
    TextFileReader file;
    if (!file.open(source)) {
        prompt.message(port_texts::kFileNotFound, PromptIcon::Exclamation);
    } else {
        std::string line;
        // Each matching line overwrites the port read so far, and a file with no matching line
        // keeps the default from PortSettings.
        while (file.readLine(line)) {
            if (const auto port = PortOfLine(line))
                settings.port = *port;
        }
    }
    // This runs whether or not the file opened, so any line parameters the file holds are dropped.
    const PortSettings startUp;
    settings.baudRate = startUp.baudRate;
    settings.dataBits = startUp.dataBits;
    settings.stopBits = startUp.stopBits;
    settings.parity = startUp.parity;
    settings.flowControl = startUp.flowControl;
    return settings;
}

std::string FormatPortSettings(const PortSettings& s) {
    using namespace port_texts;
    // For example, port 3, parity 2 and stopBits 0 write "COM= COM3", "PARITY= E" and "BITSTOP=
    // 1". autoDetect is never formatted.
    return Format(kPortLine, s.port) + Format(kBaudRateLine, s.baudRate) +
           Format(kParityLine, TextOf(kParityTexts, s.parity)) + Format(kDataBitsLine, s.dataBits) +
           Format(kStopBitsLine, TextOf(kStopBitsTexts, s.stopBits)) +
           Format(kFlowControlLine, s.flowControl.c_str());
}

bool WritePortSettings(const Workspace& workspace, const PortSettings& settings) {
    return WriteTextFileAtomically(workspace.path(names::kPortSettingsFile),
                                   FormatPortSettings(settings));
}

} // namespace qv7
