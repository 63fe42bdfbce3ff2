/*
 * Cuts the reply of a live reading into channels and alarm flags by instrument kind.
 * ParseLiveReply reads each channel's unit character and five value characters at fixed places,
 * marks the channel shown from its CONFIG bit, then walks a per-kind status map that turns each
 * '1' into an entry of LiveReply::active.
 */
#include "config/LiveReply.h"

#include "comm/CMLInstrument.h"
#include "comm/SetupBlock.h"

namespace qv7 {

namespace {
constexpr std::size_t kValueLength = 5;
// Where each channel's unit character stands; its value follows it.
constexpr std::size_t kUnitPositions[] = {1, 7, 13};
// The status of kinds 0 and 1 sits in the third channel's place; kinds 3 and 4 have a
// longer one after it.
constexpr std::size_t kShortStatusPosition = 14;
constexpr std::size_t kLongStatusPosition = 20;
constexpr char kActive = '1';
constexpr int kNoAlarm = -1;

// Which alarm each status character raises, by kind; the battery is always first.
constexpr int kStatusTwoChannel[] = {kAlarmBattery, kAlarmChannel2High, kAlarmChannel2Low,
                                     kAlarmChannel1High, kAlarmChannel1Low};
constexpr int kStatusKX440[] = {kAlarmBattery,      kNoAlarm,          kNoAlarm,
                                kAlarmChannel1High, kAlarmChannel1Low, kAlarmChannel2High,
                                kAlarmChannel2Low};
constexpr int kStatusThreeChannel[] = {kAlarmBattery,      kAlarmChannel2High, kAlarmChannel2Low,
                                       kAlarmChannel1High, kAlarmChannel1Low,  kAlarmChannel3High,
                                       kAlarmChannel3Low};

// The CONFIG bit that shows a channel. Channel 0 uses the first store bit. The third channel, and
// the second channel of KX440, use the third bit. Every other channel uses the second bit.
int DisplayBit(int kind, int channel) {
    if (channel == 0)
        return config_bits::kStoreChannel1;
    if (channel == 2 || kind == kKindKX440)
        return config_bits::kStoreChannel3;
    return config_bits::kStoreChannel2;
}
} // namespace

int LiveChannelCount(int kind) {
    return kind == kKindKX410 ? 3 : 2;
}

// Two-channel example: unit at 1 and value at 2..6, then unit at 7 and value at 8..12. The third
// channel of KX410 reads up to index 18, which stays inside the 21-character minimum, so only
// status reads need a bounds check.
std::optional<LiveReply> ParseLiveReply(std::string_view reply, int kind, int config) {
    if (reply.size() < kLiveReplyMinLength)
        return std::nullopt;
    LiveReply parsed;
    const int channels = LiveChannelCount(kind);
    for (int c = 0; c < channels; ++c) {
        LiveChannel channel;
        const std::size_t at = kUnitPositions[c];
        channel.unit = reply[at];
        channel.value = std::string(reply.substr(at + 1, kValueLength));
        channel.displayed = (config & DisplayBit(kind, c)) != 0;
        parsed.channels.push_back(std::move(channel));
    }
    const int* map = kStatusTwoChannel;
    std::size_t count = std::size(kStatusTwoChannel);
    std::size_t position = kShortStatusPosition;
    if (kind == kKindKX440) {
        map = kStatusKX440;
        count = std::size(kStatusKX440);
        position = kLongStatusPosition;
    } else if (kind == kKindKX410) {
        map = kStatusThreeChannel;
        count = std::size(kStatusThreeChannel);
        position = kLongStatusPosition;
    }
    // KX440's second and third status characters map to kNoAlarm and are skipped. Alarms no map
    // names keep the false of the value-initialised array.
    for (std::size_t i = 0; i < count; ++i) {
        // A missing status character means inactive.
        const bool on = position + i < reply.size() && reply[position + i] == kActive;
        if (map[i] != kNoAlarm)
            parsed.active[static_cast<std::size_t>(map[i])] = on;
    }
    return parsed;
}

// Only channel 2 depends on kind: for KX440 it takes the channel 3 codes "0" and "9". The battery
// alarm falls to the default.
std::string AlarmResetCode(int kind, LiveAlarm alarm) {
    switch (alarm) {
    case kAlarmChannel1High:
        return "2";
    case kAlarmChannel1Low:
        return "1";
    case kAlarmChannel2High:
        return kind == kKindKX440 ? "0" : "4";
    case kAlarmChannel2Low:
        return kind == kKindKX440 ? "9" : "3";
    case kAlarmChannel3High:
        return "0";
    case kAlarmChannel3Low:
        return "9";
    default:
        return {};
    }
}

// Only channel index 1 can be humidity, and only for kinds other than KX430 and KX440.
bool IsTemperatureChannel(int kind, int channel) {
    if (channel != 1)
        return true;
    return kind == kKindKX430 || kind == kKindKX440;
}

} // namespace qv7
