// Archives: the period rules, splitting a history file into elements and back, the
// archive list and element index, deleting, and sorting a history by period.

#include "TempDir.h"

#include "analysis/HistorySort.h"
#include "common/ScriptedPrompt.h"
#include "common/TextStream.h"
#include "storage/ArchiveDeletion.h"
#include "storage/ArchiveList.h"
#include "storage/ArchivePeriods.h"
#include "storage/ArchiveSplit.h"
#include "storage/SampleCodec.h"
#include "storage/Seal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace qv7 {
namespace {

namespace fs = std::filesystem;

// Turns a count of seconds into a stamp through SampleTime, the format the history lines use.
std::string Stamp(std::int64_t t) {
    return FormatTimeStamp(SampleTime(std::chrono::seconds(t)));
}

// Used only on stamps the test knows are valid, so the optional is dereferenced without a check.
std::int64_t At(const char* stamp) {
    return *TimeOfStamp(stamp);
}

// For each store type, checks the end of the element that starts with the first sample and the
// start of the next section. Months and years differ because the element length is fixed from the
// first sample, while the section follows the calendar. For example, from 2024/01/31 10:00:00 the
// element runs 31 days to 2024/03/02 00:00:00, while the section still turns at 2024/02/01.
TEST(ArchivePeriods, BoundariesOfElementsAndSections) {
    struct Case {
        StoreType type;
        const char* first;
        const char* element;
        const char* section;
    };
    const Case cases[] = {
        {StoreType::Hours, "2024/03/05 10:20:30", "2024/03/05 11:00:00", "2024/03/05 11:00:00"},
        {StoreType::Hours, "2024/03/05 23:59:50", "2024/03/06 00:00:00", "2024/03/06 00:00:00"},
        {StoreType::Days, "2024/03/05 23:59:50", "2024/03/06 00:00:00", "2024/03/06 00:00:00"},
        {StoreType::Days, "2024/12/31 00:00:00", "2025/01/01 00:00:00", "2025/01/01 00:00:00"},
        {StoreType::Weeks, "2024/03/05 10:00:00", "2024/03/12 00:00:00", "2024/03/12 00:00:00"},
        // The archive month is the length of the first sample's month, cut to midnight.
        {StoreType::Months, "2024/01/15 10:00:00", "2024/02/15 00:00:00", "2024/02/01 00:00:00"},
        {StoreType::Months, "2024/01/31 10:00:00", "2024/03/02 00:00:00", "2024/02/01 00:00:00"},
        // February has 28 days for archives, also in a leap year.
        {StoreType::Months, "2024/02/10 08:00:00", "2024/03/09 00:00:00", "2024/03/01 00:00:00"},
        {StoreType::Months, "2023/04/10 08:00:00", "2023/05/10 00:00:00", "2023/05/01 00:00:00"},
        {StoreType::Months, "2023/12/20 08:00:00", "2024/01/20 00:00:00", "2024/01/01 00:00:00"},
        // A year is 365 days for archives.
        {StoreType::Years, "2024/01/01 06:00:00", "2024/12/31 00:00:00", "2025/01/01 00:00:00"},
        {StoreType::Years, "2023/07/01 06:00:00", "2024/06/30 00:00:00", "2024/01/01 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(StoreTypeName(c.type)) + " from " + c.first);
        EXPECT_EQ(Stamp(ElementBoundary(c.type, At(c.first))), c.element);
        EXPECT_EQ(Stamp(SectionBoundary(c.type, At(c.first))), c.section);
    }
}

// A stamp must be a real date and time in the slash format; text after the time is allowed, as the
// last check feeds a whole sample line.
TEST(ArchivePeriods, TimeStampsThatDoNotExistAreNoTime) {
    for (const char* text : {"2023/02/29 10:00:00", "2024/13/01 10:00:00", "2024/01/01 24:00:00",
                             "2024-01-01 10:00:00", "2024/01/01"})
        EXPECT_FALSE(TimeOfStamp(text)) << text;
    EXPECT_TRUE(TimeOfStamp("2024/02/29 23:59:59;21.0 \xB0"
                            "C"));
}

// A list line splits on ";" into fixed fields, and the note takes everything after the seventh
// ";", so it may hold ";" itself. The trailing CR is dropped on parsing, and formatting writes CR
// LF back.
TEST(ArchiveListLines, ParsedFormattedAndShownAsTheViewerShowsThem) {
    const auto line = ParseArchiveListLine("KX420;12345678;USER;archive0;2024/05/01 "
                                           "10:00:00;2;3;cold room; spring\r");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->name, "archive0");
    EXPECT_EQ(line->elements, 3);
    EXPECT_EQ(line->note, "cold room; spring");
    // The viewer row drops the three instrument fields and shows the store type by name, 2 being
    // Days.
    EXPECT_EQ(ArchiveViewerRow(*line), "archive0;2024/05/01 10:00:00;Days;3;cold room; spring");
    EXPECT_EQ(FormatArchiveListLine(*line),
              "KX420;12345678;USER;archive0;2024/05/01 10:00:00;2;3;cold room; spring\r\n");
    // Six ";" are too few: the line is not shown.
    EXPECT_FALSE(ParseArchiveListLine("KX420;12345678;USER;archive0;2024/05/01;2;3"));
}

// The number counts listed names of the form "archive" plus a number: winter and archive0 count
// one, giving archive1. If that name is taken, as with archive1 alone, the next free number is
// used.
TEST(ArchiveListLines, DefaultNameCountsTheLinesThatNameAnArchive) {
    // Fills an ArchiveList the way the test needs: every raw line goes into lines, only parsable
    // ones into archives.
    const auto listOf = [](std::vector<std::string> lines) {
        ArchiveList list;
        for (auto& l : lines) {
            if (auto parsed = ParseArchiveListLine(l))
                list.archives.push_back(*parsed);
            list.lines.push_back(l);
        }
        return list;
    };
    EXPECT_EQ(DefaultArchiveName(listOf({})), "archive0");
    EXPECT_EQ(DefaultArchiveName(listOf({"T;1;U;archive0;d;0;1;", "T;1;U;archive1;d;0;1;"})),
              "archive2");
    EXPECT_EQ(DefaultArchiveName(listOf({"T;1;U;winter;d;0;1;", "T;1;U;archive0;d;0;1;"})),
              "archive1");
    // The count names an archive that exists already: the next free number.
    EXPECT_EQ(DefaultArchiveName(listOf({"T;1;U;archive1;d;0;1;"})), "archive2");
}

// A registered instrument's history file in a scratch folder.
class ArchiveFixture : public ::testing::Test {
  protected:
    // The user field keeps its leading blanks, and the list line later shows them unchanged.
    ArchiveFixture() : dir_(test::UniqueTempDir("qv7-archive")) {
        instrument_.identity = {"KX420", "12345678", "   USER", "Cold room"};
        instrument_.historyPath = (dir_ / "12345678_HistoryFile.dlg").string();
        // Ends in "/" because paths under it are joined by plain concatenation, as in
        // archivedSamples.
        instrument_.archiveFolder = (dir_ / "Archive").string() + "/";
        instrument_.configPath = (dir_ / "12345678_ConfigFile.cnf").string();
        fs::create_directories(instrument_.archiveFolder);
    }
    ~ArchiveFixture() override { fs::remove_all(dir_); }

