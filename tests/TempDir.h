#pragma once
// A folder of its own for each test process: ctest runs tests side by side, so two tests
// must never share a fixed folder name.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qv7::test {

inline std::filesystem::path UniqueTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return std::filesystem::temp_directory_path() / prefix;
    return pattern;
}

} // namespace qv7::test
