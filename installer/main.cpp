// quorvana7-setup: the installation wizard, its unattended mode and the uninstaller.

#include "common/QtPrompt.h"
#include "installer/CSetupSheet.h"
#include "installer/SetupRuns.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace {

using namespace qv7::setup;

InstallSources Sources(const char* argv0) {
    std::error_code error;
    // The link names the running program's real file even when it was started through a relative
    // path or a symbolic link; only when reading it fails does argv0 stand in, made absolute
    // against the working directory.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        self = std::filesystem::absolute(argv0);
    return SourcesBeside(self, QV7_GRAPH_MODULE_FROM_BIN, QV7_SETUP_DATA_FROM_BIN);
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The uninstaller started from the menu: it asks first and tells how it went.
int UninstallWithWindow(const SetupOptions& options, int argc, char** argv) {
    QApplication app(argc, argv);
    const Language language = options.language;
    const QString title = Text(kSheetTitle);
    // Only an explicit Yes proceeds; any other answer exits with 0 and removes nothing.
    if (QMessageBox::question(nullptr, title,
                              Text(kConfirmUninstall.in(language)).arg(Text(options.target))) !=
        QMessageBox::Yes)
        return 0;
    // Messages are collected in a string so that the warning box can show all of them at once.
    std::ostringstream errors;
    const int code = RunUninstall(options.target, errors);
    if (code == 0)
        QMessageBox::information(nullptr, title, Text(kUninstalled.in(language)));
    else
        QMessageBox::warning(nullptr, title, Text(errors.str()));
    return code;
}

} // namespace

int main(int argc, char** argv) {
    // The program's own name in argv[0] is left out of the parsed arguments.
    const SetupOptions options = ParseSetupOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        // A parse error exits with 2, the code that means nothing was done.
        std::cerr << "quorvana7-setup: " << options.error << '\n' << kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }
    switch (options.mode) {
    case SetupOptions::Mode::Unattended:
        // Both unattended paths report on standard error and create no QApplication, so they need
        // no display.
        return RunUnattendedInstall(options, Sources(argv[0]), std::cerr);
    case SetupOptions::Mode::Uninstall:
        if (options.unattended)
            return RunUninstall(options.target, std::cerr);
        return UninstallWithWindow(options, argc, argv);
    case SetupOptions::Mode::Wizard:
        break;
    }
    // Only the wizard reaches this point, since every other mode has already returned.
    QApplication app(argc, argv);
    qv7::QtPrompt prompt;
    CSetupSheet sheet(Sources(argv[0]), prompt);
    prompt.setParent(&sheet);
    sheet.show();
    return app.exec();
}
