#pragma once
// The store folder the handheld's companion program keeps: after downloading a logger it
// lists the download in "PPCFileList.txt" and keeps it in a ".pd2" file, a 264-byte
// header record that names the logger, then the memory pages exactly as the logger sent
// them. The simulator writes one for the logger it plays, so that the program's import
// is tried on what a real handheld would bring.

#include "sim/LoggerState.h"
#include "sim/MemoryPage.h"

#include <chrono>
#include <string>

namespace qv7::sim {

inline constexpr char kHandheldListFile[] = "PPCFileList.txt";
inline constexpr char kHandheldFileExtension[] = ".pd2";
// Header record: model text, serial number and user code padded with 0xFF, then the
// download type (0 normal memory, 1 continuous memory).
inline constexpr std::size_t kHeaderSerialOffset = 10;
inline constexpr std::size_t kHeaderUserCodeOffset = 18;
inline constexpr std::size_t kHeaderTypeOffset = 34;

// The header record of a download of the logger.
MemoryPage HandheldHeaderRecord(const LoggerState& logger, bool continuous);

// The whole download file: the header record, then every page a download of the logger's
// memory would send (the new pages of its ring when it records into its ring).
std::string HandheldDownloadFile(const LoggerState& logger);

// Adds a download of the logger to the store folder (created when missing): a file named
// after the serial number and the download's number in the list, and its line in the
// list. Gives the name, or empty (with errno set) when the folder cannot be written.
std::string AddToHandheldStore(const LoggerState& logger, const std::string& folder,
                               std::chrono::sys_seconds now);

} // namespace qv7::sim
