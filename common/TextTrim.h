#pragma once
// Settings lines and reply lines are compared without the blanks, tabs and line ends
// around them.

#include <string_view>

namespace qv7 {

inline bool IsBlankOrLineEnd(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

inline std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlankOrLineEnd(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlankOrLineEnd(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace qv7
