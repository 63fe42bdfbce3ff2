#pragma once
// quorvana7-cli graph FILE [--report N] [--channel K] -o OUT.png [--size WxH]: a report's
// graph drawn by the window's graph component into a PNG, through the picture module.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qv7::cli {

struct CliContext;

// The picture's sides are bounded: below the lower bound the rulers and the legend leave
// no room for the lines, above the upper one a single picture takes hundreds of
// megabytes.
inline constexpr int kGraphMinSide = 100;
inline constexpr int kGraphMaxSide = 10000;
inline constexpr int kGraphDefaultWidth = 1920;
inline constexpr int kGraphDefaultHeight = 1080;

struct GraphArguments {
    std::string file;
    int report = 1;             // 1-based, as show takes it
    std::optional<int> channel; // 1-based, as the channel list shows it; none: all
    std::string output;
    int width = kGraphDefaultWidth;
    int height = kGraphDefaultHeight;
};

struct GraphArgumentsResult {
    std::optional<GraphArguments> arguments;
    std::string error; // set when arguments is empty
};

GraphArgumentsResult ParseGraphArguments(const std::vector<std::string>& args);

int RunGraph(CliContext& ctx);

// The entry point entryName of the picture module, which is loaded once and stays; null
// when it cannot be loaded, which is told on standard error.
void* LoadPictureModuleEntry(const char* entryName);
// A sink of the module that appends the bytes to the std::string context.
void AppendPictureBytes(void* context, const char* bytes, std::size_t size);
// The exit of a command after the module answered status: the bytes it drew written to
// output in one piece, else the reason told (notMade when the module gives none).
int FinishPicture(int status, const std::string& bytes, const std::string& output,
                  const char* notMade);

} // namespace qv7::cli
