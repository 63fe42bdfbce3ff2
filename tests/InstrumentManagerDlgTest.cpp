// The Instrument Manager over a scratch workspace: registering the connected instrument,
// the buttons a row click enables, and the location check on "Close".

#include "common/ScriptedPrompt.h"
#include "common/Workspace.h"
#include "storage/CNewContMemInstrDlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv7 {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary directory. dir is declared before ws, so it exists when ws is
// built from its path.
class InstrumentManagerDlgTest : public ::testing::Test {
  protected:
    // Both memory-file folders exist in the workspace before the dialog is built.
    void SetUp() override {
        fs::create_directories(fs::path(ws.folder()) / "ContMemoryFiles");
        fs::create_directories(fs::path(ws.folder()) / "NormalMemoryFiles");
    }
    // The lookup is by objectName. A missing widget records a non-fatal failure naming it, and the
    // pointer is returned as found.
    template <class T> T* child(CNewContMemInstrDlg& d, const char* name) {
        T* w = d.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The registry is read in binary so that the \r\r\n line endings compare byte for byte. If the
    // file cannot be opened, the result is an empty string.
    std::string registryBytes() {
        std::ifstream in(ws.path("Instr_ContMem.txt"), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    QTemporaryDir dir;
    Workspace ws{dir.path().toStdString()};
    // prompt records each message the dialog shows and answers confirmations from the values
    // queued in answers.
    ScriptedPrompt prompt;
};

TEST_F(InstrumentManagerDlgTest, RegistersTheConnectedInstrument) {
    CNewContMemInstrDlg dialog(ws, prompt);
    // The serial number gives the default file name, 12345678 + "_HistoryFile". No row is selected
    // yet, so delete stays disabled.
    dialog.setInstrument("KX420-2", "12345678", "     Cold room 1", true);
    auto* list = child<QTreeWidget>(dialog, "instrumentList");
    EXPECT_EQ(list->columnCount(), 5);
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Instr. serial num"));
    EXPECT_EQ(child<QLineEdit>(dialog, "fileName")->text(), QStringLiteral("12345678_HistoryFile"));
    EXPECT_TRUE(child<QLineEdit>(dialog, "serialNumber")->isReadOnly());
    EXPECT_FALSE(child<QPushButton>(dialog, "delete")->isEnabled());

    // With a location filled in, registering shows no prompt and adds one row whose fifth column
    // is the file name with ".dlg" added. Register then becomes disabled, and the history file is
    // created under ContMemoryFiles/<serial>/.
    child<QLineEdit>(dialog, "location")->setText(QStringLiteral("Hall B"));
    QTest::mouseClick(child<QPushButton>(dialog, "register"), Qt::LeftButton);
    EXPECT_TRUE(prompt.shown.empty());
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(4), QStringLiteral("12345678_HistoryFile.dlg"));
    EXPECT_FALSE(child<QPushButton>(dialog, "register")->isEnabled());
    EXPECT_TRUE(
        fs::exists(fs::path(ws.folder()) / "ContMemoryFiles/12345678/12345678_HistoryFile.dlg"));
}

TEST_F(InstrumentManagerDlgTest, ARowClickEnablesItsButtonsAndCloseChecksTheLocation) {
    // The third field joins user code and location with '#', and the line ends in \r\r\n. The last
    // step checks that this ending survives a rewrite.
    std::ofstream(ws.path("Instr_ContMem.txt"), std::ios::binary)
        << "KX410;00000001;Van 3#Depot;00000001_HistoryFile.dlg\r\r\n";
    // This snapshot proves that declining the confirmation leaves the file unchanged.
    const std::string before = registryBytes();
    CNewContMemInstrDlg dialog(ws, prompt);
    std::string loaded;
    dialog.setLoadHistory([&](const RegistryEntry& e) { loaded = e.historyFile; });
    std::vector<std::string> archiveActions;
    // The first callback serves closeAndArchive and the second serves archive, matching the order
    // recorded at the end.
    dialog.setArchiveActions(
        [&](const RegistryEntry& e) {
            archiveActions.push_back("close " + e.serialNumber);
            return false;
        },
        [&](const RegistryEntry& e) {
            archiveActions.push_back("view " + e.serialNumber);
            return false;
        });
    // Showing the dialog gives the tree real geometry for visualItemRect and makes the isVisible
    // checks meaningful.
    dialog.show();
    auto* list = child<QTreeWidget>(dialog, "instrumentList");
    EXPECT_FALSE(child<QPushButton>(dialog, "archive")->isEnabled()) << "no row chosen yet";
    const QRect row = list->visualItemRect(list->topLevelItem(0));
    // Clicking the row's centre on the viewport selects it as a user would. The location field
    // then shows the text after '#'.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());

    EXPECT_EQ(child<QLineEdit>(dialog, "location")->text(), QStringLiteral("Depot"));
    EXPECT_TRUE(child<QPushButton>(dialog, "delete")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(dialog, "loadHistory")->isEnabled());
    QTest::mouseClick(child<QPushButton>(dialog, "loadHistory"), Qt::LeftButton);
    EXPECT_EQ(loaded, "00000001_HistoryFile.dlg");
    // An archive action that gives false (nothing archived or opened) keeps the manager.
    QTest::mouseClick(child<QPushButton>(dialog, "closeAndArchive"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(dialog, "archive"), Qt::LeftButton);
    EXPECT_EQ(archiveActions, (std::vector<std::string>{"close 00000001", "view 00000001"}));
    EXPECT_TRUE(dialog.isVisible());

    // A changed location triggers one confirmation on Close. Answering No keeps the dialog open
    // and the registry untouched.
    child<QLineEdit>(dialog, "location")->setText(QStringLiteral("Depot 2"));
    prompt.answers = {false};
    QTest::mouseClick(child<QPushButton>(dialog, "close"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible()) << "No leaves the dialog open";
    EXPECT_EQ(prompt.texts(),
              std::vector<std::string>{"Confirm modifing Instrument Location field ?"});
    EXPECT_EQ(registryBytes(), before);

    // Answering Yes accepts the dialog and rewrites only the text after '#', keeping the user code
    // and line ending.
    prompt.answers = {true};
    QTest::mouseClick(child<QPushButton>(dialog, "close"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(registryBytes(), "KX410;00000001;Van 3#Depot 2;00000001_HistoryFile.dlg\r\r\n");
}

} // namespace
} // namespace qv7