    // A sample line for time t with a value in tenths; for example, 200 gives 200/10 = 20 and
    // 200%10 = 0, so "20.0".
    static std::string Sample(std::int64_t t, int value) {
        return Stamp(t) + ";" + std::to_string(value / 10) + "." + std::to_string(value % 10) +
               " \xB0"
               "C;50.0 %";
    }

    // Writes the history: the downloads, each a list of sample times, with a comment block
    // when comment is set; sealed.
    void writeHistory(const std::vector<std::vector<std::int64_t>>& downloads,
                      bool comment = false) {
        // Written through SealedFileWriter so the history carries a seal, which the tests later
        // check with VerifySeal.
        SealedFileWriter file(instrument_.historyPath);
        ASSERT_TRUE(file.open());
        std::string head = HistoryFileHead(instrument_.identity);
        if (comment)
            head += "///////////////////////COMMENTS////////////////\r\nCH_DESC*a*b*END_CH_DESC"
                    "\r\n2024 was a warm year\r\n///////////////////////////////////////////////"
                    "\r\n\r\n";
        file.write(head);
        // n runs across all downloads, so the values cycle from 20.0 to 24.9 and consecutive
        // samples differ.
        int n = 0;
        for (const auto& times : downloads) {
            // Each download opens with a header line naming the serial and the time of its first
            // sample.
            file.write("#### 12345678 - " + Stamp(times.front()) + " ####\r\n");
            for (auto t : times)
                file.write(Sample(t, 200 + n++ % 50) + "\r\n");
        }
        ASSERT_TRUE(file.commit(true));
    }

