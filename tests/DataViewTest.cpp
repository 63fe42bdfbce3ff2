// The table view's logic: which report a click picks, the channel list, the cell texts,
// "Calc Avg", the clipboard text, comments as stored and "Save as...".

#include "analysis/CellText.h"
#include "analysis/ChannelListRows.h"
#include "analysis/ClipboardText.h"
#include "analysis/CommentText.h"
#include "analysis/ReportSelection.h"
#include "analysis/SaveAs.h"
#include "analysis/SelectionAverage.h"
#include "common/ScriptedPrompt.h"
#include "storage/CommentBlock.h"
#include "storage/Seal.h"
#include "tests/DataItemFixtures.h"
#include "tests/DocumentFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace qv7 {
namespace {

using test::Row;

// Binary read so the \r\n line ends survive the comparison.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// With 3 as the last argument, the Data rows 0 to 3 give entry 1, row 4 gives 2 and row 11 gives
// 3. Row 12 and row -1 give 0, which names no entry. History rows 1, 2 and 5 give entries 1, 2 and
// 3, and row 6 gives 0.
TEST(ReportSelection, ListRowGivesItsEntry) {
    struct Case {
        int row;
        FileKind kind;
        int entry;
    } const cases[] = {
        {0, FileKind::Data, 1},    {3, FileKind::Data, 1},    {4, FileKind::Data, 2},
        {11, FileKind::Data, 3},   {12, FileKind::Data, 0},   {-1, FileKind::Data, 0},
        {1, FileKind::History, 1}, {2, FileKind::History, 2}, {5, FileKind::History, 3},
        {6, FileKind::History, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntryOfReportListRow(c.row, c.kind, 3), c.entry) << c.row;
}

// Row 6 of a Data list with entry 1 current yields entry 2, which starts at row 4, clears the
// filter and loads. A click within the current entry only moves the first row. The click is
// ignored when both trailing flags are set, or when the row, like 40, names no entry.
TEST(ReportSelection, ClickLoadsOnlyAnotherEntryAndIsIgnoredOnAFilteredGraph) {
    const ReportClick other = ClickReportListRow(6, FileKind::Data, 3, 1, false, true);
    EXPECT_FALSE(other.ignored);
    EXPECT_EQ(other.entry, 2);
    EXPECT_EQ(other.firstRow, 4);
    EXPECT_TRUE(other.clearFilter);
    EXPECT_TRUE(other.load);

    const ReportClick same = ClickReportListRow(3, FileKind::History, 3, 2, true, false);
    EXPECT_EQ(same.entry, 2);
    EXPECT_EQ(same.firstRow, 2);
    EXPECT_FALSE(same.load);

    EXPECT_TRUE(ClickReportListRow(6, FileKind::Data, 3, 1, true, true).ignored);
    EXPECT_TRUE(ClickReportListRow(40, FileKind::Data, 3, 1, false, false).ignored);
}

// Star marks are dropped from the values, and -9999999, 9999999 and an empty text become "_err".
// The unit text does not appear in the row.
TEST(ChannelList, TwoChannelReportWithStarsAndMissingStatistics) {
    ReportSummary summary;
    summary.samplingInterval = "05 min";
    summary.parameter = "param";
    summary.channels = {{"*25.0 \xB0"
                         "C",
                         "20.1 \xB0"
                         "C*",
                         "22.40 \xB0"
                         "C",
                         "\xB0"
                         "C",
                         "desc probe1"},
                        {"-9999999", "9999999", "", "%", "desc probe2"}};
    COverrunSummary overruns;
    overruns.lines = {"2024/03/01 10:05:00 ; days:0,  hours:00,  min:20,  sec:00"};
    overruns.count = 1;

    const auto table =
        ChannelListRows({"Temperature", "Relative Humidity"}, summary, false, overruns);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0], (ChannelListRow{"1", "Temperature", "05 min",
                                        "25.0 \xB0"
                                        "C",
                                        "20.1 \xB0"
                                        "C",
                                        "22.40 \xB0"
                                        "C",
                                        "desc probe1", "param"}));
    EXPECT_EQ(table[1], (ChannelListRow{"2", "Relative Humidity", "05 min", "_err", "_err", "_err",
                                        "desc probe2", "param"}));

