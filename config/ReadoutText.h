#pragma once
// How a channel value of the logger's live reading ("S0") is shown: the readout text of
// its 5 characters, and the value the chart plots. Live reading and calibration show the
// same readouts, so both take them from here.

#include <string>
#include <string_view>

namespace qv7 {

// The width every readout is padded to on the left.
inline constexpr std::size_t kReadoutWidth = 6;
// What a channel that is not stored shows.
inline constexpr char kReadoutNotDisplayed[] = "   dis";

// Whether the 5 characters hold a value code ("_und", "_ofl", "_err") instead of a number.
bool IsValueCode(std::string_view value);

// A sign and four digits in tenths: "+0235" reads "  23.5", "-0050" reads " -05.0". A
// value code arrives right-aligned (" _err") and reads "   err".
std::string ReadoutText(std::string_view value);

// The number a readout stands for; a value code reads as 0.
double ReadoutNumber(std::string_view readout);

// The chart's ranges: temperatures are shifted so that -50 C (or -58 F) sits at the bottom.
inline constexpr int kTemperaturePlotTop = 2000;
inline constexpr int kHumidityPlotTop = 1000;
inline constexpr char kCelsiusUnit = 'C';

// The point a temperature channel plots for its readout and unit character.
int PlottedTemperature(std::string_view readout, char unit);
int PlottedHumidity(std::string_view readout);

} // namespace qv7
