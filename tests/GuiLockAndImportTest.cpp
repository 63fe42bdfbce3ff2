/*
 * Drives the main frame's lock and handheld import commands, with each dialog answered by a
 * callback. The lock tests seed the workspace's state file before start(), then set the connection
 * flags so that only the lock decides which gated commands are enabled. The import test has the
 * simulator binary build a handheld store, and feeds that store to the import with a scripted file
 * pick. It checks the data file that ends up open, the stored folder and the window title while
 * the import runs. The callbacks given to WhenDialogOpens and prompt.onShown run inside the
 * command, so they are set before onCommand or importFrom.
 */
#include "ChildProcess.h"
#include "GuiFixture.h"
#include "app/CommandSets.h"
#include "common/QtText.h"
#include "extras/CModPswDlg.h"
#include "extras/CPPCImportDlg.h"
#include "extras/CPasswordDlg.h"
#include "extras/HandheldTexts.h"
#include "extras/LockTexts.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace qv7 {
namespace {

// The field is found by its object name; a failed ASSERT returns only from this helper, so the
// calling test carries on.
void Type(QDialog& dialog, const char* field, const char* text) {
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(field));
    ASSERT_NE(edit, nullptr) << field;
    edit->setText(QString::fromLatin1(text));
}

class GuiLockTest : public GuiFrameTest {
  protected:
    // Connected, information seen, recording: every gated command's other conditions hold
    // for one of start and stop.
    void connectAndRefresh(CMainFrame& f) {
        // Both flags are set, then the states are recomputed; without updateCommandStates the
        // actions would keep the states they had at start().
        f.frameState().connected = f.frameState().infoSeen = true;
        f.updateCommandStates();
    }
    bool enabled(CMainFrame& f, int id) { return f.commandAction(id)->isEnabled(); }
};

TEST_F(GuiLockTest, LockedAtStartUpUntilTheRightPasswordIsGiven) {
    // The state line says "lock = 86".
    writeFile(QStringLiteral("MFC_42.DLL"),
              ToDiskText(PasswordLine("Secret1") + "\n" +
                         StateLine(kLockedMarker, lock_suffix::kPassword) + "\n")
                  .c_str());
    CMainFrame& f = start();
    connectAndRefresh(f);
    const int gated[] = {ID_INSTR_START_RECORDING, ID_INSTR_SETUP, ID_VM_INSTRUMENT_MANAGER,
                         ID_OPTION_EMERGENCY_DUMP, ID_OPTION_LOCK, ID_OPTION_PASSWORD};
    for (int id : gated)
        EXPECT_FALSE(enabled(f, id)) << id;
    EXPECT_TRUE(enabled(f, ID_OPTION_UNLOCK));

    // The password differs only in case, and unlock refuses it, so the comparison is
    // case-sensitive.
    WhenDialogOpens<CPasswordDlg>([](CPasswordDlg& d) {
        Type(d, "password", "secret1");
        d.accept();
    });
    f.onCommand(ID_OPTION_UNLOCK);
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{texts::kPasswordIncorrect});
    EXPECT_FALSE(enabled(f, ID_INSTR_SETUP));

    WhenDialogOpens<CPasswordDlg>([](CPasswordDlg& d) {
        Type(d, "password", "Secret1");
        d.accept();
    });
    f.onCommand(ID_OPTION_UNLOCK);
    for (int id : gated)
        EXPECT_TRUE(enabled(f, id)) << id;
    // Once unlocked, Unlock itself goes off as the gated commands come on.
    EXPECT_FALSE(enabled(f, ID_OPTION_UNLOCK));
}

TEST_F(GuiLockTest, LockingWithTheDefaultPasswordOffersTheChangeFirst) {
    CMainFrame& f = start();
    connectAndRefresh(f);
    // Two yes answers are queued here and only one for the second lock below, since with the
    // default password the command asks more before acting.
    prompt.answers = {true, true};
    WhenDialogOpens<CModPswDlg>([this](CModPswDlg& d) {
        Type(d, "newPassword", "Mine");
        Type(d, "retypedPassword", "mine");
        d.accept(); // stays open: the two differ
        EXPECT_TRUE(d.isVisible());
        Type(d, "retypedPassword", "Mine");
        d.accept();
        // After the second accept the last text is still the mismatch message, so the matching
        // retype shows nothing new.
        EXPECT_EQ(prompt.texts().back(), texts::kPasswordsDiffer);
    });
    f.onCommand(ID_OPTION_LOCK);
    // Not locked: the password was changed instead.
    EXPECT_TRUE(enabled(f, ID_INSTR_SETUP));
    EXPECT_TRUE(ApplicationLock::PasswordIsCurrent(app.workspace, "Mine"));

    prompt.answers = {true};
    f.onCommand(ID_OPTION_LOCK);
    EXPECT_FALSE(enabled(f, ID_INSTR_SETUP));
    EXPECT_TRUE(enabled(f, ID_OPTION_UNLOCK));
}

TEST_F(GuiFrameTest, ImportOpensTheDataFileItMade) {
    const std::string store =
        QFile::encodeName(dir.filePath(QStringLiteral("store"))).toStdString();
    // The simulator writes one report for serial 55000001 into the store folder.
    const auto written = test::Run(
        QV7_SIM_BINARY, {"--serial", "55000001", "--reports", "1", "--handheld-store", store});
    ASSERT_EQ(written.exitCode, 0) << written.errors;
    // This line ties that serial to the location "Cold room 5" that the title check below expects.
    writeFile(QStringLiteral("Instr_ContMem.txt"),
              "KX420-2;55000001;   QUORVANA7 SIM#Cold room 5;55000001_HistoryFile.dlg\r\r\n");
    CMainFrame& f = start();
    EXPECT_TRUE(f.commandAction(ID_FILE_IMPORT_PPC)->isEnabled());
    // While the import runs the title names the file's instrument and its location.
    QString titleDuringImport;
    // The title is caught when the finish message shows, because it no longer names the import by
    // the time importFrom returns.
    prompt.onShown = [&](const std::string& text) {
        if (text == texts::kImportFinished)
            titleDuringImport = f.windowTitle();
    };
    f.importCommands().chooseFiles = [](CPPCImportDlg& d) {
        // OK with nothing picked asks for a pick and stays open.
        d.accept();
        if (d.result() == QDialog::Accepted)
            return false;
        d.list()->selectAll();
        d.accept();
        return d.result() == QDialog::Accepted;
    };
    f.importCommands().importFrom(store);
    EXPECT_EQ(prompt.texts().front(), texts::kSelectFile);
    // The file opened is named from the serial and the report number, under PPC_Import.
    EXPECT_EQ(
        app.openFilePath,
        QFile::encodeName(dir.filePath(QStringLiteral("PPC_Import/55000001_1.dlg"))).toStdString());
    EXPECT_EQ(ReadStoreFolder(app.workspace), store);
    EXPECT_TRUE(titleDuringImport.startsWith(
        QStringLiteral("Quorvana7 KX420-2 - Instr SN: 55000001 - UserID: ")))
        << titleDuringImport.toStdString();
    EXPECT_TRUE(titleDuringImport.contains(QStringLiteral("Location: Cold room 5")))
        << titleDuringImport.toStdString();
    // Cleared because the lambda holds locals by reference, which would dangle after the test.
    prompt.onShown = nullptr;
}

} // namespace
} // namespace qv7
