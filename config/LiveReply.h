#pragma once
// The reply to the live reading "S0", cut into its channels and its status by the
// instrument kind: where each channel's unit and value stand, which status character
// raises which alarm, and which channels CONFIG lets the window show.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv7 {

// Shorter replies are ignored; the length counts the reply as handed over, CR LF included.
inline constexpr std::size_t kLiveReplyMinLength = 21;

// The alarms of the live window, in the order they are evaluated. Channel 2 is the
// humidity of kinds 0 and 3 and the external probe of kinds 1 and 4; channel 3 is the
// external temperature of the three-channel kind.
enum LiveAlarm : int {
    kAlarmChannel1High,
    kAlarmChannel1Low,
    kAlarmChannel2High,
    kAlarmChannel2Low,
    kAlarmChannel3High,
    kAlarmChannel3Low,
    kAlarmBattery,
    kLiveAlarmCount
};

struct LiveChannel {
    char unit = ' ';
    std::string value; // the 5 characters as they came
    bool displayed = false;
};

struct LiveReply {
    std::vector<LiveChannel> channels; // 2, or 3 for kind 3
    std::array<bool, kLiveAlarmCount> active{};
};

// Channels the live window of that kind shows: 3 for the three-channel kind, else 2.
int LiveChannelCount(int kind);

// The reply cut up; nullopt for a reply shorter than kLiveReplyMinLength.
std::optional<LiveReply> ParseLiveReply(std::string_view reply, int kind, int config);

// The code sent with the reset command ("K" + code) for an alarm; empty for the battery.
std::string AlarmResetCode(int kind, LiveAlarm alarm);

// Whether a channel of the window is a temperature (else relative humidity).
bool IsTemperatureChannel(int kind, int channel);

} // namespace qv7
