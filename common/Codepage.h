#pragma once
// The program keeps its texts in Windows-1252, as its files are written; only what is
// shown on the screen or the terminal is UTF-8.

#include <string>
#include <string_view>

namespace qv7 {

std::string Cp1252ToUtf8(std::string_view cp1252);
// Characters with no Windows-1252 form become '?'; invalid UTF-8 bytes too.
std::string Utf8ToCp1252(std::string_view utf8);

// The degree sign as stored in files.
inline constexpr char kDegreeSign = '\xB0';

} // namespace qv7
