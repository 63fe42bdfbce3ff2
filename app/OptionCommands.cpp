// Option menu: port settings and the emergency dump.

#include "analysis/AppState.h"
#include "app/CMainFrame.h"
#include "app/CommandSets.h"
#include "comm/CPortSetupDlg.h"
#include "storage/ContinuousDump.h"

#include <QAction>

namespace qv7 {

void OptionCommands::addHandlers(CommandHandlers& handlers) {
    handlers[ID_OPTION_PORT_SETTINGS] = [this] {
        AppState& app = frame_.app();
        CPortSetupDlg dialog(app.portSettings, app.workspace, frame_.prompt(), &frame_);
        dialog.exec();
    };
    handlers[ID_OPTION_EMERGENCY_DUMP] = [this] {
        frame_.commandAction(ID_OPTION_EMERGENCY_DUMP)
            ->setChecked(frame_.continuousDump().toggleEmergencyDump());
    };
}

} // namespace qv7
