// The port settings file (port.ini) as the user or another program may have left it.

#include "FuzzFiles.h"

#include "comm/PortSettings.h"
#include "common/ScriptedPrompt.h"
#include "common/WorkspaceNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv7;
    fuzz::WriteInput(names::kPortSettingsFile, data, size);
    ScriptedPrompt prompt;
    const PortSettings settings = ReadPortSettings(fuzz::FuzzWorkspace(), prompt);
    FormatPortSettings(settings);
    return 0;
}
