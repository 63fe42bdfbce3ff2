// ? menu: about and the handbook.

#include "analysis/AppState.h"
#include "app/CAboutDlg.h"
#include "app/CHandbookDlg.h"
#include "app/CMainFrame.h"
#include "app/CommandSets.h"

#include <QFile>
#include <QTextBrowser>

namespace qv7 {

void HelpCommands::addHandlers(CommandHandlers& handlers) {
    handlers[ID_APP_ABOUT] = [this] {
        CAboutDlg about(&frame_);
        about.exec();
    };
    handlers[ID_HELP_HANDBOOK] = [this] { showHandbook(); };
}

void HelpCommands::showHandbook() {
    const auto toQPath = [](const std::string& path) {
        return QFile::decodeName(QByteArray::fromStdString(path));
    };
    if (!handbook_)
        handbook_ = new CHandbookDlg(&frame_);
    const AppState& app = frame_.app();
    // A page that was missing may have been put in place since; the user's place in a
    // page that is there is kept.
    if (handbook_->browser()->source().isEmpty() || handbook_->showsMissingPage())
        handbook_->showPage(toQPath(app.workspace.path(app.handbookPath)),
                            toQPath(app.handbookPath));
    handbook_->show();
    handbook_->raise();
    handbook_->activateWindow();
}

} // namespace qv7
