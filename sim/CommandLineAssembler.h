#pragma once
// Cuts the bytes received from the program into command lines. The program writes a
// command and its CR LF in one go, but a serial line hands them over in whatever
// pieces it likes, so a line is only complete at its line end.

#include <string>
#include <string_view>
#include <vector>

namespace qv7::sim {

// The longest command the program sends is a calibration write of 22 characters; a
// line far beyond that is noise, and a logger's small receive buffer drops it.
inline constexpr std::size_t kMaxCommandLineLength = 64;

class CommandLineAssembler {
  public:
    // Adds received bytes and returns the command lines they complete, without their
    // line end. A line ends at LF, with or without the CR before it; empty lines give
    // nothing, and a line of more than kMaxCommandLineLength characters before its
    // line end is dropped whole.
    std::vector<std::string> feed(std::string_view bytes);

    // Forgets a partial line, as when the program closes the device mid-command.
    void clear();

  private:
    std::string pending_;
    bool overflowed_ = false;
};

} // namespace qv7::sim
