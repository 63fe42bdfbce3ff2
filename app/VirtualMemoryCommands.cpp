// Virtual_Memory menu: the Instrument Manager (and its Load DRF) and the overrun summary.

#include "analysis/AppState.h"
#include "app/CMainFrame.h"
#include "app/CommandSets.h"
#include "storage/CNewContMemInstrDlg.h"
#include "storage/CSummaryOverrunDlg.h"
#include "storage/DataFile.h"
#include "config/LinkControllers.h"
#include "storage/InstrumentRegistry.h"

namespace qv7 {

// Wires the Virtual_Memory menu to two modal dialogs: the instrument manager, which this menu
// always opens with forConnectedInstrument false, and the overrun summary. The manager is built on
// the workspace and prompt. It gets callbacks that load, archive or list an entry's history
// through the frame. Once it closes, registration and title are refreshed while a logger is still
// connected.
void VirtualMemoryCommands::addHandlers(CommandHandlers& handlers) {
    handlers[ID_VM_INSTRUMENT_MANAGER] = [this] { instrumentManager(false); };
    handlers[ID_VM_OVERRUN_INFO] = [this] { showOverrunSummary(); };
}

void VirtualMemoryCommands::instrumentManager(bool forConnectedInstrument) {
    AppState& app = frame_.app();
    const bool connected = frame_.link().isConnected();
    CNewContMemInstrDlg manager(app.workspace, frame_.prompt(), &frame_);
    // The block's identity is passed only when the link is up and an instrument object exists;
    // otherwise setInstrument is not called.
    if (connected && app.instrument)
        manager.setInstrument(app.currentBlock.model, app.currentBlock.serialNumber,
                              app.currentBlock.userCode, forConnectedInstrument);
    manager.setLoadHistory([this, &app](const RegistryEntry& entry) {
        frame_.loadHistoryFile(HistoryFilePath(app.workspace, entry));
    });
    manager.setArchiveActions(
        [this, &app](const RegistryEntry& entry) {
            // The history is closed from what it holds now.
            frame_.loadHistoryFile(HistoryFilePath(app.workspace, entry));
            return frame_.archiveCommands().archiveHistory(entry, true);
        },
        [this](const RegistryEntry& entry) {
            return frame_.archiveCommands().viewArchives(entry);
        });
    manager.exec();
    // Checked again after exec, because the link may drop while the modal dialog is open; an empty
    // serial number skips the lookup.
    if (frame_.link().isConnected() && !app.currentBlock.serialNumber.empty()) {
        frame_.linkControllers().registration().lookUp();
        frame_.showConnectedTitle();
    }
}

void VirtualMemoryCommands::showOverrunSummary() {
    CSummaryOverrunDlg summary(frame_.overrunSummary(), &frame_);
    summary.exec();
}

} // namespace qv7
