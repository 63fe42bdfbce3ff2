#pragma once
// The rules behind the setup pages: how thresholds are shown, typed and read back, what
// the memory lasts, which bits a kind uses for its channels and alarms, how the option
// page composes CONFIG. The pages only move values between these and their controls.

#include "comm/SetupBlock.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv7 {

// --- Thresholds (tenths of a degree or of a percent) ---

// 235 -> "23.5", 5 -> "0.5", -5 -> "-0.5", 0 -> "0.0".
std::string ThresholdText(int tenths);
// The leading decimal integer of text, as the C library reads it (blanks, sign, digits);
// 0 when there is none, saturated at the int range.
int LeadingInteger(std::string_view text);
// The tenths a threshold edit stands for: "23.5" -> 235, "23" -> 230. Only "." is a
// decimal point here, so "23,5" reads as 230.
int ThresholdFromText(std::string_view text);

inline constexpr int kThresholdMaxLength = 6;
// What the typing rules let a threshold edit hold: -999.9 to 999.9.
inline constexpr int kThresholdMinTenths = -9999;
inline constexpr int kThresholdMaxTenths = 9999;

// What a threshold edit does after each change of its text: the logger keeps tenths in
// 16 bits, so at most 999.9 and one decimal digit may be typed.
struct ThresholdTyping {
    enum class Action { Keep, Limit, WarnAndDrop };
    Action action = Action::Keep;
    int limit = 0; // the new maximum length, for Limit

    friend bool operator==(const ThresholdTyping&, const ThresholdTyping&) = default;
};
ThresholdTyping ThresholdTypingRule(std::string_view text);

// --- Sampling interval ---

inline constexpr int kIntervalCount = 11;
// "1 sec" ... "1 hour" for codes 0..10; empty for any other code.
std::string_view IntervalText(int code);
// The interval in seconds; 0 for a code outside 0..10.
int IntervalSeconds(int code);

// --- The choices of the pages: codes 0 to count - 1 ---

inline constexpr int kStartTypeCount = 2;   // "Manual", "Date"
inline constexpr int kLockTypeCount = 3;    // unlock, total lock, partial lock
inline constexpr int kDisplayTypeCount = 3; // channel 1, channel 2, both alternately

// --- Channels to store ---

// The CONFIG bits that mark the stored channels of a kind.
int StoreChannelBits(int kind);
// How many channels config stores for kind, 0 counted as 1 (the memory is never shared by
// fewer than one channel).
int StoredChannelCount(int kind, int config);
// The "Channel to Store" text of the current settings page.
std::string_view ChannelToStoreText(int kind, int config);

// One channel check box of the option page: its label and the CONFIG bit it sets.
struct ChannelBox {
    std::string_view label;
    int bit;
};
std::vector<ChannelBox> ChannelBoxesOfKind(int kind);
// The display radios of the plain option page; empty for kind 3, which has no display.
std::vector<std::string_view> DisplayLabelsOfKind(int kind);
// Kind 4 shows the display radios but cannot change what it displays.
bool DisplayChoiceEnabled(int kind);

// CONFIG when the option page is left: the current block's byte with the channel bits
// replaced by channelBits and the unit bit by fahrenheit; the 410-1 and 410-2 variant
// bits follow the model text, so a loaded custom setting cannot lose them.
int ComposeConfig(int currentConfig, int channelBits, bool fahrenheit, std::string_view model);
// The refusal shown when no channel box is ticked.
std::string_view NoChannelMessage(int kind);

// --- Memory figures ---

inline constexpr int kMemoryPages = 2000;
inline constexpr int kSamplesPerPage = 120;

struct MemoryFigures {
    std::string total; // "Total Memory (after clear):"
    std::string free;  // "Current Free Memory :"

    friend bool operator==(const MemoryFigures&, const MemoryFigures&) = default;
};
// How long the memory lasts with the channels of newConfig at intervalCode; endless loop
// mode in newFlags makes the whole memory free. usedPages is the current block's count.
// Both texts are empty for an unknown interval code.
MemoryFigures ComputeMemoryFigures(int kind, int newConfig, int newFlags, int usedPages,
                                   int intervalCode);

// --- Alarms ---

// One alarm of a page: its enable bit of FLAGS, its thresholds, its alarm-status bits
// and the parameters of the "K" reset commands for its high and low alarm.
struct AlarmRow {
    int enableBit;
    int SetupBlock::*maxField;
    int SetupBlock::*minField;
    int highStatusBit;
    int lowStatusBit;
    const char* resetHighParameter;
    const char* resetLowParameter;
    std::string_view enableLabel; // the check box of the alarm page and the indicator label
    std::string_view statusLabel; // the status group of the alarm page
    std::string_view maxLabel;
    std::string_view minLabel;
};
// Two rows for the two-channel kinds, three for kind 3.
std::vector<AlarmRow> AlarmRowsOfKind(int kind);

struct AlarmEdit {
    bool enabled = false;
    std::string maxText;
    std::string minText;
};
// Stores the alarm page's edits (one per row, in row order) into block. Stops at the
// first enabled alarm whose Min is above its Max and returns false: that alarm and the
// following ones keep their thresholds and the caller warns.
bool StoreAlarmEdits(int kind, const std::vector<AlarmEdit>& edits, SetupBlock& block);

// --- Battery ---

inline constexpr int kBatteryBarMaximum = 45; // tenths of a volt
struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline constexpr Rgb kBatteryBackground{192, 192, 192};

double BatteryVolts(int reading);
std::string BatteryText(int reading); // "%.1f V"
int BatteryBarPosition(int reading);  // volts * 10, truncated
Rgb BatteryBarColour(int reading);    // green, yellow below 2.5 V, red below 1.0 V

// --- User code ---

inline constexpr int kUserCodeLength = 16;
// The code as the edit shows it: without the leading blanks that align it.
std::string UserCodeForEdit(std::string_view stored);
// The code as the logger keeps it: right-aligned in 16 characters.
std::string UserCodeToStore(std::string_view typed);

} // namespace qv7