    // The graph adds the overrun row after the channels, and only with events.
    const auto graph =
        ChannelListRows({"Temperature", "Relative Humidity"}, summary, true, overruns);
    ASSERT_EQ(graph.size(), 3u);
    EXPECT_TRUE(IsOverrunEventRow(graph[2]));
    EXPECT_EQ(graph[2][1], "OVERRUN EVENT");
    // An empty overrun summary adds no event row even for the graph.
    EXPECT_EQ(ChannelListRows({"A", "B"}, summary, true, COverrunSummary{}).size(), 2u);
}

// A channel name beyond the summary's channels gets "_err" in the three value columns, while "----
// --" is passed through as the channel's own text.
TEST(ChannelList, ThreeChannelsWithAChannelTheSummaryLacks) {
    ReportSummary summary;
    summary.channels = {{"1.0 \xB0"
                         "C",
                         "0.5 \xB0"
                         "C",
                         "0.75 \xB0"
                         "C",
                         "\xB0"
                         "C",
                         "desc probe1"},
                        {"---- --", "---- --", "---- --", "%", "desc probe2"}};
    const auto rows = ChannelListRows({"Int", "RH", "Ext"}, summary, false, COverrunSummary{});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "1");
    EXPECT_EQ(rows[1][3], "---- --"); // a channel without values keeps its own text
    EXPECT_EQ(rows[2][0], "3");
    EXPECT_EQ(rows[2][3], "_err");
    EXPECT_EQ(rows[2][4], "_err");
    EXPECT_EQ(rows[2][5], "_err");
}

// Clicking the selected channel deselects it (-1), and clicking another channel selects it. A
// click on the index equal to the channel count, the overrun row, keeps the current selection.
TEST(ChannelList, SecondClickDeselectsAndTheOverrunRowSelectsNothing) {
    EXPECT_EQ(ChannelAfterClick(-1, 1, 2), 1);
    EXPECT_EQ(ChannelAfterClick(1, 1, 2), -1);
    EXPECT_EQ(ChannelAfterClick(1, 0, 2), 0);
    EXPECT_EQ(ChannelAfterClick(1, 2, 2), 1); // the overrun row
}

// "_err", "_ofl", "_und" and "---- --" all show as "---  --". Column 5 lies past the third
// channel, and an empty reading shows as "".
TEST(CellText, CodedTextsAreShownAlike) {
    const CDataItem row = Row("2024/03/01", "10:00:00",
                              "_err \xB0"
                              "C",
                              "45.0 %", "---- --");
    EXPECT_EQ(CellText(row, 0), "2024/03/01");
    EXPECT_EQ(CellText(row, 1), "10:00:00");
    EXPECT_EQ(CellText(row, 2), "---  --");
    EXPECT_EQ(CellText(row, 3), "45.0 %");
    EXPECT_EQ(CellText(row, 4), "---  --");
    EXPECT_EQ(CellText(row, 5), "");
    for (const char* coded : {"_ofl %", "_und \xB0"
                                        "C"})
        EXPECT_EQ(CellText(Row("d", "t", coded, ""), 2), "---  --") << coded;
    EXPECT_EQ(CellText(Row("d", "t", "", ""), 2), "");
}

TEST(CellText, FilterRowsReplaceTheSamplesAndOverrunRowsAreMarked) {
    const std::vector<CDataItem> samples{Row("2024/03/01", "10:00:00",
                                             "1.0 \xB0"
                                             "C",
                                             "2.0 %"),
                                         Row("2024/03/01", "10:30:00",
                                             "3.0 \xB0"
                                             "C",
                                             "4.0 %")};
    // Only the first row is filled, and the count 1 passed to applyFilter limits the table to it.
    std::vector<CDataItem> filtered(1000);
    filtered[0] = Row("----------", "----------", "----------", "----------");
    DataTableRows table(samples);
    EXPECT_EQ(table.rowCount(), 2u);
    EXPECT_EQ(table.cellText(1, 1), "10:30:00");
    // row() returns nullptr past the last row, and cellText() on a missing row returns "".
    EXPECT_EQ(table.row(2), nullptr);
    table.applyFilter(filtered, 1);
    EXPECT_EQ(table.rowCount(), 1u);
    EXPECT_EQ(table.cellText(0, 2), "----------");
    EXPECT_EQ(table.cellText(1, 0), "");
    table.clearFilter();
    EXPECT_EQ(table.rowCount(), 2u);

    // The mark appears only when the flag is on and the row's date and time begin an event line;
    // 10:00:00 matches and 10:30:00 does not.
    COverrunSummary events;
    events.lines = {"2024/03/01 10:00:00 ; days:0,  hours:00,  min:30,  sec:00"};
    EXPECT_TRUE(RowHasOverrunMark(samples[0], true, events));
    EXPECT_FALSE(RowHasOverrunMark(samples[1], true, events));
    EXPECT_FALSE(RowHasOverrunMark(samples[0], false, events));
}

