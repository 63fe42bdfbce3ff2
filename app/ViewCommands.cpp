// View menu: graph, table, and the bars shown.

#include "app/CMainFrame.h"
#include "app/CommandSets.h"
#include "app/DocumentPresenter.h"

#include <QAction>
#include <QStatusBar>
#include <QToolBar>

namespace qv7 {

// Binds the four View menu commands: graph and table switch the presenter's view, while the
// toolbar and status bar handlers copy their own action's checked state onto that bar's
// visibility.
void ViewCommands::addHandlers(CommandHandlers& handlers) {
    handlers[ID_VIEW_GRAPH] = [this] { frame_.presenter().showGraph(); };
    handlers[ID_VIEW_TABLE] = [this] { frame_.presenter().showTable(); };
    handlers[ID_VIEW_TOOLBAR] = [this] {
        frame_.instrumentBar()->setVisible(frame_.commandAction(ID_VIEW_TOOLBAR)->isChecked());
    };
    handlers[ID_VIEW_STATUS_BAR] = [this] {
        frame_.statusBar()->setVisible(frame_.commandAction(ID_VIEW_STATUS_BAR)->isChecked());
    };
}

} // namespace qv7
