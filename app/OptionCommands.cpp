// Option menu: port settings, the application lock and the emergency dump.

#include "analysis/AppState.h"
#include "app/CMainFrame.h"
#include "app/CommandSets.h"
#include "comm/CPortSetupDlg.h"
#include "comm/SerialDevices.h"
#include "extras/CModPswDlg.h"
#include "extras/CPasswordDlg.h"
#include "storage/ContinuousDump.h"

#include <QAction>

namespace qv7 {

void OptionCommands::addHandlers(CommandHandlers& handlers) {
    // The list of serial devices is taken afresh each time the dialog opens.
    handlers[ID_OPTION_PORT_SETTINGS] = [this] {
        AppState& app = frame_.app();
        CPortSetupDlg dialog(app.portSettings, app.workspace, frame_.prompt(), &frame_,
                             ListSerialDevices());
        dialog.exec();
    };
    handlers[ID_OPTION_EMERGENCY_DUMP] = [this] {
        // The check mark is set to the value toggleEmergencyDump returns, so the menu shows the
        // dump's state after the toggle rather than flipping on its own.
        frame_.commandAction(ID_OPTION_EMERGENCY_DUMP)
            ->setChecked(frame_.continuousDump().toggleEmergencyDump());
    };
    handlers[ID_OPTION_LOCK] = [this] { lockProgram(); };
    handlers[ID_OPTION_UNLOCK] = [this] { unlockProgram(); };
    handlers[ID_OPTION_PASSWORD] = [this] { changePassword(); };
}

void OptionCommands::lockProgram() {
    AppState& app = frame_.app();
    // The password dialog follows only when the lock reports ChangePasswordAccepted; command
    // states are refreshed in every case so the menu follows the lock's new state.
    if (app.lock.lock(app.workspace, frame_.prompt()) ==
        ApplicationLock::LockResult::ChangePasswordAccepted)
        changePassword();
    frame_.updateCommandStates();
}

void OptionCommands::unlockProgram() {
    AppState& app = frame_.app();
    CPasswordDlg dialog(&frame_);
    dialog.exec();
    // The dialog's result is not checked: unlock gets whatever password the dialog holds, and its
    // own checks and prompt give the outcome.
    app.lock.unlock(app.workspace, dialog.password(), frame_.prompt());
    frame_.updateCommandStates();
}

void OptionCommands::changePassword() {
    AppState& app = frame_.app();
    CModPswDlg dialog(app.lock, app.workspace, frame_.prompt(), &frame_);
    dialog.exec();
}

} // namespace qv7
