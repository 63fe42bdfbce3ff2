/*
 * Builds the data of each "S0" reply: for every channel a unit character and a five-character
 * value, then the alarm status characters laid out by model. A channel's value comes from the
 * first of these that applies: a sensor error forced by the plan, this reply's script step
 * (channel 1 only), or the sample curve at that time plus a small noise. Numeric values are
 * checked against the thresholds of enabled alarms. The resulting bits replace the alarm bits of
 * state.alarmStatus, and its battery bit is kept.
 */
#include "sim/LiveReadings.h"

#include "sim/LoggerState.h"
#include "sim/SampleGenerator.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace qv7::sim {

namespace {
// Every channel the logger measures, whatever CONFIG stores: the readout shows them all.
constexpr std::uint8_t kAllChannels = 0x0E;
// FLAGS bits that switch the alarms of each channel on.
constexpr std::uint8_t kAlarmOnChannel1 = 0x08;
constexpr std::uint8_t kAlarmOnChannel2 = 0x10;
constexpr std::uint8_t kAlarmOnChannel3 = 0x20;
// A reading wanders this many tenths either way around the curve.
constexpr int kNoiseTenths = 1;
constexpr char kBatteryItem[] = "battery";
constexpr char kCurveItem[] = "-";
// How far back a reading looks for a second without the curve's sensor error.
constexpr int kErrorFreeSearch = 3600;

// In the model table this matches only KX440 and KX440-1: the two-temperature entries whose second
// column is stored in bit 3.
bool IsKX440(const LoggerModel& model) {
    return model.layout == ChannelLayout::TwoTemperatures && model.secondColumnBit == 3;
}

// The result is always five characters: either a code, or a sign and four digits of the signed
// word modulo 10000. For example, the word 0xFF38 reads as -200 and gives "-0200".
std::string ValueText(std::uint16_t word) {
    switch (word) {
    case kWordSensorError:
        return " _err";
    case kWordOverRange:
        return " _ofl";
    case kWordUnderRange:
        return " _und";
    default:
        break;
    }
    const int value = static_cast<std::int16_t>(word);
    char text[16];
    std::snprintf(text, sizeof text, "%c%04d", value < 0 ? '-' : '+', std::abs(value) % 10000);
    return text;
}

// Items have already passed ParseLiveScript, so a number here is plain decimal within -9999 to
// 9999; "-5" gives "-0005".
std::string ScriptedText(const std::string& item) {
    if (item == "err" || item == "ofl" || item == "und")
        return " _" + item;
    int value = 0;
    std::from_chars(item.data(), item.data() + item.size(), value);
    return ValueText(static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
}

// Only the codes contain an underscore, so this keeps them out of the alarm comparison.
bool IsCode(const std::string& text) {
    return text.find('_') != std::string::npos;
}

// A small, repeatable wobble from one reading to the next.
int Noise(int reading, int channel) {
    // With kNoiseTenths at 1 the result is -1, 0 or +1, and it is the same each time for the same
    // reading and channel.
    const std::uint32_t h = static_cast<std::uint32_t>(reading * 7 + channel) * 2654435761u;
    return static_cast<int>((h >> 16) % (2 * kNoiseTenths + 1)) - kNoiseTenths;
}

// Where a channel's alarm lives: its enable bit in FLAGS, its threshold registers (high, low) and
// the status bits it raises.
struct ChannelAlarm {
    std::uint8_t enableBit;
    char highRegister;
    char lowRegister;
    std::uint8_t highStatus;
    std::uint8_t lowStatus;
};

ChannelAlarm AlarmOf(const LoggerModel& model, int channel) {
    if (channel == 0)
        return {kAlarmOnChannel1, 'E', 'D', kAlarmHighChannel1, kAlarmLowChannel1};
    // On the KX440 the second measured channel is the external probe, which uses the third
    // channel's registers and status bits.
    if (channel == 1 && IsKX440(model))
        return {kAlarmOnChannel3, 'V', 'U', kAlarmHighChannel3, kAlarmLowChannel3};
    if (channel == 1)
        return {kAlarmOnChannel2, model.secondHighRegister, model.secondLowRegister,
                kAlarmHighChannel2, kAlarmLowChannel2};
    return {kAlarmOnChannel3, 'V', 'U', kAlarmHighChannel3, kAlarmLowChannel3};
}

char StatusChar(std::uint8_t status, std::uint8_t bit) {
    return (status & bit) ? '1' : '0';
}
} // namespace

std::optional<std::vector<LiveStep>> ParseLiveScript(const std::string& text) {
    std::vector<LiveStep> steps;
    std::size_t start = 0;
    // The loop runs once more than there are commas. So empty text or a trailing comma gives an
    // empty item, which fails the number check and rejects the whole script.
    while (start <= text.size()) {
        // With no comma left, npos becomes the text's end; start then passes size and the loop
        // stops.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string item = text.substr(start, comma - start);
        LiveStep step;
        // "20+battery" gives channel 1 "20" with a low battery. Anything but "battery" after the
        // plus rejects the script.
        if (const auto plus = item.find('+'); plus != std::string::npos) {
            if (item.substr(plus + 1) != kBatteryItem)
                return std::nullopt;
            step.batteryLow = true;
            item.resize(plus);
        }
        if (item == kBatteryItem) {
            step.batteryLow = true;
        } else if (item != kCurveItem) {
            int value = 0;
            const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
            // from_chars takes a leading minus but not a plus, and it must consume the whole item.
            // The range keeps the value within the four digits ValueText prints.
            const bool number = !item.empty() && ec == std::errc() &&
                                end == item.data() + item.size() && value > -10000 && value < 10000;
            if (!number && item != "err" && item != "ofl" && item != "und")
                return std::nullopt;
            step.channel1 = item;
        }
        steps.push_back(step);
        start = comma + 1;
    }
    return steps;
}

std::string LiveReadingData(LoggerState& state, std::chrono::sys_seconds time, int reading) {
    const LoggerModel& model = ModelOrDefault(state.modelText);
    const bool fahrenheit = state.config & kConfigFahrenheit;
    const char unit = fahrenheit ? 'F' : 'C';
    const std::vector<Quantity> quantities = RecordedQuantities(model, kAllChannels);
    const std::uint32_t seed = SeedOf(state.serialNumber);
    const LivePlan& plan = state.live;
    // Past the end of the script, or for a negative reading number, step is null and every channel
    // follows the curve.
    const LiveStep* step = reading >= 0 && static_cast<std::size_t>(reading) < plan.script.size()
                               ? &plan.script[static_cast<std::size_t>(reading)]
                               : nullptr;

    std::uint8_t alarms = 0;
    std::string data;
    for (std::size_t c = 0; c < quantities.size(); ++c) {
        const bool humidity = quantities[c] == Quantity::RoomHumidity;
        std::string text;
        if (plan.sensorErrorChannel == static_cast<int>(c) + 1) {
            text = ValueText(kWordSensorError);
        } else if (c == 0 && step && step->channel1) {
            text = ScriptedText(*step->channel1);
        } else {
            // The curves' own rare sensor errors belong to the stored samples; live, a
            // sensor fails only on demand, so a second earlier stands in.
            auto at = time;
            std::uint16_t word = SampleWord(quantities[c], at, fahrenheit && !humidity, seed);
            // The search is bounded: after kErrorFreeSearch seconds back it gives up with whatever
            // word it has.
            for (int tries = 0; word == kWordSensorError && tries < kErrorFreeSearch; ++tries) {
                at -= std::chrono::seconds(1);
                word = SampleWord(quantities[c], at, fahrenheit && !humidity, seed);
            }
            word = static_cast<std::uint16_t>(static_cast<std::int16_t>(word) +
                                              Noise(reading, static_cast<int>(c)));
            text = ValueText(word);
        }
        data += humidity ? '%' : unit;
        data += text;
        if (IsCode(text))
            continue;
        // atoi reads the sign and digits, so "+0215" gives 215.
        const int value = std::atoi(text.c_str());
        const ChannelAlarm alarm = AlarmOf(model, static_cast<int>(c));
        if (!(state.flags & alarm.enableBit))
            continue;
        // High is tested first, so one reading never raises both alarms of a channel.
        if (value > state.thresholds[alarm.highRegister])
            alarms |= alarm.highStatus;
        else if (value < state.thresholds[alarm.lowRegister])
            alarms |= alarm.lowStatus;
    }
    // A scripted low battery shows only in this reply's status. The battery bit of
    // state.alarmStatus is kept as it was, so "RP" does not see the scripted one.
    const bool batteryLow = (state.alarmStatus & kAlarmBatteryLow) || (step && step->batteryLow);
    // Alarm bits are rebuilt from this reading alone. So an alarm reset with a K command returns
    // at the next reading that still crosses its threshold.
    state.alarmStatus = static_cast<std::uint8_t>((state.alarmStatus & kAlarmBatteryLow) | alarms);
    const std::uint8_t status =
        static_cast<std::uint8_t>(alarms | (batteryLow ? kAlarmBatteryLow : 0));

    // Status order is battery, channel 2 high and low, channel 1 high and low, then channel 3 when
    // present. For example, a KX430 with channel 1 above its high threshold ends in " 00010".
    if (model.layout == ChannelLayout::ThreeChannels) {
        data += ' ';
        for (const std::uint8_t bit :
             {kAlarmBatteryLow, kAlarmHighChannel2, kAlarmLowChannel2, kAlarmHighChannel1,
              kAlarmLowChannel1, kAlarmHighChannel3, kAlarmLowChannel3})
            data += StatusChar(status, bit);
    } else if (IsKX440(model)) {
        // Its status stands after seven unused characters, with two unused in it.
        data += std::string(7, ' ');
        for (const std::uint8_t bit :
             {kAlarmBatteryLow, std::uint8_t{0}, std::uint8_t{0}, kAlarmHighChannel1,
              kAlarmLowChannel1, kAlarmHighChannel3, kAlarmLowChannel3})
            data += bit ? StatusChar(status, bit) : '0';
    } else {
        data += ' ';
        for (const std::uint8_t bit : {kAlarmBatteryLow, kAlarmHighChannel2, kAlarmLowChannel2,
                                       kAlarmHighChannel1, kAlarmLowChannel1})
            data += StatusChar(status, bit);
    }
    return data;
}

} // namespace qv7::sim
