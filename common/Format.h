#pragma once
// printf-style formatting into a string of the right size: the program's texts are
// printf formats ("Report%d", "Command %d : Timeout Expired"...) kept letter for letter.

#include <cstdarg>
#include <cstdio>
#include <string>

namespace qv7 {

[[gnu::format(printf, 1, 2)]] inline std::string FormatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int size = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text;
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(size));
    }
    va_end(args);
    return text;
}

} // namespace qv7
