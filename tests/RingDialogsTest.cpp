/*
 * Builds the two storage dialogs and reads their widgets back. CContMemDumpStatusInfoDlg copies a
 * RingChoiceView's texts and enabled flags into labels, a group box, two radio buttons and an OK
 * button, and choice() reports which radio is checked. CSummaryOverrunDlg shows a
 * COverrunSummary's lines in a two-column tree, with the count in a label.
 */
#include "storage/CContMemDumpStatusInfoDlg.h"
#include "storage/CSummaryOverrunDlg.h"
#include "storage/SampleRecords.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace qv7 {
namespace {

TEST(RingDialogsTest, ChoiceWindowShowsTheViewAndGivesBackTheRadio) {
    // Nothing new while idle: "None", OK greyed out, the emergency choice enabled.
    CContMemDumpStatusInfoDlg idle(RingChoiceViewOf({0, 300, 300, 0}, false, true));
    EXPECT_EQ(idle.windowTitle(), "Continuous memory dump operation");
    EXPECT_EQ(idle.warningLabel()->text(), "Dump data");
    EXPECT_EQ(idle.pagesLabel()->text(), "Pages to dump: None");
    EXPECT_EQ(idle.group()->title(), "Dump memory");
    EXPECT_FALSE(idle.okButton()->isEnabled());
    EXPECT_TRUE(idle.choice1()->isChecked());
    EXPECT_TRUE(idle.choice2()->isEnabled());
    // Checking the second radio unchecks the first, so choice() follows the user's pick.
    idle.choice2()->setChecked(true);
    EXPECT_EQ(idle.choice(), 2);

    // An overrun: everything greyed out but OK, which takes the preselected first choice.
    CContMemDumpStatusInfoDlg overrun(RingChoiceViewOf({0, 10, 20, 0x03}, true, true));
    EXPECT_FALSE(overrun.group()->isEnabled());
    EXPECT_FALSE(overrun.choice1()->isEnabled());
    EXPECT_FALSE(overrun.choice2()->isEnabled());
    EXPECT_TRUE(overrun.okButton()->isEnabled());
    EXPECT_EQ(overrun.choice(), 1);

    // Recovery 1990, read 1995 and write 10 with status 0x02. The first radio names the 20 pages
    // from 1990 around to 10.
    CContMemDumpStatusInfoDlg interrupted(RingChoiceViewOf({1990, 1995, 10, 0x02}, false, false));
    EXPECT_TRUE(interrupted.pagesLabel()->isHidden());
    EXPECT_EQ(interrupted.choice1()->text(), "Recover prev dump (20 pages)");
}

TEST(RingDialogsTest, OverrunSummaryListsEachEventInTwoColumns) {
    COverrunSummary events;
    events.count = 1;
    // The line is split at "  ; " into the event date and the elapsed time.
    events.lines = {"2024/03/05 10:59:00  ; days:0,  hours:02,  min:01,  sec:00"};
    CSummaryOverrunDlg dlg(events);
    ASSERT_EQ(dlg.list()->topLevelItemCount(), 1);
    EXPECT_EQ(dlg.list()->headerItem()->text(0), "Date Event");
    EXPECT_EQ(dlg.list()->headerItem()->text(1), "Elapsed time");
    EXPECT_EQ(dlg.list()->columnWidth(0), 120);
    EXPECT_EQ(dlg.list()->columnWidth(1), 190);
    EXPECT_EQ(dlg.list()->topLevelItem(0)->text(0), "2024/03/05 10:59:00");
    EXPECT_EQ(dlg.list()->topLevelItem(0)->text(1), "days:0,  hours:02,  min:01,  sec:00");
    // The count label is only checked for containing the number.
    EXPECT_TRUE(dlg.countLabel()->text().contains("1"));
}

} // namespace
} // namespace qv7
