// The instrument registry as any editor or older program may have left it.

#include "FuzzFiles.h"

#include "common/ScriptedPrompt.h"
#include "common/WorkspaceNames.h"
#include "storage/InstrumentRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv7;
    fuzz::WriteInput(names::kInstrumentRegistry, data, size);
    ScriptedPrompt prompt;
    const RegistryContents contents = ReadRegistry(fuzz::FuzzWorkspace(), prompt);
    for (const auto& row : contents.rows) {
        FormatRegistryLine(row);
        if (StaysInItsFolder(row))
            HistoryFilePath(fuzz::FuzzWorkspace(), row);
    }
    return 0;
}
