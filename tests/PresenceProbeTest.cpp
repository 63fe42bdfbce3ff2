// The presence check against a pseudo-terminal whose master plays the logger. The
// logger's bytes are written during the probe's own pauses, so the test decides exactly
// in which pause they arrive, however busy the machine is.

#include "comm/PresenceProbe.h"
#include "comm/CSerial.h"
#include "comm/PseudoTerminal.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>

namespace qv7 {
namespace {

using namespace std::chrono_literals;

struct ProbeCase {
    const char* what;
    // Bytes the logger sends during the probe's pause of that number (0 is the pause
    // before "P0" goes out).
    std::map<int, std::string> sends;
    bool present;
};

class PresenceProbeTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(PresenceProbeTest, AnswerDecidesAndEndsTheWait) {
    const ProbeCase& c = GetParam();
    PseudoTerminal pty;
    ASSERT_TRUE(pty.open());
    CSerial port;
    ASSERT_EQ(port.Open(pty.slavePath(), 2048, 2048), serial_error::kSuccess);
    const auto quiet = ProbeQuietTime(port.GetBaudrate());

    int pauseNumber = 0;
    std::chrono::milliseconds waited{0};
    const auto wait = [&](std::chrono::milliseconds pause) {
        waited += pause;
        const auto it = c.sends.find(pauseNumber++);
        if (it == c.sends.end())
            return;
        const std::size_t before = port.BytesWaiting();
        ASSERT_EQ(::write(pty.masterFd(), it->second.data(), it->second.size()),
                  static_cast<ssize_t>(it->second.size()));
        // The bytes are on the line within the pause: wait until the port holds them.
        for (int i = 0; i < 2000 && port.BytesWaiting() < before + it->second.size(); ++i)
            std::this_thread::sleep_for(1ms);
    };
    EXPECT_EQ(ProbeInstrument(port, wait), c.present) << c.what;
    const int answered = c.sends.empty() ? 0 : c.sends.rbegin()->first;
    if (c.present) { // the check goes on once the line has been quiet after the answer
        EXPECT_EQ(waited, 10ms + answered * quiet + quiet) << c.what;
    }
    if (c.sends.empty()) { // nobody answers: the logger's full time
        EXPECT_EQ(waited, 10ms + 1600ms);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PresenceProbeTest,
    ::testing::Values(ProbeCase{"the answer at once", {{1, "&\r\n"}}, true},
                      ProbeCase{"the answer late in the last pause", {{70, "&\r\n"}}, true},
                      ProbeCase{"the answer in two pieces", {{1, "&\r"}, {3, "\n"}}, true},
                      ProbeCase{"a fourth byte with the answer", {{1, "&\r\nX"}}, false},
                      ProbeCase{
                          "a fourth byte just after the answer", {{1, "&\r\n"}, {2, "X"}}, false},
                      ProbeCase{"a fourth byte before the line end", {{1, "&&\r\n"}}, false},
                      ProbeCase{"a refusal", {{1, "?\r\n"}}, false},
                      ProbeCase{"no line end", {{1, "&"}}, false},
                      ProbeCase{"nobody answers", {}, false}),
    [](const ::testing::TestParamInfo<ProbeCase>& info) {
        std::string name;
        bool wordStart = true;
        for (const char* c = info.param.what; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += wordStart ? static_cast<char>(std::toupper(*c)) : *c;
            wordStart = *c == ' ';
        }
        return name;
    });

TEST(PresenceProbeQuietTest, AFewCharactersAtTheLineRateWithAFloorForAdapters) {
    EXPECT_EQ(ProbeQuietTime(9600), 20ms);
    EXPECT_EQ(ProbeQuietTime(1200), 37ms);
    EXPECT_EQ(ProbeQuietTime(300), 147ms);
    EXPECT_EQ(ProbeQuietTime(-1), 20ms);
}

} // namespace
} // namespace qv7
