/*
 * Code the window and the command line share for archiving: it finds a registry row by serial
 * number or history path, builds the split options a dialog starts from, and runs SplitAndArchive
 * with a CArchivePendingOperation that lives only for that one call.
 */
#include "storage/ArchiveController.h"

#include "storage/ArchiveList.h"

#include <ctime>

namespace qv7 {

std::optional<RegistryEntry> FindRegisteredInstrument(const Workspace& workspace,
                                                      const RegistryContents& registry,
                                                      const std::string& serialNumber,
                                                      const std::string& historyPath) {
    // The first row that matches either non-empty key wins. With both keys given, an earlier row
    // that matches only the path beats a later row that matches the serial. With both keys empty,
    // nothing matches.
    for (const auto& row : registry.rows)
        if ((!serialNumber.empty() && row.serialNumber == serialNumber) ||
            (!historyPath.empty() && HistoryFilePath(workspace, row) == historyPath))
            return row;
    return std::nullopt;
}

std::string ArchiveDateTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return text;
}

SplitOptions DefaultSplitOptions(const ArchiveInstrument& instrument, StoreType storeType) {
    SplitOptions options;
    options.storeType = storeType;
    options.archiveName = DefaultArchiveName(ReadArchiveList(instrument.archiveFolder));
    options.dateTime = ArchiveDateTimeNow();
    return options;
}

SplitResult ArchiveHistory(const ArchiveInstrument& instrument, const SplitOptions& options,
                           Prompt& prompt) {
    // The completion's state lives no longer than the split that needs it.
    CArchivePendingOperation pending;
    return SplitAndArchive(instrument, options, pending, prompt);
}

} // namespace qv7
