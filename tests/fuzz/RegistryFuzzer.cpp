// The instrument registry as any editor or older program may have left it.

#include "common/ScriptedPrompt.h"
#include "common/TextStream.h"
#include "common/Workspace.h"
#include "storage/InstrumentRegistry.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv7;
    // Paths are only built from the rows, never opened: any folder name serves.
    static const Workspace workspace("fuzz-workspace");
    ScriptedPrompt prompt;
    const RegistryContents contents = ReadRegistry(
        TextSource::Bytes(std::string_view(reinterpret_cast<const char*>(data), size)), prompt);
    for (const auto& row : contents.rows) {
        FormatRegistryLine(row);
        if (StaysInItsFolder(row))
            HistoryFilePath(workspace, row);
    }
    return 0;
}