    static std::vector<std::string> SampleLinesOf(const std::string& path) {
        std::string text;
        ReadTextFile(path, text);
        std::vector<std::string> lines;
        std::size_t start = 0;
        // Lines are cut at LF, so a CR stays at the end; only the leading stamp is tested.
        for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
            const std::string line = text.substr(start, nl - start);
            // The comment line "2024 was a warm year" begins with a digit too.
            if (TimeOfStamp(line))
                lines.push_back(line);
        }
        return lines;
    }

    std::string dataFolder(const std::string& name) const {
        return ArchiveDataFolder(instrument_.archiveFolder, name);
    }

    // The sample lines of every element the index of the archive lists.
    std::vector<std::string> archivedSamples(const std::string& name) const {
        // Elements are read in index order, so the result compares directly with the history's
        // sample lines before the split.
        std::vector<std::string> all;
        for (const auto& e :
             ReadElementIndex(ElementIndexPath(instrument_.archiveFolder, name)).elements()) {
            const auto lines = SampleLinesOf(dataFolder(name) + e.file);
            all.insert(all.end(), lines.begin(), lines.end());
        }
        return all;
    }

    // Every split must finish the pending operation exactly once, whether it succeeds or is
    // refused.
    SplitResult split(SplitOptions options) {
        CArchivePendingOperation pending;
        auto result = SplitAndArchive(instrument_, options, pending, prompt_);
        EXPECT_EQ(pending.done, 1);
        return result;
    }

    fs::path dir_;
    ArchiveInstrument instrument_;
    ScriptedPrompt prompt_;
};

// By download date, each download becomes one element and nothing goes back. The three downloads
// give three elements, the second starting at t+3600, which is 09:00:00, and the history keeps no
// samples.
TEST_F(ArchiveFixture, ByDownloadEveryDumpIsAnElementAndTheHistoryStartsAgain) {
    const std::int64_t t = At("2024/05/01 08:00:00");
    writeHistory({{t, t + 60, t + 120}, {t + 3600, t + 3660}, {t + 7200}}, true);
    const auto before = SampleLinesOf(instrument_.historyPath);

    // Fields in order: store type, name, add to existing, close mode, date-time and note; the last
    // two reappear in the list line as "d" and "n".
    const auto result = split({StoreType::DownloadDate, "spring", false, false, "d", "n"});
    ASSERT_TRUE(result.done) << ::testing::PrintToString(prompt_.texts());
    EXPECT_EQ(result.elementsKept, 3);
    EXPECT_EQ(prompt_.texts().back(), kArchivingSuccessful);

    const auto index = ReadElementIndex(ElementIndexPath(instrument_.archiveFolder, "spring"));
    ASSERT_EQ(index.entries.size(), 3u);
    EXPECT_EQ(index.entries[1].file, "spring_2.arc");
    EXPECT_EQ(index.entries[1].firstTime, "2024/05/01 09:00:00");
    EXPECT_EQ(archivedSamples("spring"), before);
    EXPECT_TRUE(SampleLinesOf(instrument_.historyPath).empty());

    const auto list = ReadArchiveList(instrument_.archiveFolder);
    ASSERT_EQ(list.archives.size(), 1u);
    // The list line carries the store type as a number, 0 for download date, followed by the
    // element count of 3.
    EXPECT_EQ(list.lines[0], "KX420;12345678;   USER;spring;d;0;3;n");

    // Every element and the new history carry the header and the comment block, sealed.
    const std::string element = dataFolder("spring") + "spring_1.arc";
    std::string text;
    ASSERT_TRUE(ReadTextFile(element, text));
    // The report banner must start on the line right after the element's first line.
    EXPECT_EQ(text.find("********** ARCHIVE REPORT **********\r\n\r\nReport0\r\n"),
              text.find('\n') + 1);
    EXPECT_NE(text.find("2024 was a warm year"), std::string::npos);
    EXPECT_TRUE(VerifySeal(element).valid());
    EXPECT_TRUE(VerifySeal(instrument_.historyPath).valid());
    ASSERT_TRUE(ReadTextFile(instrument_.historyPath, text));
    EXPECT_NE(text.find("2024 was a warm year"), std::string::npos);
}

