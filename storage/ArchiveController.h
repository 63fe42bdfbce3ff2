#pragma once
// Archiving a registered instrument's history as the window's "Split && Archive data" and
// the command line's archive commands both run it: the same registry look-up, the same
// defaults the dialog opens with, and the same split with its own pending operation.

#include "storage/ArchiveSplit.h"
#include "storage/InstrumentRegistry.h"

#include <optional>
#include <string>

namespace qv7 {

// The registry row with this serial number or, with an empty one, the row whose history
// file is historyPath; nullopt when there is none.
std::optional<RegistryEntry> FindRegisteredInstrument(const Workspace& workspace,
                                                      const RegistryContents& registry,
                                                      const std::string& serialNumber,
                                                      const std::string& historyPath = {});

// The time of the archiving on the PC's clock, where "Date Time" stands when the dialog
// opens.
std::string ArchiveDateTimeNow();

// A split of the instrument's history as the dialog proposes it: the next free archive
// name and the time of the archiving, nothing added to an existing archive.
SplitOptions DefaultSplitOptions(const ArchiveInstrument& instrument, StoreType storeType);

// Splits and completes the history, as SplitAndArchive.
SplitResult ArchiveHistory(const ArchiveInstrument& instrument, const SplitOptions& options,
                           Prompt& prompt);

} // namespace qv7
