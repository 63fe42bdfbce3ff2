#pragma once
// The application object: lives for the whole run, holds what every window shares (the
// workspace, the handbook page, the open data file) and starts the program up.

#include "common/QtPrompt.h"
#include "analysis/AppState.h"

#include <QApplication>
#include <QString>

#include <memory>

namespace qv7 {

class CMainFrame;

class CQuorvana7App : public QApplication {
    Q_OBJECT

  public:
    CQuorvana7App(int& argc, char** argv);
    ~CQuorvana7App() override;

    // Starts up in the program's order and shows the main window; false when the
    // program cannot run.
    bool InitInstance();

    AppState& state() { return state_; }
    CMainFrame* mainFrame() const { return frame_.get(); }
    // The data file named on the command line; empty when none.
    const QString& commandLineFile() const { return commandLineFile_; }

    // The one application object of the run.
    static CQuorvana7App* instance() {
        return static_cast<CQuorvana7App*>(QApplication::instance());
    }

  private:
    void parseCommandLine();

    AppState state_;
    QtPrompt prompt_;
    QString commandLineFile_;
    std::unique_ptr<CMainFrame> frame_;
};

} // namespace qv7
