// The port settings file (port.ini) as the user or another program may have left it.

#include "comm/PortSettings.h"
#include "common/ScriptedPrompt.h"
#include "common/TextStream.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv7;
    ScriptedPrompt prompt;
    const PortSettings settings = ReadPortSettings(
        TextSource::Bytes(std::string_view(reinterpret_cast<const char*>(data), size)), prompt);
    FormatPortSettings(settings);
    return 0;
}
