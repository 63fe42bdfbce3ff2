#pragma once
// The logger's side of the line protocol, without any I/O: one received command line
// in, the exact bytes the logger sends back out. The port loop (SimulatorPort) feeds
// it; tests call it directly with a table of lines and expected bytes.

#include "sim/LoggerState.h"

#include <string>
#include <string_view>
#include <utility>

namespace qv7::sim {

class LoggerSimulator {
  public:
    explicit LoggerSimulator(LoggerState state) : state_(std::move(state)) {}

    // The answer to one command line, given without its CR LF: "&" with the data and
    // CR LF when accepted, "?" CR LF for a command the logger does not know or whose
    // parameter it cannot read. An empty result means the logger stays silent.
    std::string reply(std::string_view commandLine);

    const LoggerState& state() const { return state_; }
    // For scenarios that change the logger between commands (the user pressing its
    // start button, a battery running down).
    LoggerState& state() { return state_; }

  private:
    // A handler gets what follows the command's two letters and returns the reply.
    using Handler = std::string (LoggerSimulator::*)(std::string_view parameter);
    enum class Parameter {
        None,     // the command is exactly its two letters
        Ignored,  // whatever follows is accepted and not looked at
        Required, // the handler checks the parameter's form itself
    };
    struct Command {
        std::string_view name;
        Parameter parameter;
        Handler handle;
    };
    static const Command kCommands[];

    std::string presence(std::string_view parameter);
    std::string modelText(std::string_view parameter);
    std::string serialNumber(std::string_view parameter);
    std::string userCode(std::string_view parameter);
    std::string firmwareVersion(std::string_view parameter);
    std::string firmwareDate(std::string_view parameter);
    std::string readAlarmStatus(std::string_view parameter);
    std::string readConfig(std::string_view parameter);
    std::string writeConfig(std::string_view parameter);
    std::string readFlags(std::string_view parameter);

    LoggerState state_;
};

} // namespace qv7::sim
