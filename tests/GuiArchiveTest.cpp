// The window's archive commands: Sort Data relists the open history, and Split && Archive
// data opens the archive dialog preset to the sort period and leaves the period still in
// progress in the history it shows.

#include "DocumentFixtures.h"
#include "GuiFixture.h"

#include "app/CommandMap.h"
#include "app/CommandSets.h"
#include "app/DocumentPresenter.h"
#include "storage/ArchiveList.h"
#include "storage/CArchiveDlg.h"
#include "storage/CViewArchiveDlg.h"
#include "storage/InstrumentRegistry.h"
#include "storage/Seal.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace qv7 {
namespace {

// The row writeRegisteredHistory puts in the registry.
RegistryEntry RegisteredEntry() {
    return {"KX420-2", "00123456", "ROOM 12", "Lab 3", "00123456_HistoryFile.dlg"};
}

TEST_F(GuiFrameTest, SortThenArchiveTheOpenHistory) {
    std::string history;
    ASSERT_NO_FATAL_FAILURE(writeRegisteredHistory("2024/05/01 22:30:00;21.0 \xB0"
                                                   "C;50.0 %\r\r\n"
                                                   "2024/05/01 23:30:00;21.2 \xB0"
                                                   "C;50.5 %\r\r\n"
                                                   "2024/05/02 00:30:00;21.4 \xB0"
                                                   "C;51.0 %\r\r\n",
                                                   history));
    CMainFrame& f = start();
    f.show();
    ASSERT_TRUE(f.loadHistoryFile(history));
    ASSERT_TRUE(f.commandAction(ID_VM_SORT_HOUR)->isEnabled());

    f.onCommand(ID_VM_SORT_HOUR);
    EXPECT_EQ(
        app.document.listRows(),
        (std::vector<std::string>{"Section 1 ", "2024/05/01 22:30:00", "Section 2 ",
                                  "2024/05/01 23:30:00", "Section 3 ", "2024/05/02 00:30:00"}));

    QString preset;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CArchiveDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        preset = dialog->storingInterval()->currentText();
        dialog->storingInterval()->setCurrentIndex(static_cast<int>(StoreType::Days));
        dialog->accept();
    });
    f.onCommand(ID_VM_SPLIT_ARCHIVE);
    EXPECT_EQ(preset, QStringLiteral("Hours")) << "the sort period presets the dialog";
    EXPECT_EQ(prompt.texts().back(), "Archiving successful");

    const ArchiveList list = ReadArchiveList(
        QFile::encodeName(dir.filePath(QStringLiteral("ContMemoryFiles/00123456/Archive/")))
            .toStdString());
    ASSERT_EQ(list.archives.size(), 1u);
    EXPECT_EQ(list.archives[0].name, "archive0");
    EXPECT_EQ(list.archives[0].elements, 1);
    // The window shows the new history: the day still in progress.
    EXPECT_EQ(app.document.listRows(),
              (std::vector<std::string>{"Download 1 ", "2024/05/02 00:30:00"}));
    EXPECT_TRUE(VerifySeal(history).valid());

    // The viewer opens the archived day like a data file, sealed as the history was.
    QTimer::singleShot(0, [&] {
        auto* viewer = qobject_cast<CViewArchiveDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(viewer, nullptr);
        ASSERT_EQ(viewer->elements()->topLevelItemCount(), 1);
        EXPECT_EQ(viewer->elements()->topLevelItem(0)->text(0), QStringLiteral("Section 1 "));
        viewer->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(f.archiveCommands().viewArchives(RegisteredEntry()));
    EXPECT_EQ(app.document.kind, FileKind::Archive);
    EXPECT_EQ(app.document.rows.size(), 2u);
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("*** DATA COMPLIANT TO EN12830 ***")))
        << f.windowTitle().toStdString();
}

// An element chosen in the viewer opens in the window under the archive's name; the
// section list holds the archive's elements, and another section opens its element.
TEST_F(GuiFrameTest, ArchiveElementsAreTheSectionList) {
    std::string history;
    ASSERT_NO_FATAL_FAILURE(writeRegisteredHistory("2024/05/01 22:30:00;21.0 \xB0"
                                                   "C;50.0 %\r\r\n"
                                                   "2024/05/02 10:30:00;21.2 \xB0"
                                                   "C;50.5 %\r\r\n"
                                                   "2024/05/02 11:30:00;21.3 \xB0"
                                                   "C;50.6 %\r\r\n"
                                                   "2024/05/03 00:30:00;21.4 \xB0"
                                                   "C;51.0 %\r\r\n",
                                                   history));
    CMainFrame& f = start();
    f.show();
    ASSERT_TRUE(f.loadHistoryFile(history));
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CArchiveDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->storingInterval()->setCurrentIndex(static_cast<int>(StoreType::Days));
        dialog->accept();
    });
    f.onCommand(ID_VM_SPLIT_ARCHIVE);
    ASSERT_EQ(prompt.texts().back(), "Archiving successful");
    // A name in the index that would leave the archive's folder is never opened.
    const QString index = QStringLiteral("ContMemoryFiles/00123456/Archive/archive0/archive0.inf");
    QFile indexFile(dir.filePath(index));
    ASSERT_TRUE(indexFile.open(QIODevice::Append));
    indexFile.write("../../../00123456_HistoryFile.dlg;2024/05/09 00:00:00\r\r\n");
    indexFile.close();

    QTimer::singleShot(0, [&] {
        auto* viewer = qobject_cast<CViewArchiveDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(viewer, nullptr);
        ASSERT_GE(viewer->elements()->topLevelItemCount(), 2);
        viewer->elements()->setCurrentItem(viewer->elements()->topLevelItem(1));
        viewer->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_TRUE(f.archiveCommands().viewArchives(RegisteredEntry()));
    EXPECT_EQ(app.document.listRows(),
              (std::vector<std::string>{"Section 1 ", "2024/05/01 22:30:00", "Section 2 ",
                                        "2024/05/02 10:30:00"}));
    EXPECT_EQ(app.document.currentEntry, 2);
    ASSERT_EQ(app.document.rows.size(), 2u);
    EXPECT_EQ(app.document.rows[0].time, "10:30:00");
    const QString archiveTitle = QStringLiteral("   ARCHIVE ( archive0 )");
    EXPECT_TRUE(f.windowTitle().endsWith(archiveTitle)) << f.windowTitle().toStdString();
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("*** DATA COMPLIANT TO EN12830 ***")));

    // The first section's rows in the list open the first element.
    f.presenter().onReportRow(1);
    EXPECT_EQ(app.document.currentEntry, 1);
    ASSERT_EQ(app.document.rows.size(), 1u);
    EXPECT_EQ(app.document.rows[0].time, "22:30:00");
    EXPECT_EQ(app.document.entryCount(), 2);
    EXPECT_TRUE(f.windowTitle().endsWith(archiveTitle));

    // Another file leaves the archive behind, title included.
    ASSERT_TRUE(f.loadHistoryFile(history));
    EXPECT_FALSE(f.windowTitle().contains(QStringLiteral("ARCHIVE")));
}

} // namespace
} // namespace qv7