// Layout 0 heads temperature and humidity, layout 4 two temperatures and layout 3 three channels,
// with the trailing space kept in "Int. Temperature ". An unknown layout such as 7 gives only Date
// and Hour.
TEST(CellText, HeadersFollowTheLayout) {
    EXPECT_EQ(DataTableHeaders(0),
              (std::vector<std::string>{"Date", "Hour", "Temperature", "Relative Humidity"}));
    EXPECT_EQ(DataTableHeaders(4),
              (std::vector<std::string>{"Date", "Hour", "Int. Temperature", "Ext. Temperature"}));
    EXPECT_EQ(DataTableHeaders(3),
              (std::vector<std::string>{"Date", "Hour", "Int. Temperature ", "Relative Humidity",
                                        "Ext. Temperature"}));
    EXPECT_EQ(DataTableHeaders(7), (std::vector<std::string>{"Date", "Hour"}));
    // Described channels are headed by their descriptions; extra ones have no column.
    EXPECT_EQ(DataTableHeaders(0, {"Fridge", "", "Door"}),
              (std::vector<std::string>{"Date", "Hour", "Fridge", "Relative Humidity"}));
}

// Rows {2, 0, 1} give temperatures 12.0 and 10.0 with "_ofl" skipped, so 22/2 = 11.000 on 2.
// Humidity has only coded cells, so "---" on 0. Rows {3, 0, 2} give (-0.5 + 10 + 12)/3 = 7.167,
// and humidity gives 40.000 from a single reading.
TEST(SelectionAverage, CodedCellsAreSkippedAndRowsTakenInOrder) {
    const std::vector<CDataItem> samples{
        Row("2024/03/01", "10:00:00",
            "10.0 \xB0"
            "C",
            "_err %"),
        Row("2024/03/01", "10:05:00",
            "_ofl \xB0"
            "C",
            "---- --"),
        Row("2024/03/01", "10:10:00",
            "12.0 \xB0"
            "C",
            "_und %"),
        Row("2024/03/01", "10:15:00",
            "-0.5 \xB0"
            "C",
            "40.0 %"),
    };
    const DataTableRows table(samples);
    EXPECT_EQ(SelectionAverageText(table, {2, 0, 1}, {"Temperature", "Relative Humidity"}),
              "CH0 : Temperature\r\nAvg : 11.000 on 2 records\r\n\r\n"
              "CH1 : Relative Humidity\r\nAvg : --- on 0 records\r\n\r\n");
    const auto averages = SelectionAverages(table, {3, 0, 2}, 2);
    EXPECT_EQ(averages[0].average, "7.167");
    EXPECT_EQ(averages[0].count, 3);
    EXPECT_EQ(averages[1].average, "40.000");
    EXPECT_EQ(SelectionAverageText(table, {}, {"Temperature"}), "");
}

// Cells are padded to twelve bytes, so "23.4 \xB0C" (7 bytes) gets five spaces. Longer cells are
// not cut, every cell is followed by a tab, and rows end in \r\n.
TEST(ClipboardText, CellsPaddedToTwelveWithTabsAndCrLfRows) {
    const std::vector<CDataItem> samples{
        Row("2024/03/01", "10:00:00",
            "23.4 \xB0"
            "C",
            "_err %"),
        Row("2024/03/01", "10:05:00", "longer than twelve", "45.0 %",
            "1.0 \xB0"
            "C"),
    };
    EXPECT_EQ(ClipboardText(DataTableRows(samples)),
              "2024/03/01  \t10:00:00    \t23.4 \xB0"
              "C     \t---  --     \t            \t\r\n"
              "2024/03/01  \t10:05:00    \tlonger than twelve\t45.0 %      \t1.0 \xB0"
              "C      \t\r\n");
}