// By day, elements end at midnight, and the samples of the last period go back to the history.
// t+10 lands exactly on May 2 00:00:00 and opens the second element. later is May 4 00:09:50, so
// May 3 has no samples and gets no element, and the three May 4 samples go back.
TEST_F(ArchiveFixture, ByDayThePeriodInProgressGoesBackAndNoSampleIsLostOrDoubled) {
    const std::int64_t t = At("2024/05/01 23:59:50");
    // Across midnight, then a gap of two days, then two downloads on the last day.
    const std::int64_t later = t + 2 * 86400 + 600;
    writeHistory({{t, t + 10, t + 20}, {later, later + 60}, {later + 120}});
    const auto before = SampleLinesOf(instrument_.historyPath);

    const auto result = split({StoreType::Days, "may", false, false, "d", ""});
    ASSERT_TRUE(result.done) << ::testing::PrintToString(prompt_.texts());
    EXPECT_EQ(result.elementsKept, 2);
    EXPECT_EQ(result.samplesBack, 3);

    const auto index = ReadElementIndex(ElementIndexPath(instrument_.archiveFolder, "may"));
    ASSERT_EQ(index.entries.size(), 2u);
    EXPECT_EQ(index.entries[0].firstTime, "2024/05/01 23:59:50");
    EXPECT_EQ(index.entries[1].firstTime, "2024/05/02 00:00:00");
    EXPECT_FALSE(fs::exists(dataFolder("may") + "may_3.arc")) << "the last element went back";

    auto after = archivedSamples("may");
    const auto back = SampleLinesOf(instrument_.historyPath);
    after.insert(after.end(), back.begin(), back.end());
    EXPECT_EQ(after, before);
    EXPECT_TRUE(VerifySeal(instrument_.historyPath).valid());
    // The history that remains still holds data and can be listed by download.
    EXPECT_NE(ListSectionsBy(instrument_.historyPath, StoreType::DownloadDate).status,
              ListStatus::NoData);
}

// Adding to an archive numbers new elements after the old ones, so the single new download becomes
// all_3.arc. The list keeps one line with count 3, and the date and note from the first split
// stay.
TEST_F(ArchiveFixture, AddingToAnArchiveNumbersAfterItsElementsAndKeepsThem) {
    const std::int64_t t = At("2024/05/01 10:00:00");
    writeHistory({{t}, {t + 60}});
    ASSERT_TRUE(split({StoreType::DownloadDate, "all", false, false, "d1", "first"}).done);
    const auto first = archivedSamples("all");
    writeHistory({{t + 3600}});
    ASSERT_TRUE(split({StoreType::DownloadDate, "all", true, false, "d2", ""}).done);

    const auto index = ReadElementIndex(ElementIndexPath(instrument_.archiveFolder, "all"));
    ASSERT_EQ(index.entries.size(), 3u);
    EXPECT_EQ(index.entries[2].file, "all_3.arc");
    const auto all = archivedSamples("all");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), all.begin()));
    const auto list = ReadArchiveList(instrument_.archiveFolder);
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_EQ(list.lines[0], "KX420;12345678;   USER;all;d1;0;3;first");
}

// Each refused name shows exactly one message and changes nothing. The cases are path parts, a ";"
// in a ";"-separated list line, a name already taken when creating, and a missing archive when
// adding.
TEST_F(ArchiveFixture, RefusedNamesLeaveEverythingAsItWas) {
    const std::int64_t t = At("2024/05/01 10:00:00");
    writeHistory({{t, t + 60}});
    ASSERT_TRUE(split({StoreType::DownloadDate, "kept", false, false, "d", ""}).done);
    writeHistory({{t + 3600}});
    const auto before = SampleLinesOf(instrument_.historyPath);
    struct Case {
        const char* name;
        bool add;
    };
    for (const Case& c : {Case{"../escape", false}, Case{"..", false}, Case{"a;b", false},
                          Case{"kept", false}, Case{"missing", true}}) {
        SCOPED_TRACE(c.name);
        prompt_.shown.clear();
        EXPECT_FALSE(split({StoreType::Days, c.name, c.add, false, "d", ""}).done);
        EXPECT_EQ(prompt_.shown.size(), 1u);
    }
    EXPECT_EQ(SampleLinesOf(instrument_.historyPath), before);
    // "../escape" under the archive folder would point at dir_/escape, which must not have been
    // created.
    EXPECT_FALSE(fs::exists(dir_ / "escape"));
    EXPECT_EQ(ReadArchiveList(instrument_.archiveFolder).archives.size(), 1u);
}

