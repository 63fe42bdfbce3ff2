// The archive dialog and the archive viewer on Qt's offscreen platform.

#include "TempDir.h"

#include "common/ScriptedPrompt.h"
#include "storage/ArchiveList.h"
#include "storage/CArchiveDlg.h"
#include "storage/CViewArchiveDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

namespace qv7 {
namespace {

namespace fs = std::filesystem;

// One Setup builds the dialog in split mode and then, with closeMode set, in close mode; the two
// modes differ in title and radio labels. options() reads the current widget choices back.
TEST(ArchiveDialog, PresetsAndChoicesOfBothModes) {
    CArchiveDlg::Setup setup{"KX420",
                             "12345678",
                             "USER",
                             "2024/06/01 12:00:00",
                             StoreType::Weeks,
                             "archive2",
                             {"archive0", "winter"},
                             false,
                             true};
    CArchiveDlg split(setup);
    EXPECT_EQ(split.windowTitle(), QStringLiteral("Split & Archive  Dynamic Record File"));
    EXPECT_EQ(split.createNew()->text(), QStringLiteral("Create new Archive"));
    EXPECT_TRUE(split.createNew()->isChecked());
    EXPECT_EQ(split.storingInterval()->currentText(), QStringLiteral("Weeks"));
    // With "Create new Archive" checked, the options carry the preset new name, not any existing
    // archive.
    SplitOptions o = split.options();
    EXPECT_EQ(o.archiveName, "archive2");
    EXPECT_EQ(o.storeType, StoreType::Weeks);
    EXPECT_FALSE(o.addToExisting);
    EXPECT_FALSE(o.closeMode);

    // Checking the existing-archive choice makes archiveName come from the combo box, where index
    // 1 is "winter" from the preset list.
    split.addExisting()->setChecked(true);
    split.selectedArchive()->setCurrentIndex(1);
    split.note()->setText(QStringLiteral("note"));
    o = split.options();
    EXPECT_TRUE(o.addToExisting);
    EXPECT_EQ(o.archiveName, "winter");
    EXPECT_EQ(o.note, "note");
    // The date-time passes through from Setup unchanged.
    EXPECT_EQ(o.dateTime, "2024/06/01 12:00:00");

    setup.closeMode = true;
    CArchiveDlg close(setup);
    EXPECT_EQ(close.windowTitle(), QStringLiteral("Close DRF and archive"));
    EXPECT_EQ(close.createNew()->text(), QStringLiteral("Save DRF on new Archive"));
    EXPECT_EQ(close.addExisting()->text(), QStringLiteral("Save DRF in existing Archive"));
    EXPECT_TRUE(close.options().closeMode);
}

// Builds an archive folder by hand: an archive list with two lines for the instrument, and one
// archive folder whose element index names two files. These lines end in CR CR LF.
TEST(ArchiveViewer, ListsArchivesWithTheirElementsAndDeletesOne) {
    const fs::path dir = test::UniqueTempDir("qv7-archive-viewer");
    const std::string folder = dir.string() + "/";
    fs::create_directories(dir / "days");
    // The "days" line has store type 2, shown as Days, and an element count of 2 that matches the
    // two entries in days.inf.
    std::ofstream(dir / "ArchiveInfo.inf", std::ios::binary)
        << "KX420;12345678;USER;days;2024/06/01;2;2;cold\r\r\n"
           "KX420;12345678;USER;short;2024/06/01;2;1\r\r\n";
    std::ofstream(dir / "days" / "days.inf", std::ios::binary)
        << "days_1.arc;2024/05/01 23:59:50\r\r\ndays_2.arc;2024/05/02 00:00:00\r\r\n";
    std::ofstream(dir / "days" / "days_1.arc") << "x";
    std::ofstream(dir / "days" / "days_2.arc") << "x";

    ScriptedPrompt prompt;
    CViewArchiveDlg viewer(folder, "KX420;12345678;USER", prompt);
    ASSERT_TRUE(viewer.hasArchives());
    ASSERT_EQ(viewer.archives()->topLevelItemCount(), 1) << "a line with six \";\" is not shown";
    EXPECT_EQ(viewer.archives()->topLevelItem(0)->text(2), QStringLiteral("Days"));
    ASSERT_EQ(viewer.elements()->topLevelItemCount(), 2);
    // Element rows are labelled by section number, with the trailing blank as the viewer writes
    // it.
    EXPECT_EQ(viewer.elements()->topLevelItem(1)->text(0), QStringLiteral("Section 2 "));

    // One yes confirms deleting the selected archive. Its folder goes, and with none left the
    // viewer reports "No Archives found" and ends as rejected.
    prompt.answers = {true};
    viewer.deleteSelected();
    EXPECT_FALSE(fs::exists(dir / "days"));
    EXPECT_EQ(prompt.texts().back(), "No Archives found");
    EXPECT_EQ(viewer.result(), QDialog::Rejected);
    fs::remove_all(dir);
}

} // namespace
} // namespace qv7
