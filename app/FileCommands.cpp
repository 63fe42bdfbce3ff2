// File menu: open, save as, close, printer setup, exit.

#include "analysis/AppState.h"
#include "analysis/OpenDocument.h"
#include "analysis/SaveAs.h"
#include "app/CMainFrame.h"
#include "app/CommandSets.h"
#include "common/AppTexts.h"
#include "common/Prompt.h"
#include "common/WorkspaceNames.h"

#include <QFile>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrinter>

namespace qv7 {

namespace {

QString ToQPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

FileCommands::FileCommands(CMainFrame& frame) : CommandSet(frame) {}

FileCommands::~FileCommands() = default;

void FileCommands::addHandlers(CommandHandlers& handlers) {
    handlers[ID_FILE_OPEN] = [this] { chooseDataFile(); };
    handlers[ID_FILE_SAVE_AS] = [this] { saveAs(); };
    handlers[ID_FILE_CLOSE_DATA] = [this] { closeDataFile(); };
    handlers[ID_FILE_PRINT_SETUP] = [this] { printerSetup(); };
    // Exit goes through the frame's close, so the frame's own closing steps also run for the menu
    // command.
    handlers[ID_APP_EXIT] = [this] { frame_.close(); };
}

// Closing is abandoned only when the user answers yes and Save As then is cancelled or fails; a no
// answer closes without saving.
void FileCommands::closeDataFile() {
    // A download lives in a working file until it is saved under a name; closing it is
    // as final as a new session, so it asks the same question.
    if (frame_.openDocument().hasUnsavedDownload() &&
        frame_.prompt().askYesNo(kNewSessionSaveQuestion, texts::kProductName,
                                 PromptIcon::Question) &&
        !saveAs())
        return;
    frame_.closeDataFile();
}

void FileCommands::chooseDataFile() {
    // The start folder is the normal-memory folder name with the link's serial number text
    // appended directly, resolved in the workspace.
    const std::string folder = frame_.app().workspace.path(std::string(names::kNormalMemoryFolder) +
                                                           frame_.link().serialNumberText());
    const QString path =
        QFileDialog::getOpenFileName(&frame_, QStringLiteral("Open"), ToQPath(folder),
                                     QStringLiteral("Data files (*.dlg *.txt);;All files (*)"));
    // A cancelled dialog gives an empty path and nothing is opened.
    if (!path.isEmpty())
        frame_.openDataFile(QFile::encodeName(path).toStdString());
}

bool FileCommands::saveAs() {
    const auto& identity = frame_.titleInstrument();
    // Unlike open, the folder uses the title instrument's serial number, or the bare folder name
    // when there is no instrument.
    const std::string folder = frame_.app().workspace.path(
        std::string(names::kNormalMemoryFolder) + (identity ? identity->serialNumber : ""));
    OpenDocument& document = frame_.openDocument();
    const QString chosen = QFileDialog::getSaveFileName(
        &frame_, QStringLiteral("Save as"),
        ToQPath(folder + "/" + DefaultSaveAsName(document.document().modelName) + ".dlg"),
        QStringLiteral("Quorvana7 files (*.dlg)"));
    // False on cancel, so closeDataFile keeps the file open.
    if (chosen.isEmpty())
        return false;
    return document.saveAs(QFile::encodeName(chosen).toStdString());
}

QPrinter& FileCommands::printer() {
    // Made on first use and kept, so page settings chosen in setup stay for this command set's
    // lifetime.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void FileCommands::printerSetup() {
    QPageSetupDialog dialog(&printer(), &frame_);
    dialog.exec();
}

} // namespace qv7
