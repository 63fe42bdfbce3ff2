/*
 * Checks the continuous-memory ring: 2000 pages numbered 0 to 1999, with recovery, read and write
 * pointers and a status byte. RingDistance counts pages forward around the ring, and SituationOf
 * classifies the pointers and status. RingChoiceViewOf turns them into the choice window's texts
 * and enabled flags. RingActionOf and RingCommandsOf map a situation and the chosen radio to the
 * commands sent.
 */
#include "storage/RingSituation.h"

#include "comm/CMLCommand.h"

#include <gtest/gtest.h>

namespace qv7 {
namespace {

TEST(RingSituationTest, PageDistancesGoAroundTheRing) {
    struct Case {
        int from, to, pages;
    };
    // Counting runs forward and wraps. From 1990 to 10 is 10 pages to the end plus 10 from 0,
    // which is 20; one page back, 500 to 499, is 1999.
    for (const Case& c : {Case{1990, 10, 20}, Case{10, 1990, 1980}, Case{0, 0, 0}, Case{1999, 0, 1},
                          Case{500, 499, 1999}})
        EXPECT_EQ(RingDistance(c.from, c.to), c.pages) << c.from << " -> " << c.to;

    const RingPointers pointers{.recovery = 1500, .read = 1990, .write = 10, .status = 0};
    // New pages run from read to write, 1990 to 10, which is 20. Recoverable pages run from
    // recovery to write, 1500 to 10, which is 510.
    EXPECT_EQ(NewPages(pointers), 20);
    EXPECT_EQ(RecoverablePages(pointers), 510);
}

TEST(RingSituationTest, SituationIsDecidedByStatusBitsFirstThenByThePointers) {
    struct Case {
        int read, write, status;
        RingSituation situation;
    };
    // Status 0x01 gives an overrun and 0x02 an interrupted dump, whatever the pointers. With
    // neither bit set, write one page behind read is an imminent overrun, and equal or distant
    // pointers are normal.
    for (const Case& c : {
             Case{10, 20, 0x03, RingSituation::Overrun}, // both bits: the overrun wins
             Case{21, 20, 0x01, RingSituation::Overrun},
             Case{21, 20, 0x02, RingSituation::Interrupted},
             Case{21, 20, 0x00, RingSituation::ImminentOverrun},
             Case{0, 1999, 0x00, RingSituation::ImminentOverrun}, // across the end of the ring
             Case{20, 20, 0x00, RingSituation::Normal},
             Case{10, 20, 0x00, RingSituation::Normal},
         })
        EXPECT_EQ(
            SituationOf({.recovery = 0, .read = c.read, .write = c.write, .status = c.status}),
            c.situation)
            << c.read << " " << c.write << " " << c.status;
}

TEST(RingSituationTest, ChoiceWindowShowsEachSituation) {
    // The pointers are recovery, read, write and status in that order, followed by the two flags.
    const RingChoiceView overrun = RingChoiceViewOf({0, 10, 20, 0x03}, true, true);
    EXPECT_EQ(overrun.warning, "WARNING : Overrun Detected");
    // An overrun reports the whole ring, 2000 pages, whatever the pointers say.
    EXPECT_EQ(overrun.pages, "Pages to Dump: 2000");
    EXPECT_FALSE(overrun.groupEnabled);
    EXPECT_FALSE(overrun.choice1Enabled);
    EXPECT_FALSE(overrun.choice2Enabled);
    EXPECT_TRUE(overrun.okEnabled); // the preselected choice is what OK does
    EXPECT_TRUE(overrun.accepts(1));

    const RingChoiceView interrupted = RingChoiceViewOf({1990, 1995, 10, 0x02}, false, false);
    EXPECT_EQ(interrupted.warning, "WARNING : Detected previus dump aborted");
    EXPECT_FALSE(interrupted.pagesVisible);
    EXPECT_EQ(interrupted.groupTitle, "Action");
    EXPECT_EQ(interrupted.choice1, "Recover prev dump (20 pages)");
    // Recovery counts from 1990 to write at 10, which is 20 pages; new data counts from read at
    // 1995 to 10, which is 15.
    EXPECT_EQ(interrupted.choice2, "Dump only new data (15 pages)");

    const RingChoiceView normal = RingChoiceViewOf({0, 1990, 10, 0}, false, false);
    EXPECT_EQ(normal.warning, "Dump data");
    EXPECT_EQ(normal.pages, "Pages to dump: 20");
    EXPECT_EQ(normal.groupTitle, "Dump memory");
    EXPECT_EQ(normal.choice1, "Dump only new data (recommended)");
    EXPECT_EQ(normal.choice2, "Dump all memory (Only emergency situation)");
    // The second choice follows the last flag: disabled and refused when it is false, accepted
    // when it is true.
    EXPECT_FALSE(normal.choice2Enabled);
    EXPECT_FALSE(normal.accepts(2));
    EXPECT_TRUE(RingChoiceViewOf({0, 1990, 10, 0}, false, true).accepts(2));

    const RingChoiceView imminent = RingChoiceViewOf({0, 11, 10, 0}, true, false);
    EXPECT_EQ(imminent.warning, "WARNING : Detected future Overrun");
    // Read at 11 and write at 10 leave 1999 pages to dump.
    EXPECT_EQ(imminent.pages, "Pages to dump: 1999");
    EXPECT_EQ(imminent.choice1, "Stop recoding and dump");
    EXPECT_EQ(imminent.choice2, "Contine recoding and dump");
}

TEST(RingSituationTest, NothingNewIsTheCurrentPageWhileRecordingAndNoneOtherwise) {
    // Equal read and write pointers leave no new page. While recording, the current page is still
    // offered and OK stays enabled.
    const RingChoiceView recording = RingChoiceViewOf({0, 300, 300, 0}, true, false);
    EXPECT_EQ(recording.pages, "Pages to dump: Current page");
    EXPECT_TRUE(recording.okEnabled);

    // When idle with equal pointers there is nothing to dump, so neither choice is accepted, even
    // with the second choice allowed.
    const RingChoiceView idle = RingChoiceViewOf({0, 300, 300, 0}, false, true);
    EXPECT_EQ(idle.pages, "Pages to dump: None");
    EXPECT_FALSE(idle.okEnabled);
    EXPECT_FALSE(idle.accepts(1));
    EXPECT_FALSE(idle.accepts(2));
}

// Turns command numbers into the exact text each one sends, so the cases below read as strings.
std::vector<std::string> CommandTexts(const std::vector<int>& numbers) {
    std::vector<std::string> texts;
    for (int n : numbers)
        texts.push_back(CMLCommand(n).GetText());
    return texts;
}

TEST(RingSituationTest, EachChoiceSendsItsCommands) {
    using S = RingSituation;
    using A = RingAction;
    struct Case {
        S situation;
        int choice;
        A action;
        std::vector<std::string> commands;
    };
    // Three pairs each send two commands: recovering an interrupted dump, dumping all memory when
    // normal, and stopping recording before an imminent overrun. Every other pair sends only the
    // new-data command.
    for (const Case& c : {
             Case{S::Overrun, 1, A::DumpNewData, {"KD\r\n"}},
             Case{S::Overrun, 2, A::DumpNewData, {"KD\r\n"}},
             Case{S::Interrupted, 1, A::RecoverPreviousDump, {"KF\r\n", "KN\r\n"}},
             Case{S::Interrupted, 2, A::DumpNewData, {"KD\r\n"}},
             Case{S::Normal, 1, A::DumpNewData, {"KD\r\n"}},
             Case{S::Normal, 2, A::DumpAllMemory, {"KG\r\n", "KD\r\n"}},
             Case{S::ImminentOverrun, 1, A::StopRecordingAndDump, {"K8\r\n", "KD\r\n"}},
             Case{S::ImminentOverrun, 2, A::DumpNewData, {"KD\r\n"}},
         }) {
        const A action = RingActionOf(c.situation, c.choice);
        EXPECT_EQ(action, c.action) << static_cast<int>(c.situation) << "/" << c.choice;
        EXPECT_EQ(CommandTexts(RingCommandsOf(action)), c.commands)
            << static_cast<int>(c.situation) << "/" << c.choice;
    }
}

} // namespace
} // namespace qv7
