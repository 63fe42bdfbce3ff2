#include "app/CQuorvana7App.h"

#include "common/AppTexts.h"
#include "app/CMainFrame.h"
#include "common/QtText.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>

#ifndef QV7_VERSION
#define QV7_VERSION "0.0.0"
#endif

namespace qv7 {

CQuorvana7App::CQuorvana7App(int& argc, char** argv) : QApplication(argc, argv) {
    // The message boxes take their caption from the application name.
    setApplicationName(ToQString(texts::kProductName));
    setApplicationVersion(QStringLiteral(QV7_VERSION));
}

CQuorvana7App::~CQuorvana7App() = default;

void CQuorvana7App::parseCommandLine() {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("file"), QString());
    parser.parse(arguments());
    const QStringList files = parser.positionalArguments();
    if (!files.isEmpty())
        commandLineFile_ = files.first();
}

bool CQuorvana7App::InitInstance() {
    // On Windows the program first brought up the socket and component libraries; Qt
    // needs neither, so start-up begins with the workspace (the folder the program was
    // started from), its handbook page, the application lock (whose password file lies
    // in the workspace, and which the main window's commands depend on) and the port
    // settings.
    StartUp(state_, QFile::encodeName(QDir::currentPath()).toStdString(), prompt_);

    parseCommandLine();
    frame_ = std::make_unique<CMainFrame>(state_, prompt_);
    prompt_.setParent(frame_.get());

    // A data file named on the command line is opened at once, with the checks of
    // File > Open.
    frame_->showMaximized();
    if (!commandLineFile_.isEmpty())
        frame_->openDataFile(QFile::encodeName(commandLineFile_).toStdString());
    return true;
}

} // namespace qv7
