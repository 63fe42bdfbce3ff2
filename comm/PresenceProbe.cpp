#include "comm/PresenceProbe.h"

#include "comm/CSerial.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>

namespace qv7 {

namespace {
constexpr char kProbe[] = "P0\r\n";
constexpr char kAnswer[] = "&\r\n";
constexpr std::size_t kMaxAnswer = 100;
// The logger answers within the three wait-cursor pauses; they bound the wait, but an
// answer that has come whole ends it.
constexpr std::chrono::milliseconds kAnswerPauses[] = {
    std::chrono::milliseconds(400), std::chrono::milliseconds(400), std::chrono::milliseconds(800)};
} // namespace

void SleepProbeWait(std::chrono::milliseconds pause) {
    std::this_thread::sleep_for(pause);
}

bool IsProbeAnswer(const char* bytes, std::size_t count) {
    return count == 3 && std::memcmp(bytes, kAnswer, 3) == 0;
}

std::chrono::milliseconds ProbeQuietTime(int baudRate) {
    // A few characters of 8N1 with a stop bit to spare. A USB adapter hands bytes over in
    // bursts a few milliseconds apart whatever the line rate, hence the floor.
    constexpr int kCharacters = 4;
    constexpr int kBitsPerCharacter = 11;
    constexpr std::chrono::milliseconds kFloor(20);
    if (baudRate <= 0)
        return kFloor;
    const auto line = std::chrono::milliseconds(
        (kCharacters * kBitsPerCharacter * 1000 + baudRate - 1) / baudRate);
    return std::max(line, kFloor);
}

bool ProbeInstrument(CSerial& port, const ProbeWait& wait) {
    using std::chrono::milliseconds;
    wait(milliseconds(10));
    if (port.Write(std::string(kProbe)) != 0)
        return false;
    const milliseconds quiet = ProbeQuietTime(port.GetBaudrate());
    std::string answer;
    milliseconds sinceLastByte{0};
    for (const milliseconds pause : kAnswerPauses) {
        for (milliseconds left = pause; left > milliseconds(0);) {
            const milliseconds step = std::min(left, quiet);
            wait(step);
            left -= step;
            sinceLastByte += step;
            if (const std::size_t waiting = port.BytesWaiting(); waiting > 0) {
                char bytes[kMaxAnswer + 1];
                std::size_t got = 0;
                port.Read(bytes, std::min(waiting, sizeof bytes), &got);
                answer.append(bytes, got);
                if (got > 0)
                    sinceLastByte = milliseconds(0);
                // Anything this long is no answer of a logger, whatever follows.
                if (answer.size() > kMaxAnswer)
                    return false;
            }
            // A line end is where a logger's answer stops; whatever comes after it within
            // the quiet time is part of the answer too, and spoils it.
            if (answer.find('\n') != std::string::npos && sinceLastByte >= quiet)
                return IsProbeAnswer(answer.data(), answer.size());
        }
    }
    return IsProbeAnswer(answer.data(), answer.size());
}

} // namespace qv7
