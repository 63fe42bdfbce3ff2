#pragma once
// A folder of its own for each test process: ctest runs tests side by side, so two tests
// must never share a fixed folder name. And the bytes of a file the test finds there.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace qv7::test {

inline std::filesystem::path UniqueTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return std::filesystem::temp_directory_path() / prefix;
    return pattern;
}

// The whole file as bytes; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace qv7::test
