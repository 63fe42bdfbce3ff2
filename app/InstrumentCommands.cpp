// Instrument menu: connect, disconnect, information, recording, setup, download and a
// new session.

#include "analysis/OpenDocument.h"
#include "app/CMainFrame.h"
#include "app/CommandSets.h"
#include "common/AppTexts.h"
#include "common/Prompt.h"

namespace qv7 {

// files_ is held by reference, so the FileCommands object must outlive this set; newSession calls
// its saveAs.
InstrumentCommands::InstrumentCommands(CMainFrame& frame, FileCommands& files)
    : CommandSet(frame), files_(files) {}

void InstrumentCommands::addHandlers(CommandHandlers& handlers) {
    // The commands the link carries out: queued now, the frame follows the link's flags.
    const auto onLink = [this](auto command) {
        return [this, command] {
            // The link is fetched from the frame each time the handler runs, and afterLink follows
            // every call so the frame's flags, timer and command states match what the call
            // started.
            command(frame_.link());
            frame_.afterLink();
        };
    };
    handlers[ID_INSTR_CONNECT] = [this] { frame_.connectInstrument(); };
    handlers[ID_INSTR_DISCONNECT] = [this] { frame_.disconnectInstrument(); };
    handlers[ID_INSTR_INFO] = onLink([](InstrumentLink& l) { l.requestInformation(); });
    handlers[ID_INSTR_START_RECORDING] = onLink([](InstrumentLink& l) { l.startRecording(); });
    handlers[ID_INSTR_STOP_RECORDING] = onLink([](InstrumentLink& l) { l.stopRecording(); });
    handlers[ID_INSTR_SETUP] = onLink([](InstrumentLink& l) { l.readSetup(); });
    handlers[ID_INSTR_DOWNLOAD] = [this] { frame_.startDownload(); };
    handlers[ID_INSTR_NEW_SESSION] = [this] { newSession(); };
}

void InstrumentCommands::newSession() {
    // The session is cleared when there is no unsaved download, when the user answers no, or when
    // Save as succeeds; only a yes followed by a failed or cancelled Save as keeps the current
    // session.
    if (frame_.openDocument().hasUnsavedDownload() &&
        frame_.prompt().askYesNo(kNewSessionSaveQuestion, texts::kProductName,
                                 PromptIcon::Question) &&
        !files_.saveAs())
        return;
    frame_.clearSession();
}

} // namespace qv7
