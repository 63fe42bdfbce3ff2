/*
 * Opens the serial port, then drives the instrument link by waiting for queued reply lines and
 * handing the link its ticks. connect() opens through ConnectInstrument and then runs the link
 * until the identification chain settles. run() is the only loop; it stops when done() holds, when
 * the link is idle, or once lost_ is set. lost_ is never cleared, so after a disconnection every
 * later run() returns Lost at once.
 */
#include "cli/CliSession.h"

#include "analysis/AppState.h"
#include "comm/ComPortMap.h"
#include "comm/InstrumentConnector.h"
#include "comm/LinkTexts.h"
#include "common/AppTexts.h"
#include "common/Prompt.h"

namespace qv7::cli {

namespace {
using Clock = InstrumentLink::Clock;
// The longest the loop sleeps, so that it notices a lost link promptly.
constexpr auto kMaxWait = std::chrono::milliseconds(50);
} // namespace

CliSession::CliSession(AppState& app, Prompt& prompt)
    : app_(app), prompt_(prompt), link_(app, prompt, port_, *this) {}

CliSession::~CliSession() {
    disconnect();
}

bool CliSession::connect() {
    const ComPortMap ports = ComPortMap::Load(app_.workspace);
    // The device is recorded before each attempt, so failedDevice_ names the last device tried; it
    // is cleared below when opening succeeded.
    const auto opener = [this](const std::string& device) {
        failedDevice_ = device;
        return serial_.Open(device, &lines_, 0, 2048, 2048);
    };
    const ConnectResult result =
        ConnectInstrument(serial_, opener, app_.portSettings, ports, prompt_,
                          [this](std::chrono::milliseconds pause) {
                              SleepProbeWait(link_.pace().probePause(pause));
                          });
    openError_ = result.openError;
    if (openError_ == serial_error::kSuccess)
        failedDevice_.clear();
    if (!result.connected)
        return false;
    // The old instrument details are cleared before the link starts reading new ones.
    app_.instrument.reset();
    link_.connected(result.port, Clock::now());
    const RunEnd end = run();
    // A time-out during identification still counts as connected, as the header describes.
    return end == RunEnd::Done || end == RunEnd::TimedOut;
}

void CliSession::disconnect() {
    if (link_.isConnected())
        link_.disconnect();
    serial_.Close();
}

CliSession::RunEnd CliSession::run(const std::function<bool()>& done) {
    const auto idle = [this] {
        return link_.queuedCount() == 0 && !link_.currentCommand() &&
               link_.pendingOperation() == kPendingNone;
    };
    // A change in the time-out count between here and the end is what turns Done into TimedOut.
    const int timeoutsBefore = link_.timeoutCount();
    while (!lost_) {
        if ((done && done()) || idle())
            return link_.timeoutCount() == timeoutsBefore ? RunEnd::Done : RunEnd::TimedOut;
        auto now = Clock::now();
        auto wait = kMaxWait;
        // The wait is the shorter of 50 ms and the time to the next wake-up plus 1 ms; for a
        // wake-up 20 ms away it is 21 ms. A wake-up already due gives a wait of 0.
        if (const auto wake = link_.nextWakeUp(); wake && *wake > now)
            wait = std::min(wait, std::chrono::duration_cast<std::chrono::milliseconds>(
                                      *wake - now + std::chrono::milliseconds(1)));
        else if (wake)
            wait = std::chrono::milliseconds(0);

        if (auto item = lines_.take(wait)) {
            switch (item->kind) {
            case SerialLineQueue::Item::Line:
                link_.onReply(item->line, Clock::now());
                break;
            case SerialLineQueue::Item::FormatError:
                prompt_.message(texts::kWrongMessageFormat, PromptIcon::Exclamation);
                break;
            case SerialLineQueue::Item::Disconnected:
                prompt_.message(texts::kNotResponding, PromptIcon::Stop);
                lost_ = true;
                break;
            }
        }
        // advance runs even when no line arrived, so the link's waits and time-outs move forward
        // on a silent line.
        link_.advance(Clock::now());
    }
    return RunEnd::Lost;
}

} // namespace qv7::cli
