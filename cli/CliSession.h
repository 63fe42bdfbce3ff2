#pragma once
// The command line's instrument session: the serial port, the instrument link and the
// loop that feeds it ticks and reply lines, as the main window does with its timers
// and the serial layer's messages.

#include "analysis/AppState.h"
#include "comm/CSerialWnd.h"
#include "comm/InstrumentLink.h"
#include "comm/SerialLineQueue.h"
#include "comm/SerialLinkPort.h"
#include "config/LinkControllers.h"

#include <chrono>
#include <functional>

namespace qv7 {
class Prompt;
} // namespace qv7

namespace qv7::cli {

class CliSession : private LinkListener {
  public:
    CliSession(AppState& app, Prompt& prompt);
    ~CliSession() override;

    // Connect as the window's Connect does, and wait until the identification and the
    // status read are done. False when no logger answered or the link was lost; a
    // command of the identification that timed out has been reported and leaves its
    // field as it was, as in the window.
    bool connect();
    void disconnect();

    enum class RunEnd {
        Done,     // nothing left to do, or done() came true
        TimedOut, // as Done, but a command of the chain timed out on the way
        Lost,     // the device went away
    };
    // Runs the link until done() when given, or until it has nothing left to do (queue
    // empty, no command waiting, no pending operation) either way. There is no clock
    // limit: every command ends in its reply or its own time-out, so a chain ends when
    // the logger stops answering, and a long download runs while pages keep coming.
    RunEnd run(const std::function<bool()>& done = {});
    // run() ended with Done.
    bool runUntilIdle(const std::function<bool()>& done = {}) { return run(done) == RunEnd::Done; }

    InstrumentLink& link() { return link_; }
    LinkControllers& controllers() { return controllers_; }
    bool setupReadComplete() const { return setupRead_; }
    // The COM port the session connected through.
    int port() const { return link_.connectedPort(); }
    // After a connect() that could not open the configured port: the device tried and
    // the serial layer's reason.
    const std::string& failedDevice() const { return failedDevice_; }
    SerialError openError() const { return openError_; }

  private:
    void linkSetupReadComplete() override { setupRead_ = true; }

    AppState& app_;
    Prompt& prompt_;
    SerialLineQueue lines_;
    CSerialWnd serial_;
    SerialLinkPort port_{serial_};
    InstrumentLink link_;
    LinkControllers controllers_{link_, app_.workspace, app_, prompt_};
    bool lost_ = false;
    bool setupRead_ = false;
    std::string failedDevice_;
    SerialError openError_ = serial_error::kSuccess;
};

} // namespace qv7::cli
