#pragma once
// The fixed waits of the link: the spacing of the send tick, the pause after a start of
// recording and the pauses of the presence check. A logger needs them as they are. The simulator
// answers at once, so the tests that run many exchanges against it may shorten them; the reply
// time-outs are not part of the pace and stay the logger's own.

#include <chrono>

namespace qv7 {

struct LinkPace {
    std::chrono::milliseconds sendSpacing{125};
    // The logger needs this long to start recording before it takes the next command.
    std::chrono::milliseconds startRecordingPause{3000};
    // The presence check's pauses are divided by this.
    int probeDivisor = 1;

    constexpr std::chrono::milliseconds probePause(std::chrono::milliseconds real) const {
        return real / (probeDivisor > 0 ? probeDivisor : 1);
    }

    static constexpr LinkPace Real() { return {}; }
    // For tests against the simulator only. The presence check keeps the logger's own
    // pauses: it goes on as soon as the answer is in, so only a port where nobody answers
    // waits them out, and a simulator slowed by a busy machine still gets its full time.
    // The send spacing may be that short because a command still goes only after the
    // reply to the one before (or its real time-out); at a page per exchange, a longer
    // spacing would be most of a long download's time. It stays above zero so that a link
    // with nothing to send does not spin.
    static constexpr LinkPace Test() {
        return {std::chrono::milliseconds(1), std::chrono::milliseconds(100), 1};
    }
};

} // namespace qv7
