/*
 * Runs the download-status dialog through one download and into the next. The constructor's
 * callback counts stop requests, and setCounterSource supplies the section and record texts read
 * on each tick(). finish() stops the timer and hides the window.
 */
#include "storage/CDownloadStatusDlg.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qv7 {
namespace {

TEST(DownloadStatusDlgTest, TheBarShowsActivityAndTheFieldsFollowTheDownload) {
    int stops = 0;
    CDownloadStatusDlg dlg([&] { ++stops; });
    int samples = 0;
    dlg.setCounterSource([&] {
        return CDownloadStatusDlg::Counters{"1", std::to_string(samples)};
    });
    dlg.start(false);
    EXPECT_EQ(dlg.windowTitle(), "Download Status");
    EXPECT_EQ(dlg.sectionLabel(), "Section");
    EXPECT_EQ(dlg.sectionText(), "");
    EXPECT_EQ(dlg.recordsText(), "");
    EXPECT_TRUE(dlg.timerRunning());

    std::vector<int> positions;
    for (int i = 0; i < 13; ++i) {
        samples += 60;
        dlg.tick();
        positions.push_back(dlg.position());
    }
    // Each tick moves the bar by 10, and after 110 it goes back to 0, so 13 ticks end at 10.
    EXPECT_EQ(positions, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 0, 10}))
        << "wraps at its end";
    EXPECT_EQ(dlg.sectionText(), "1");
    // The records field shows the last counter value, 13 × 60 = 780.
    EXPECT_EQ(dlg.recordsText(), "780");

    dlg.stopButton()->click();
    dlg.close(); // closing the window asks the same
    EXPECT_EQ(stops, 2);
    EXPECT_TRUE(dlg.isVisible()) << "stays until the download says it is over";

    dlg.finish();
    EXPECT_FALSE(dlg.timerRunning());
    EXPECT_FALSE(dlg.isVisible());

    dlg.start(true);
    EXPECT_EQ(dlg.sectionLabel(), "Pages downloaded");
    EXPECT_EQ(dlg.position(), 0);
    EXPECT_EQ(dlg.recordsText(), "") << "emptied for the next download";
}

} // namespace
} // namespace qv7
