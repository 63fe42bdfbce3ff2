/*
 * Reads the welcome file, drops CR characters and breaks each line into pieces of at most
 * kWelcomeLineLength characters.
 */
#include "installer/WelcomeText.h"

#include <fstream>

namespace qv7::setup {

std::optional<std::string> ReadWelcomeText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open())
        return std::nullopt;
    std::string text;
    for (std::string line; std::getline(in, line);) {
        std::erase(line, '\r');
        // A do-while, so an empty line still gives "\n"; a 300-character line gives pieces of 127,
        // 127 and 46.
        do {
            text += line.substr(0, kWelcomeLineLength) + "\n";
            line.erase(0, kWelcomeLineLength);
        } while (!line.empty());
    }
    return text;
}

} // namespace qv7::setup