// A break is inserted every 100 characters counted from the last break, and a line of exactly 100
// gets no trailing break. Lone "\n" becomes "\r\n", and display trims the leading blanks and line
// breaks.
TEST(CommentText, LongLinesAreBrokenEveryHundredCharacters) {
    const std::string a(100, 'a'), b(100, 'b'), c(50, 'c');
    struct Case {
        std::string edited;
        std::string stored;
    } const cases[] = {
        {a + b + c, a + "\r\n" + b + "\r\n" + c},
        {a + b, a + "\r\n" + b},
        {a, a},
        {"short\nsecond", "short\r\nsecond"},
        {"first\r\n" + a + c, "first\r\n" + a + "\r\n" + c},
        {"", ""},
    };
    for (const auto& k : cases)
        EXPECT_EQ(CommentForStorage(k.edited), k.stored) << k.edited.size();
    EXPECT_EQ(CommentForDisplay("  \r\n  note"), "note");
}

class CommentStorage : public test::ScratchFolder {};

TEST_F(CommentStorage, ALongCommentIsStoredAsThreeLinesAndTheFileStillVerifies) {
    std::string file = test::TwoReportDataFile();
    // The fixture ends with kSeal, and cutting it off leaves an unsealed file for SealFile to
    // seal.
    file.resize(file.size() - std::string(test::kSeal).size());
    const std::string path = write("data.dlg", file);
    ASSERT_TRUE(SealFile(path));
    ASSERT_TRUE(VerifySeal(path).valid());

    // 250 characters give three stored lines of 100, 100 and 50 after CommentForStorage.
    const std::string edited = std::string(100, 'x') + std::string(100, 'y') + std::string(50, 'z');
    ScriptedPrompt prompt;
    const ComplianceState state{true, true};
    const auto result = WriteComments(path, FormatChannelDescriptions({"Fridge", "Door"}),
                                      CommentForStorage(edited), state, prompt);
    EXPECT_TRUE(result.written);
    EXPECT_TRUE(result.resealed);
    EXPECT_TRUE(VerifySeal(path).valid());
    EXPECT_TRUE(prompt.shown.empty());

    const FileComments read = ReadComments(path, prompt);
    EXPECT_EQ(read.comment, std::string(100, 'x') + "\r\n" + std::string(100, 'y') + "\r\n" +
                                std::string(50, 'z'));
    EXPECT_EQ(ParseChannelDescriptions(read.channelDescriptions),
              (std::vector<std::string>{"Fridge", "Door"}));
}

class SaveAsCopy : public test::ScratchFolder {};

// DefaultSaveAsName removes the spaces and appends "_1". The extensions .dlg and .txt are accepted
// in any case, as is the bare name "dlg", while .csv and .dl are refused.
TEST_F(SaveAsCopy, ExtensionIsCheckedAndTheCopyIsExact) {
    EXPECT_EQ(DefaultSaveAsName("KX420 -2 "), "KX420-2_1");
    struct Case {
        const char* name;
        bool accepted;
    } const cases[] = {{"a.dlg", true},  {"a.txt", true}, {"A.DLG", true},
                       {"a.csv", false}, {"dlg", true},   {"a.dl", false}};
    for (const auto& c : cases)
        EXPECT_EQ(HasDataFileExtension(c.name), c.accepted) << c.name;

    const std::string source = write("source.dlg", test::TwoReportDataFile());
    const std::string target = write("target.dlg", "old bytes");
    ScriptedPrompt prompt;
    // A bad extension shows its error and creates no file.
    EXPECT_EQ(SaveDataFileAs(source, (dir_ / "copy.csv").string(), prompt),
              SaveAsStatus::BadExtension);
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{"ERROR: Bad File Extension"});
    EXPECT_FALSE(std::filesystem::exists(dir_ / "copy.csv"));

    prompt.shown.clear();
    EXPECT_EQ(SaveDataFileAs(source, target, prompt), SaveAsStatus::Saved);
    EXPECT_EQ(ReadBytes(target), test::TwoReportDataFile());
    EXPECT_TRUE(prompt.shown.empty());

    // A missing source shows "Error : File not saved." and leaves the existing target's bytes
    // unchanged, and a target in a missing folder is also NotSaved.
    EXPECT_EQ(SaveDataFileAs((dir_ / "gone.dlg").string(), target, prompt), SaveAsStatus::NotSaved);
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{"Error : File not saved."});
    EXPECT_EQ(ReadBytes(target), test::TwoReportDataFile());
    EXPECT_EQ(SaveDataFileAs(source, (dir_ / "no" / "such.dlg").string(), prompt),
              SaveAsStatus::NotSaved);
}

} // namespace
} // namespace qv7
