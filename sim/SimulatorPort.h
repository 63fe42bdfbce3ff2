#pragma once
// The simulator's wire: reads the program's bytes from the master side of a
// pseudo-terminal, hands each complete command line to the LoggerSimulator and sends
// its reply back at the pace of a real serial line.

#include "sim/CommandLineAssembler.h"

#include <chrono>
#include <functional>
#include <iosfwd>
#include <string_view>

namespace qv7 {
class PseudoTerminal;
}

namespace qv7::sim {

class LoggerSimulator;

// A logger's line runs at 9600 baud, 8N1: ten bit times per byte.
inline constexpr int kDefaultBaudRate = 9600;
inline constexpr int kBitsPerByte = 10;

struct LinePacing {
    // The pace of the replies. Real pacing matters: the program reads page bytes as
    // they trickle in and must cope with a reply that is not there all at once. 0
    // sends every reply at once.
    int bytesPerSecond = kDefaultBaudRate / kBitsPerByte;
    // End serve() once the program has sent a command and then closed the device.
    bool stopAfterFirstConnection = false;
    // Receives one line per command and its reply; null keeps quiet.
    std::ostream* log = nullptr;
    // Close the device after this many commands, as a logger that is unplugged or whose
    // battery dies mid-conversation; 0 never.
    int closeAfterCommands = 0;
};

class SimulatorPort {
  public:
    SimulatorPort(PseudoTerminal& terminal, LoggerSimulator& simulator, LinePacing settings);

    enum class End {
        StopRequested,    // stopRequested() returned true
        ConnectionClosed, // the first connection ended (stopAfterFirstConnection)
        Vanished,         // the device was closed after closeAfterCommands commands
        Failed,           // the pseudo-terminal failed; errno tells why
    };

    // Answers commands until one of the End reasons. stopRequested is asked at least
    // every kStopCheckInterval and whenever a signal interrupts the wait.
    End serve(const std::function<bool()>& stopRequested);

  private:
    // False when the bytes could not be read because nobody has the device open.
    bool receive();
    void answer(std::string_view commandLine);
    void send(std::string_view bytes);
    bool writeAll(std::string_view bytes);
    bool commandLimitReached() const;
    void waitUntilRepliesAreRead();

    PseudoTerminal& terminal_;
    LoggerSimulator& simulator_;
    LinePacing settings_;
    CommandLineAssembler assembler_;
    std::chrono::steady_clock::time_point lastByteAt_;
    bool connectionSeen_ = false;
    int commandsAnswered_ = 0;
};

} // namespace qv7::sim
