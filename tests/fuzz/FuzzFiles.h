#pragma once
// The loaders read files by name, so a fuzz input becomes a file in a workspace folder of
// the fuzzing process's own, written afresh for each input.

#include "common/Workspace.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace qv7::fuzz {

inline const Workspace& FuzzWorkspace() {
    static const Workspace workspace = [] {
        // Each input is written and read back several times; in memory that costs a fraction
        // of what a disk's file system does, and millions of inputs come within reach.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        const auto folder = base / ("qv7-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        return Workspace(folder.string());
    }();
    return workspace;
}

// The input as the whole content of relative (a name in the workspace); its path.
inline std::string WriteInput(const std::string& relative, const std::uint8_t* data,
                              std::size_t size) {
    const std::string path = FuzzWorkspace().path(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

} // namespace qv7::fuzz
