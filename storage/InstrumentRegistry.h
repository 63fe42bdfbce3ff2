#pragma once
// The registry of instruments, "Instr_ContMem.txt": one line per instrument,
// "type;serial;user code#location;history file". Here: the look-ups by serial number
// that the connection and the title need.

#include <optional>
#include <string>
#include <string_view>

namespace qv7 {

class Prompt;
class Workspace;

struct RegistryEntry {
    std::string type;
    std::string serialNumber;
    std::string userCode;
    std::string location;
    std::string historyFile;
};

// Splits a registry line at its first three ";" and the "#" of the third field; nullopt
// when the line has fewer than three ";". A third field without "#" is all user code.
std::optional<RegistryEntry> ParseRegistryLine(std::string_view line);

inline constexpr char kNotRegistered[] = "-1";
inline constexpr char kRegistryOpenError[] = "ERROR: Unable to open Instr_ContMem file";

// The history file name of the instrument, trimmed; "-1" when it is not registered or
// the registry cannot be read (which is reported through prompt).
std::string RegisteredFileName(const Workspace& workspace, std::string_view serialNumber,
                               Prompt& prompt);
// The registered location, trimmed; empty when its line has none; "-1" as above.
std::string RegisteredLocation(const Workspace& workspace, std::string_view serialNumber,
                               Prompt& prompt);

} // namespace qv7
