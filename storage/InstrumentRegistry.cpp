#include "storage/InstrumentRegistry.h"

#include "app/Workspace.h"
#include "app/WorkspaceNames.h"
#include "common/Prompt.h"
#include "common/TextStream.h"
#include "common/TextTrim.h"

#include <cerrno>

namespace qv7 {

namespace {
std::optional<RegistryEntry> FindBySerial(const Workspace& workspace, std::string_view serialNumber,
                                          Prompt& prompt, bool& readable) {
    TextFileReader registry;
    readable = registry.open(workspace.path(names::kInstrumentRegistry));
    if (!readable) {
        // A workspace where nothing has been registered yet has no registry: that is no
        // error, the instrument is simply not registered.
        if (registry.error() != ENOENT)
            prompt.message(kRegistryOpenError, PromptIcon::Stop);
        return std::nullopt;
    }
    std::string line;
    while (registry.readLine(line)) {
        auto entry = ParseRegistryLine(line);
        if (entry && entry->serialNumber == serialNumber)
            return entry;
    }
    if (registry.failed()) {
        readable = false;
        prompt.message(kRegistryOpenError, PromptIcon::Stop);
    }
    return std::nullopt;
}
} // namespace

std::optional<RegistryEntry> ParseRegistryLine(std::string_view line) {
    std::size_t cut[3];
    std::size_t from = 0;
    for (auto& c : cut) {
        c = line.find(';', from);
        if (c == std::string_view::npos)
            return std::nullopt;
        from = c + 1;
    }
    RegistryEntry e;
    e.type = std::string(line.substr(0, cut[0]));
    e.serialNumber = std::string(line.substr(cut[0] + 1, cut[1] - cut[0] - 1));
    const std::string_view third = line.substr(cut[1] + 1, cut[2] - cut[1] - 1);
    const auto hash = third.find('#');
    e.userCode = std::string(third.substr(0, hash));
    if (hash != std::string_view::npos)
        e.location = std::string(third.substr(hash + 1));
    std::string_view rest = line.substr(cut[2] + 1);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n'))
        rest.remove_suffix(1);
    e.historyFile = std::string(rest);
    return e;
}

std::string RegisteredFileName(const Workspace& workspace, std::string_view serialNumber,
                               Prompt& prompt) {
    bool readable = false;
    const auto entry = FindBySerial(workspace, serialNumber, prompt, readable);
    return entry ? std::string(Trim(entry->historyFile)) : kNotRegistered;
}

std::string RegisteredLocation(const Workspace& workspace, std::string_view serialNumber,
                               Prompt& prompt) {
    bool readable = false;
    const auto entry = FindBySerial(workspace, serialNumber, prompt, readable);
    return entry ? std::string(Trim(entry->location)) : kNotRegistered;
}

} // namespace qv7
