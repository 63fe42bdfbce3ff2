#pragma once
// How the loggers store a sample and how it reads as text: the 16-bit sample word with
// its reserved codes, the channel configuration byte of a memory page and the columns
// it records for each model type, the sampling-interval codes and the time stamps.

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv7 {

// The words the logger writes in place of a reading.
inline constexpr std::uint16_t kWordUnderRange = 0x6C00;
inline constexpr std::uint16_t kWordOverRange = 0x6F00;
inline constexpr std::uint16_t kWordSensorError = 0x7200;

// Unit texts, Windows-1252: the degree sign is 0xB0.
inline constexpr char kUnitCelsius[] = "\xB0"
                                       "C";
inline constexpr char kUnitFahrenheit[] = "\xB0"
                                          "F";
inline constexpr char kUnitHumidity[] = "%";

// Bits of the channel configuration byte of a page.
namespace channel_bits {
inline constexpr std::uint8_t kFahrenheit = 0x01;
inline constexpr std::uint8_t kChannelA = 0x02;
inline constexpr std::uint8_t kChannelB = 0x04;
inline constexpr std::uint8_t kChannelC = 0x08;
} // namespace channel_bits

// The text of a sample word: "_und", "_ofl", "_err", or the value in tenths with one
// decimal (235 -> "23.5", -5 -> "-0.5", 0 -> "0.0").
std::string SampleText(std::uint16_t word);
// The same for the two bytes as stored, most significant first.
std::string SampleText(std::uint8_t high, std::uint8_t low);

// The columns of a model type and which of them a page's configuration byte records.
struct ChannelSet {
    static constexpr int kMaxColumns = 3;

    // 2, or 3 for the three-channel model (type 3).
    int columns = 2;
    std::array<bool, kMaxColumns> recorded{};
    std::array<std::string, kMaxColumns> units;

    int recordedCount() const;
    // Bytes of one sample: one word per recorded column.
    int sampleBytes() const { return 2 * recordedCount(); }
};

// Model type 0 to 4 as the instrument object gives it (2, and any type outside the
// table, read as two columns with no unit for the second).
ChannelSet DecodeChannelSet(int modelType, std::uint8_t config);

// The sampling interval of an interval code; codes outside the table give zero, so
// every sample of such a page carries the same time stamp.
std::chrono::seconds IntervalOfCode(int code);

using SampleTime = std::chrono::sys_seconds;

// The start time of a page header: year minus 2000, month, day, hour, minute, second.
// A date or time that does not exist gives 2000/01/01 00:00:00 and sets *valid to false.
SampleTime StartTimeOfHeader(const std::uint8_t bytes[6], bool* valid = nullptr);
// 2000/01/01 00:00:00, where a logger's clock stands when its date is not valid.
SampleTime DefaultSampleTime();

// "%Y/%m/%d %H:%M:%S", 19 characters. The logger's clock knows no time zone and no
// daylight saving, so its times are kept and printed as they are.
std::string FormatTimeStamp(SampleTime time);
// FormatTimeStamp appended to out: a download writes one per sample, and building each
// in a string of its own through printf was most of the cost of decoding a page.
void AppendTimeStamp(std::string& out, SampleTime time);

} // namespace qv7
