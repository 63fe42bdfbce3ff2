#pragma once
// The welcome page's text, read from the language folder's Welcome.txt.

#include <filesystem>
#include <optional>
#include <string>

namespace qv7::setup {

// The installer read the file in pieces of at most this many characters, each shown as
// a line of its own.
inline constexpr std::size_t kWelcomeLineLength = 127;

// The lines of the file without their line ends, each followed by "\n"; a line longer
// than kWelcomeLineLength is shown as several. Nothing when the file cannot be opened.
std::optional<std::string> ReadWelcomeText(const std::filesystem::path& file);

} // namespace qv7::setup
