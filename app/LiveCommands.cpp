/*
 * Opens the live channel reading window for the connected instrument's kind: a three-channel
 * window for kKindKX410, a two-channel one otherwise. Each kind's window is built on first use and
 * kept, so later reads only restart reading on it.
 */
#include "analysis/AppState.h"
#include "app/CMainFrame.h"
#include "app/CommandMap.h"
#include "app/CommandSets.h"
#include "comm/CMLInstrument.h"
#include "config/CReadCHDlg.h"

namespace qv7 {

LiveCommands::LiveCommands(CMainFrame& frame) : CommandSet(frame) {}

// The windows listen to the link; they go before it does.
LiveCommands::~LiveCommands() {
    delete twoChannel_;
    delete threeChannel_;
}

void LiveCommands::addHandlers(CommandHandlers& handlers) {
    handlers[ID_INSTR_READ_TEMP_HUM] = [this] { readChannels(); };
}

void LiveCommands::readChannels() {
    const bool three = frame_.app().kind() == kKindKX410;
    // window refers to the member pointer itself, so the window built below is stored in
    // threeChannel_ or twoChannel_.
    CReadCHDlg*& window = three ? threeChannel_ : twoChannel_;
    if (!window) {
        if (three)
            window = new CReadCH_ND_Dlg(frame_.link(), frame_.app(), frame_.app().workspace,
                                        frame_.prompt(), &frame_);
        else
            window = new CReadCHDlg(frame_.link(), frame_.app(), frame_.app().workspace,
                                    frame_.prompt(), &frame_);
        window->setLinkChanged([this] { frame_.afterLink(); });
    }
    window->startReading();
}

} // namespace qv7
