#pragma once
// The command line of quorvana7-sim, parsed into what main() needs: the logger to
// play, how to pace the line, and where to announce the device.

#include "sim/Faults.h"
#include "sim/GeneratedMemory.h"
#include "sim/LoggerState.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv7::sim {

struct SimulatorOptions {
    LoggerState logger;
    // What the memory holds when the simulator starts; main() fills it at the present time.
    MemoryPlan memory;
    FaultPlan faults;
    // The memory page, counted from 1 over the whole run, whose checksum is spoiled on
    // the line; 0 none.
    int badChecksumPage = 0;
    // How much faster than the PC's clock the logger's clock and sampling run.
    double timeScale = 1.0;
    // Vanish after answering this many commands; 0 never.
    int closeAfterCommands = 0;
    // Bytes per second of the replies; 0 with --no-pacing.
    int bytesPerSecond = 0;
    // COM number to map to the device in the workspace's port list.
    std::optional<int> comPort;
    std::string workspaceFolder;
    // Instead of playing the logger: the store folder a handheld leaves after downloading
    // it (its file list and one download file), written here.
    std::string handheldStore;
    bool once = false;
    bool verbose = false;
    bool help = false;
};

struct ParsedOptions {
    SimulatorOptions options;
    // What is wrong with the command line, for one line of stderr; empty when fine.
    std::string error;
};

// The arguments after the program name.
ParsedOptions ParseSimulatorOptions(const std::vector<std::string_view>& arguments);

std::string SimulatorUsage();

} // namespace qv7::sim
