// File > Import from Pocket PC: the downloads of a handheld's store folder.

#include "analysis/AppState.h"
#include "app/CMainFrame.h"
#include "app/CommandSets.h"
#include "common/AtomicFile.h"
#include "common/Format.h"
#include "common/Prompt.h"
#include "common/QtText.h"
#include "extras/CPPCImportDlg.h"
#include "extras/CWaitImportDlg.h"
#include "extras/HandheldImport.h"
#include "extras/HandheldTexts.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTimer>

namespace qv7 {

namespace {
// The wait window stays a moment after the last file, so that its end is seen.
constexpr int kWaitCloseDelayMs = 500;
} // namespace

void ImportCommands::addHandlers(CommandHandlers& handlers) {
    handlers[ID_FILE_IMPORT_PPC] = [this] {
        const QString folder = QFileDialog::getExistingDirectory(
            &frame_, ToQString(texts::kChooseStoreFolder),
            QFile::decodeName(ReadStoreFolder(frame_.app().workspace).c_str()));
        if (!folder.isEmpty())
            importFrom(QFile::encodeName(folder).toStdString());
    };
}

void ImportCommands::importFrom(const std::string& storeFolder) {
    AppState& app = frame_.app();
    Prompt& prompt = frame_.prompt();
    StoreStoreFolder(app.workspace, storeFolder);
    // The list is copied into the workspace first, as it was copied from the handheld.
    const std::string list = app.workspace.path(kHandheldListFile);
    const auto entries = CopyFileIntoPlace(storeFolder + "/" + kHandheldListFile, list) == 0
                             ? ReadHandheldList(list)
                             : std::nullopt;
    if (!entries) {
        prompt.message(texts::kListOpenError, PromptIcon::Stop);
        return;
    }
    CPPCImportDlg selection(*entries, app.workspace, prompt, &frame_);
    if (chooseFiles ? !chooseFiles(selection) : selection.exec() != QDialog::Accepted)
        return;
    const std::vector<std::string> names = selection.selectedFileNames();

    auto* wait = new CWaitImportDlg(&frame_);
    wait->setFileCount(static_cast<int>(names.size()));
    wait->show();
    HandheldImport importer(app.workspace, prompt);
    bool first = true;
    importer.onFile = [&](const std::string& name) {
        if (!first)
            wait->step();
        first = false;
        wait->setText(FormatText(texts::kImportingFile, name.c_str()));
        QApplication::processEvents();
    };
    // The title names the instrument of the file being imported, as a download's does.
    importer.onInstrument = [this](const HandheldHeader& header, const std::string& location) {
        frame_.setTitleInstrument(TitleInstrument{
            header.model, header.serialNumber, header.userCode, location, frame_.app().compliant});
        frame_.refreshTitle();
    };
    importer.onRegisterInstrument = [this](const HandheldHeader&) {
        frame_.virtualMemoryCommands().instrumentManager(false);
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const HandheldImportOutcome outcome = importer.run(storeFolder, names);
    QApplication::restoreOverrideCursor();
    wait->step();
    QTimer::singleShot(kWaitCloseDelayMs, wait, &QObject::deleteLater);
    prompt.message(texts::kImportFinished, PromptIcon::Information);

    // What the last file imported became is shown: its data file, or the manager of the
    // instrument whose history took it.
    for (auto it = outcome.files.rbegin(); it != outcome.files.rend(); ++it) {
        if (it->status == HandheldImportResult::Status::Imported) {
            frame_.openDataFile(it->path);
            break;
        }
        if (it->status == HandheldImportResult::Status::Appended ||
            it->status == HandheldImportResult::Status::NothingNew) {
            frame_.virtualMemoryCommands().instrumentManager(false);
            break;
        }
    }
}

} // namespace qv7
