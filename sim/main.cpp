// quorvana7-sim: a Quorvana7 data logger on a pseudo-terminal, so that the program,
// its tests and its demo run without a logger on the desk.

#include "common/Workspace.h"
#include "comm/ComPortMap.h"
#include "comm/PseudoTerminal.h"
#include "sim/HandheldStore.h"
#include "sim/LoggerSimulator.h"
#include "sim/SimulatorOptions.h"
#include "sim/SimulatorPort.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;

// Set by the signal handler only; the serving loop looks at it between waits.
volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    gStopSignal = signal;
}

void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: the signal must cut the wait for the program's bytes short.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// The PC's local time, running timeScale times faster from the moment the simulator
// starts: a demo shows a day of samples in minutes.
qv7::sim::WallClock ScaledWallClock(double timeScale) {
    using namespace std::chrono;
    if (timeScale == 1.0)
        return qv7::sim::LocalWallTime;
    const sys_seconds startedAt = qv7::sim::LocalWallTime();
    const steady_clock::time_point steadyStart = steady_clock::now();
    return [=] {
        const duration<double> elapsed = steady_clock::now() - steadyStart;
        return startedAt + duration_cast<seconds>(elapsed * timeScale);
    };
}

} // namespace

int main(int argc, char** argv) {
    using namespace qv7;
    using namespace qv7::sim;

    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const ParsedOptions parsed = ParseSimulatorOptions(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "quorvana7-sim: " << parsed.error << "\n\n" << SimulatorUsage();
        return kExitUsage;
    }
    const SimulatorOptions& options = parsed.options;
    if (options.help) {
        std::cout << SimulatorUsage();
        return 0;
    }

    if (!options.handheldStore.empty()) {
        const std::chrono::sys_seconds now = LocalWallTime();
        LoggerState logger = options.logger;
        FillMemory(logger, options.memory, now + logger.clockOffset);
        const std::string name = AddToHandheldStore(logger, options.handheldStore, now);
        if (name.empty()) {
            std::cerr << "quorvana7-sim: cannot write the store folder \"" << options.handheldStore
                      << "\": " << std::strerror(errno) << '\n';
            return kExitFailure;
        }
        std::cout << name << std::endl;
        return 0;
    }

    // Handlers first, so that a stop requested while starting up is not lost.
    InstallStopHandlers();

    PseudoTerminal terminal;
    if (!terminal.open()) {
        std::cerr << "quorvana7-sim: cannot open a pseudo-terminal: " << std::strerror(errno)
                  << '\n';
        return kExitFailure;
    }
    if (options.comPort &&
        !StoreComPort(Workspace(options.workspaceFolder), *options.comPort, terminal.slavePath())) {
        std::cerr << "quorvana7-sim: cannot write the port list in \"" << options.workspaceFolder
                  << "\"\n";
        return kExitFailure;
    }
    // Whoever started the simulator waits for this line to know where to connect.
    std::cout << terminal.slavePath() << std::endl;

    const WallClock wallClock = ScaledWallClock(options.timeScale);
    LoggerState logger = options.logger;
    FillMemory(logger, options.memory, wallClock() + logger.clockOffset);
    LoggerSimulator simulator(std::move(logger), options.faults, wallClock);
    simulator.corruptChecksumOfPage(options.badChecksumPage);
    LinePacing settings;
    settings.bytesPerSecond = options.bytesPerSecond;
    settings.stopAfterFirstConnection = options.once;
    settings.log = options.verbose ? &std::cerr : nullptr;
    settings.closeAfterCommands = options.closeAfterCommands;
    SimulatorPort port(terminal, simulator, settings);

    const SimulatorPort::End end = port.serve([] { return gStopSignal != 0; });
    if (end == SimulatorPort::End::Failed) {
        std::cerr << "quorvana7-sim: the pseudo-terminal failed: " << std::strerror(errno) << '\n';
        return kExitFailure;
    }
    return 0;
}
