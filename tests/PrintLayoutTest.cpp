// The printed table's arithmetic and texts, and the printed graph's size in the settings
// file.

#include "DocumentFixtures.h"

#include "analysis/PrintGraphSettings.h"
#include "analysis/PrintLayout.h"

#include <gtest/gtest.h>

namespace qv7 {
namespace {

// Every case fits rows / perPage + 1 in integer division: 45 rows give 2 + 1 = 3 pages, 40 give 2
// + 1 = 3, 39 give 1 + 1 = 2, and 0 rows still give one page.
TEST(PrintLayout, PageCountEndsWithAnEmptyPageOnAnExactMultiple) {
    const struct {
        int rows;
        int perPage;
        int pages;
    } cases[] = {{45, 20, 3}, {40, 20, 3}, {39, 20, 2}, {0, 20, 1}, {1, 20, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(PageCount(c.rows, c.perPage), c.pages) << c.rows << " rows";
}

TEST(PrintLayout, RowsPerPageLeaveRoomForTitleHeadingsAndFooter) {
    // 1000 - 30 - (4*50+20) - (40+4+10) - 10 = 686, over 36 per row.
    EXPECT_EQ(RowsPerPage(1000, {50, 30, 40}), 19);
    // Here the room left is negative, yet the result is held at one row.
    EXPECT_EQ(RowsPerPage(100, {50, 30, 40}), 1) << "a tiny page still advances";
}

TEST(PrintLayout, ColumnsFollowTheirLongestTextAndOneTooWideIsLeftOut) {
    // Each width is 10 per character plus one character more, so 10 × 11 = 110 and 10 × 9 = 90,
    // while an empty text gives 0.
    EXPECT_EQ(ColumnWidths(10, {10, 8, 0}), (std::vector<int>{110, 90, 0}));
    // From the margin of 300 on a page of 2000 - 300: the 2000-wide column passes the edge.
    EXPECT_EQ(PrintedColumns({500, 2000, 600}, 1700), (std::vector<bool>{true, false, true}));
}

TEST(PrintLayout, FooterSaysComplianceOnlyWhenSealed) {
    // The footer uses the third text as UserID and the second as SN, and the last flag chooses
    // between compliant and NOT COMPLIANT.
    TitleInstrument instrument{"KX420-2", "00123456", "ROOM 12", "Lab 3", true};
    // With the second argument false, the footer holds only the page number.
    EXPECT_EQ(PrintFooterText(2, false, instrument), "Page : 2");
    EXPECT_EQ(PrintFooterText(2, true, instrument),
              "Page : 2          *** Quorvana7@ DataFile compliant to EN12830 UserID: ROOM 12 "
              "SN: 00123456 ***");
    instrument.compliant = false;
    EXPECT_EQ(PrintFooterText(1, true, instrument),
              "Page : 1          *** Quorvana7@ DataFile NOT COMPLIANT to EN12830 UserID: ROOM 12 "
              "SN: 00123456 ***");
    // std::tm counts years from 1900 and months from 0, so 124 and 2 print as 2024/03.
    std::tm t{};
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    EXPECT_EQ(PrintTimeText(t), "2024/03/05  07:08:09");
}

TEST(PrintLayout, DefaultTitles) {
    // The number 2 becomes Report2 in the title.
    PrintTitleInput in{"KX420-2", "00123456", 2, "2024/03/01 10:00:00", "2024/03/01 10:10:00"};
    EXPECT_EQ(DefaultPrintTitle(in),
              "KX420-2 SN: 00123456 - Report2    (2024/03/01 10:00:00 -  2024/03/01 10:10:00)");
    // A filtered table shows (Filtered) in place of the date range.
    in.filtered = true;
    EXPECT_EQ(DefaultPrintTitle(in), "KX420-2 SN: 00123456 - Report2    (Filtered)");
    // Ring data says Download and shows the range again, even with filtered still set.
    in.ringData = true;
    EXPECT_EQ(DefaultPrintTitle(in),
              "KX420-2 SN: 00123456 - Download2    (2024/03/01 10:00:00 -  2024/03/01 10:10:00)");
    // A 300-character model makes the title cut to exactly kPrintTitleMaxLength.
    in.model = std::string(300, 'M');
    EXPECT_EQ(DefaultPrintTitle(in).size(), kPrintTitleMaxLength);
}

class PrintGraphSettingsTest : public test::ScratchFolder {};

TEST_F(PrintGraphSettingsTest, ReadsWhatItWritesAndFallsBackToAuto) {
    const std::string path = (dir_ / "Quorvana7.ini").string();
    // With no file yet, nothing is opened and the size is automatic.
    EXPECT_FALSE(ReadPrintGraphSize(path).opened);
    EXPECT_FALSE(ReadPrintGraphSize(path).size.custom);

    // The write produces the whole file: the HANDBOOK line first, then the type and both sizes,
    // each line ending in CRLF.
    ASSERT_TRUE(WritePrintGraphSize(path, {true, "1500", "1000"}));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, "HANDBOOK = Help_Quorvana7\\HomeQV7.htm\r\nPRINT_GRAPH_TYPE=CUSTOM\r\n"
                     "LENGHT=1500\r\nWIDTH=1000\r\n");
    const auto read = ReadPrintGraphSize(path);
    EXPECT_TRUE(read.opened);
    EXPECT_TRUE(read.size.custom);
    EXPECT_EQ(PrintGraphLength(read.size), 1500);
    EXPECT_EQ(PrintGraphWidth(read.size), 1000);

    // Writing a default size stores the automatic type, and reading it back gives length 2970 and
    // width 2100.
    ASSERT_TRUE(WritePrintGraphSize(path, {}));
    const auto automatic = ReadPrintGraphSize(path);
    EXPECT_FALSE(automatic.size.custom);
    EXPECT_EQ(automatic.size.length, "2970");
    EXPECT_EQ(automatic.size.width, "2100");
    // A length that is not a number reads as 0.
    EXPECT_EQ(PrintGraphLength({true, "abc", "0"}), 0);
}

} // namespace
} // namespace qv7
