/*
 * Checks the texts shown around the main window. FrameTitle builds the title from an optional
 * instrument, and TitleWithFile puts the open file's name in front of it. TitleBlinker makes the
 * recording marker blink, and ConnectedStatusText writes the serial settings for the status line.
 */
#include "app/FrameTitle.h"

#include <gtest/gtest.h>

namespace qv7 {
namespace {

const TitleInstrument kRegistered{"KX420-2", "12345678", "Cold store 12", "Warehouse B"};
// A location of "-1", like the empty location tested below, leaves the compliance banner off the
// title.
const TitleInstrument kUnregistered{"KX410", "00001234", "Van 3", "-1"};

TEST(FrameTitle, PlainTitles) {
    EXPECT_EQ(FrameTitle(std::nullopt), "Quorvana7");
    EXPECT_EQ(FrameTitle(kRegistered),
              "Quorvana7 KX420-2 - Instr SN: 12345678 - UserID: Cold store 12 - Location: "
              "Warehouse B     *** DATA COMPLIANT TO EN12830 ***");
    EXPECT_EQ(FrameTitle(kUnregistered),
              "Quorvana7 KX410 - Instr SN: 00001234 - UserID: Van 3 - Location: -1");
    TitleInstrument failed = kRegistered;
    failed.compliant = false;
    EXPECT_EQ(FrameTitle(failed),
              "Quorvana7 KX420-2 - Instr SN: 12345678 - UserID: Cold store 12 - Location: "
              "Warehouse B     *** DATA NOT COMPLIANT TO EN12830 ***");
    TitleInstrument empty = kRegistered;
    empty.location.clear();
    EXPECT_EQ(FrameTitle(empty).find("EN12830"), std::string::npos);
}

TEST(FrameTitle, OpenFileNameLeadsTheTitle) {
    struct Case {
        const char* path;
        const char* title;
    } cases[] = {{"", "Quorvana7"},
                 {"/data/NormalMemoryFiles/0012345/report.dlg", "report.dlg - Quorvana7"},
                 {"report.dlg", "report.dlg - Quorvana7"},
                 {"/data/folder/", "Quorvana7"}};
    // A path ending in a separator has no file name, so it gives the bare program name, just as an
    // empty path does.
    for (const auto& c : cases)
        EXPECT_EQ(TitleWithFile("Quorvana7", c.path), c.title) << c.path;
}

// Each tick while recording flips the marker: it is added on the first tick, gone on the second
// and back on the third.
TEST(FrameTitle, RecordingMarkerBlinksOnlyWhileRecording) {
    TitleBlinker blinker;
    const std::string plain = FrameTitle(kRegistered);
    EXPECT_EQ(blinker.tick(kRegistered, true), plain + "-RECORDING-");
    EXPECT_EQ(blinker.tick(kRegistered, true), plain);
    EXPECT_EQ(blinker.tick(kRegistered, true), plain + "-RECORDING-");
    // Clearing the flag restores the plain title at the next tick, and it stays.
    EXPECT_EQ(blinker.tick(kRegistered, false), plain);
    EXPECT_EQ(blinker.tick(kRegistered, false), plain);
}

TEST(FrameTitle, ConnectedStatusTexts) {
    // The third argument picks the stop bits after "8,N": 0 gives 1, 1 gives 1,5 and 2 gives 2.
    EXPECT_EQ(ConnectedStatusText(3, 9600, 0), "Connected to COM3 9600 8,N,1");
    EXPECT_EQ(ConnectedStatusText(12, 9600, 1), "Connected to COM12 9600 8,N,1,5");
    EXPECT_EQ(ConnectedStatusText(1, 19200, 2), "Connected to COM1 19200 8,N,2");
}

} // namespace
} // namespace qv7
