// A custom settings file and the list that names it, as the user may have edited them.
// The first line of the input is the list, the rest the settings file.

#include "comm/SetupBlock.h"
#include "common/ScriptedPrompt.h"
#include "common/TextStream.h"
#include "config/CustomSettings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv7;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\n');
    const std::string_view list = input.substr(0, split);
    const std::string_view file =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    for (const auto& name : SettingsNamesOfList(list)) {
        IsSafeSettingsName(name);
        SettingsFileName(name);
    }
    ScriptedPrompt prompt;
    SetupBlock current;
    SetupBlock next;
    if (LoadCustomSettings(TextSource::Bytes(file), current, next, prompt))
        FormatCustomSettings(next);
    return 0;
}