// Close mode archives the period in progress too, so both days become elements and nothing goes
// back. The configuration file is left at zero bytes.
TEST_F(ArchiveFixture, CloseModeArchivesEverythingAndEmptiesTheConfiguration) {
    const std::int64_t t = At("2024/05/01 10:00:00");
    writeHistory({{t, t + 86400}});
    std::ofstream(instrument_.configPath) << "SAMPLE_TIME = 3 \nCHANNEL_STORED = 6 \n";
    const auto result = split({StoreType::Days, "closed", false, true, "d", ""});
    ASSERT_TRUE(result.done);
    EXPECT_EQ(result.elementsKept, 2);
    EXPECT_TRUE(SampleLinesOf(instrument_.historyPath).empty());
    EXPECT_EQ(fs::file_size(instrument_.configPath), 0u);
}

// A declined confirmation deletes nothing. After a yes, the folder and its list entry go and the
// list stays readable though empty, and a second delete of the same name fails.
TEST_F(ArchiveFixture, DeletingTheOnlyArchiveLeavesAnEmptyList) {
    const std::int64_t t = At("2024/05/01 10:00:00");
    writeHistory({{t}});
    ASSERT_TRUE(split({StoreType::DownloadDate, "only", false, false, "d", ""}).done);

    prompt_.answers = {false};
    EXPECT_EQ(DeleteArchive(instrument_.archiveFolder, "only", prompt_),
              ArchiveDeletion::NotConfirmed);
    EXPECT_TRUE(fs::exists(dataFolder("only")));

    prompt_.answers = {true};
    EXPECT_EQ(DeleteArchive(instrument_.archiveFolder, "only", prompt_), ArchiveDeletion::Deleted);
    // The confirmation text names the archive being deleted.
    EXPECT_NE(prompt_.shown.back().text.find("Confirm Deleting archive only"), std::string::npos);
    EXPECT_FALSE(fs::exists(dataFolder("only")));
    const auto list = ReadArchiveList(instrument_.archiveFolder);
    EXPECT_TRUE(list.readable);
    EXPECT_TRUE(list.archives.empty());
    EXPECT_EQ(DeleteArchive(instrument_.archiveFolder, "only", prompt_), ArchiveDeletion::Failed);
}

// A new section starts at the first sample past a boundary, and a period without samples adds no
// section. By months, Jan 31 10:00 and 11:00 share section 1, Feb 1 00:00:30 opens section 2, and
// Mar 1 00:00:00 opens section 3; by hours, 11:00 opens its own section.
TEST_F(ArchiveFixture, SortingByPeriodOpensASectionAtTheFirstSampleOfTheNextPeriod) {
    const std::int64_t jan31 = At("2024/01/31 10:00:00");
    writeHistory({{jan31, jan31 + 3600}, {At("2024/02/01 00:00:30"), At("2024/03/01 00:00:00")}});
    struct Case {
        StoreType type;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {StoreType::Months,
         {"Section 1 ", "2024/01/31 10:00:00", "Section 2 ", "2024/02/01 00:00:30", "Section 3 ",
          "2024/03/01 00:00:00"}},
        {StoreType::Hours,
         {"Section 1 ", "2024/01/31 10:00:00", "Section 2 ", "2024/01/31 11:00:00", "Section 3 ",
          "2024/02/01 00:00:30", "Section 4 ", "2024/03/01 00:00:00"}},
        {StoreType::Years, {"Section 1 ", "2024/01/31 10:00:00"}},
        {StoreType::DownloadDate,
         {"Download 1 ", "2024/01/31 10:00:00", "Download 2 ", "2024/02/01 00:00:30"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(StoreTypeName(c.type));
        const auto listing = ListSectionsBy(instrument_.historyPath, c.type);
        EXPECT_EQ(SectionListRows(listing), c.rows);
        EXPECT_EQ(listing.sampleCount, 4);
    }
}

} // namespace
} // namespace qv7
