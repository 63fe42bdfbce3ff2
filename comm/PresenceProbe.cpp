#include "comm/PresenceProbe.h"

#include "comm/CSerial.h"

#include <cstring>
#include <thread>

namespace qv7 {

namespace {
constexpr char kProbe[] = "P0\r\n";
constexpr char kAnswer[] = "&\r\n";
constexpr std::size_t kMaxAnswer = 100;
} // namespace

void SleepProbeWait(std::chrono::milliseconds pause) {
    std::this_thread::sleep_for(pause);
}

bool IsProbeAnswer(const char* bytes, std::size_t count) {
    return count == 3 && std::memcmp(bytes, kAnswer, 3) == 0;
}

bool ProbeInstrument(CSerial& port, const ProbeWait& wait) {
    using std::chrono::milliseconds;
    wait(milliseconds(10));
    if (port.Write(std::string(kProbe)) != 0)
        return false;
    wait(milliseconds(400));
    wait(milliseconds(400));
    wait(milliseconds(800));
    char answer[kMaxAnswer];
    std::size_t got = 0;
    port.Read(answer, sizeof answer, &got);
    return IsProbeAnswer(answer, got);
}

} // namespace qv7
