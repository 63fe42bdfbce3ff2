/*
 * Tests opening logger files into a DataDocument and reading what it shows. A report data file
 * lists four rows per report and loads one report at a time, with start, stop, sampling interval
 * and per-channel maximum, minimum and average. A history file lists its downloads, which are
 * split by "####" separator lines, and loads the first download while opening. An archive element
 * loads its single report. Also tested: finding gaps between samples (overruns), lines longer than
 * any fixed buffer, and truncated or foreign bytes. Files are written with the ScratchFolder's
 * write(), and messages are checked through ScriptedPrompt::texts().
 */
#include "analysis/DataDocument.h"

#include "analysis/DocumentTexts.h"
#include "analysis/OverrunScan.h"
#include "common/ScriptedPrompt.h"
#include "tests/DocumentFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace qv7 {
namespace {

using test::kHeaderKX420;
using test::kHistoryPreamble;
using test::kSeal;
using test::TwoReportDataFile;
using Rows = std::vector<std::string>;

class DataDocumentTest : public test::ScratchFolder {};

TEST_F(DataDocumentTest, ListsEachReportAsFourRows) {
    // Each report gives its name, first date, last date and sample count. Report 2 runs past
    // midnight, so its two dates differ.
    const ReportListing listing = ListReports(write("two.dlg", TwoReportDataFile()));
    ASSERT_EQ(listing.status, ListStatus::Ok);
    EXPECT_EQ(ReportListRows(listing),
              (Rows{"Report 1", "2024/03/01", "2024/03/01", "Num Sample: 3", "Report 2",
                    "2024/03/02", "2024/03/03", "Num Sample: 2"}));
    // One coded reading in report 1 counts as one error line.
    EXPECT_EQ(listing.errorLineCount, 1);
    // The stored seal is the first 4 + 40 + 24 = 68 bytes of the fixture's seal.
    EXPECT_EQ(listing.storedSeal, std::string(kSeal, 4 + 40 + 24));
}

TEST_F(DataDocumentTest, LoadsEachReportWithItsRowsAndStatistics) {
    struct Channel {
        const char* max;
        const char* min;
        const char* avg;
    };
    struct Case {
        int entry;
        int rows;
        const char* start;
        const char* stop;
        const char* interval;
        Channel t;
        Channel rh;
        bool errorWarning;
    };
    // Averages carry two decimals. Report 1's humidity is 45.0 and 47.5 averaged to 46.25, with
    // the coded row left out. Report 2's temperature is -1.5 and -2.0, averaging -1.75. Its
    // interval is 30 s, across midnight.
    const Case cases[] = {
        {1,
         3,
         "2024/03/01 10:00:00",
         "2024/03/01 10:10:00",
         "05 min",
         {"20.3 \xB0"
          "C",
          "20.1 \xB0"
          "C",
          "20.23 \xB0"
          "C"},
         {"47.5 %", "45.0 %", "46.25 %"},
         true},
        // A channel coded in every row has no statistic and gives no warning.
        {2,
         2,
         "2024/03/02 23:59:30",
         "2024/03/03 00:00:00",
         "30 sec",
         {"-1.5 \xB0"
          "C",
          "-2.0 \xB0"
          "C",
          "-1.75 \xB0"
          "C"},
         {"---- --", "---- --", "---- --"},
         false},
    };
    ScriptedPrompt prompt;
    DataDocument doc;
    ASSERT_EQ(OpenDataFile(doc, write("two.dlg", TwoReportDataFile()), prompt), DocumentStatus::Ok);
    EXPECT_EQ(doc.kind, FileKind::Data);
    EXPECT_EQ(doc.modelName, "KX420-2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Cleared before each entry, so each report's warnings are checked on their own.
        prompt.shown.clear();
        ASSERT_EQ(LoadEntry(doc, c.entry, prompt), DocumentStatus::Ok);
        EXPECT_EQ(doc.currentEntry, c.entry);
        ASSERT_EQ(doc.rows.size(), static_cast<std::size_t>(c.rows));
        const ReportSummary& s = doc.summary;
        EXPECT_EQ(s.sampleCount, c.rows);
        EXPECT_EQ(s.start, c.start);
        EXPECT_EQ(s.stop, c.stop);
        EXPECT_EQ(s.samplingInterval, c.interval);
        ASSERT_EQ(s.channels.size(), 2u);
        const Channel* expected[] = {&c.t, &c.rh};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(s.channels[i].maximum, expected[i]->max) << i;
            EXPECT_EQ(s.channels[i].minimum, expected[i]->min) << i;
            EXPECT_EQ(s.channels[i].average, expected[i]->avg) << i;
        }
        EXPECT_EQ(s.channels[0].sensor, "desc probe1");
        EXPECT_EQ(s.channels[1].sensor, "desc probe2");
        // The error warning appears only for the report that has a coded reading with a statistic
        // left to show.
        EXPECT_EQ(prompt.texts(), c.errorWarning ? Rows{kWarnErrorDetected} : Rows{});
    }
    // The row of the coded reading keeps its text as in the file.
    ASSERT_EQ(LoadEntry(doc, 1, prompt), DocumentStatus::Ok);
    // rows[1] is the second sample of report 1. The coded value keeps its unit, and the model's
    // unused third channel stays empty.
    const CDataItem& row = doc.rows[1];
    EXPECT_EQ(row.date, "2024/03/01");
    EXPECT_EQ(row.time, "10:05:00");
    EXPECT_EQ(row.channel1, "20.3 \xB0"
                            "C");
    EXPECT_EQ(row.channel2, "_err %");
    EXPECT_EQ(row.channel3, "");
}

TEST_F(DataDocumentTest, EntriesOutsideTheListAreNotFound) {
    ScriptedPrompt prompt;
    DataDocument doc;
    ASSERT_EQ(OpenDataFile(doc, write("two.dlg", TwoReportDataFile()), prompt), DocumentStatus::Ok);
    // Entries are numbered from 1, so 0 and 3 both fall outside a two-report file. A failed load
    // empties rows.
    for (int entry : {0, 3}) {
        prompt.shown.clear();
        EXPECT_EQ(LoadEntry(doc, entry, prompt), DocumentStatus::ReportNotFound);
        EXPECT_TRUE(doc.rows.empty());
        EXPECT_EQ(prompt.texts(), Rows{kErrReportNotFound});
    }
}

// Two downloads appended to a history file, the first with a gap.
std::string HistoryFile() {
    // The first download's samples are one minute apart, from 07:00 to 07:02. The second download
    // starts at 08:59, 1 h 57 min later.
    return std::string(kHeaderKX420) + kHistoryPreamble +
           "#### 00123456 - 2024/05/01 08:00:00 ####\r\r\n"
           "2024/05/01 07:00:00;21.0 \xB0"
           "C;50.0 %\r\r\n"
           "2024/05/01 07:01:00;21.2 \xB0"
           "C;50.5 %\r\r\n"
           "2024/05/01 07:02:00;21.4 \xB0"
           "C;51.0 %\r\r\n"
           "#### 00123456 - 2024/05/01 09:00:00 ####\r\r\n"
           "2024/05/01 08:59:00;22.0 \xB0"
           "C;52.0 %\r\r\n"
           "2024/05/01 09:00:00;22.2 \xB0"
           "C;52.5 %\r\r\n" +
           kSeal;
}

TEST_F(DataDocumentTest, HistoryFileListsAndLoadsItsDownloads) {
    ScriptedPrompt prompt;
    DataDocument doc;
    ASSERT_EQ(OpenDataFile(doc, write("hist.dlg", HistoryFile()), prompt), DocumentStatus::Ok);
    EXPECT_EQ(doc.kind, FileKind::History);
    // Each download is listed by number, with a trailing blank, and by its first sample's time
    // stamp.
    EXPECT_EQ(doc.listRows(),
              (Rows{"Download 1 ", "2024/05/01 07:00:00", "Download 2 ", "2024/05/01 08:59:00"}));
    ASSERT_EQ(doc.sections.sections.size(), 2u);
    // index is the number of samples before a download: the second download begins after the first
    // download's three samples.
    EXPECT_EQ(doc.sections.sections[1].index, 3);

    // Opening already loads download 1, with its one-minute interval.
    EXPECT_EQ(doc.rows.size(), 3u);
    EXPECT_EQ(doc.summary.samplingInterval, "01 min");
    ASSERT_EQ(LoadEntry(doc, 2, prompt), DocumentStatus::Ok);
    ASSERT_EQ(doc.rows.size(), 2u);
    EXPECT_EQ(doc.rows[0].time, "08:59:00");
    // (22.0 + 22.2) / 2 = 22.10.
    EXPECT_EQ(doc.summary.channels[0].average, "22.10 \xB0"
                                               "C");
    EXPECT_TRUE(prompt.shown.empty());
}

// Opening a history file reads its first download with the list; what it shows must be
// what loading that download on its own gives, whatever stands around it.
TEST_F(DataDocumentTest, FirstDownloadReadWithTheListIsTheDownloadLoadedAlone) {
    const std::string sample = "2024/05/01 07:00:00;21.0 \xB0"
                               "C;50.0 %\r\r\n";
    const std::string coded = "2024/05/01 07:01:00;_err \xB0"
                              "C;50.5 %\r\r\n";
    const std::string later = "2024/05/01 07:02:00;21.4 \xB0"
                              "C;51.0 %\r\r\n";
    const std::string damaged = "2024/05/01 07:0\r\r\n";
    const std::string separator = "#### 00123456 - 2024/05/01 08:00:00 ####\r\r\n";
    struct Case {
        const char* what;
        std::string body;
        std::size_t firstRows;
    };
    // Samples before the first separator count toward the first download. Damaged lines are
    // dropped. A download may hold no samples.
    const Case cases[] = {
        {"samples before the first separator", sample + coded + separator + later, 2},
        {"damaged lines inside and after the first download",
         separator + sample + damaged + coded + damaged + separator + later, 2},
        {"an empty first download", separator + separator + sample + later, 0},
        {"one download", separator + sample + coded + later, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path =
            write("h.dlg", std::string(kHeaderKX420) + kHistoryPreamble + c.body + kSeal);
        ScriptedPrompt prompt;
        DataDocument doc;
        ASSERT_EQ(OpenDataFile(doc, path, prompt), DocumentStatus::Ok);
        ASSERT_GE(doc.sections.sections.size(), 1u);
        // The first download ends where the second section starts, or at the file's last sample if
        // there is only one download.
        const int end = doc.sections.sections.size() > 1 ? doc.sections.sections[1].index
                                                         : doc.sections.sampleCount;
        SampleRows alone;
        ReportSummary aloneSummary;
        // Reads samples [0, end) by sample index, without the listing done when opening.
        LoadSampleRange(path, 0, end, doc.instrument, alone, aloneSummary);
        EXPECT_EQ(alone.size(), c.firstRows);
        ASSERT_EQ(doc.rows.size(), alone.size());
        for (std::size_t i = 0; i < alone.size(); ++i) {
            for (int column = 0; column < SampleRows::kColumnCount; ++column) {
                std::string a;
                std::string b;
                // text() may fill the given buffer, so each side gets its own buffer and the
                // returned texts are compared.
                EXPECT_EQ(doc.rows.text(i, column, a), alone.text(i, column, b));
            }
        }
        EXPECT_EQ(doc.summary.start, aloneSummary.start);
        EXPECT_EQ(doc.summary.stop, aloneSummary.stop);
        EXPECT_EQ(doc.summary.samplingInterval, aloneSummary.samplingInterval);
        EXPECT_EQ(doc.summary.sampleCount, aloneSummary.sampleCount);
        ASSERT_EQ(doc.summary.channels.size(), aloneSummary.channels.size());
        for (std::size_t ch = 0; ch < aloneSummary.channels.size(); ++ch) {
            EXPECT_EQ(doc.summary.channels[ch].maximum, aloneSummary.channels[ch].maximum);
            EXPECT_EQ(doc.summary.channels[ch].minimum, aloneSummary.channels[ch].minimum);
            EXPECT_EQ(doc.summary.channels[ch].average, aloneSummary.channels[ch].average);
        }
    }
}

// Sample lines one after the other, each delay seconds after the one before, from
// 2024/01/01 00:00:00.
std::string SamplesAfter(std::initializer_list<int> delays) {
    std::string lines;
    int t = 0;
    for (int d : delays) {
        // t is the running total of delays. For example, {0, 5, 5, 11} gives stamps 00:00:00,
        // 00:00:05, 00:00:10 and 00:00:21.
        t += d;
        char line[96];
        std::snprintf(line, sizeof line,
                      "2024/01/%02d %02d:%02d:%02d;20.0 \xB0"
                      "C;50.0 %%\r\r\n",
                      1 + t / 86400, t / 3600 % 24, t / 60 % 60, t % 60);
        lines += line;
    }
    return lines;
}

TEST_F(DataDocumentTest, OverrunEventsAreGapsOverTwiceTheInterval) {
    struct Case {
        const char* what;
        const char* interval;
        std::string samples;
        Rows events;
    };
    // An event is a gap of more than twice the interval. 10 s at 5 s is exactly twice, so it is
    // not an event. It is reported at the stamp of the sample before the gap. 93784 s is 1 day, 2
    // h, 3 min and 4 s.
    const Case cases[] = {
        {"10 s apart at 5 s is no gap", "05 sec", SamplesAfter({0, 10, 10, 10}), {}},
        {"11 s after the third sample",
         "05 sec",
         SamplesAfter({0, 5, 5, 11, 5}),
         {"2024/01/01 00:00:10  ; days:0,  hours:00,  min:00,  sec:11"}},
        {"the first gap is never checked", "05 sec", SamplesAfter({0, 11, 5, 5}), {}},
        {"3 min in a 60 s history",
         "01 min",
         SamplesAfter({0, 60, 60, 180, 60}),
         {"2024/01/01 00:02:00  ; days:0,  hours:00,  min:03,  sec:00"}},
        {"a gap over a day",
         "01 hour",
         SamplesAfter({0, 3600, 3600, 93784}),
         {"2024/01/01 02:00:00  ; days:1,  hours:02,  min:03,  sec:04"}},
        {"no interval known", "", SamplesAfter({0, 5, 5, 5000}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = write("h.dlg", std::string(kHeaderKX420) + kHistoryPreamble +
                                                    "#### x ####\r\r\n" + c.samples);
        COverrunSummary events;
        const OverrunScanStatus status = ScanOverruns(path, c.interval, events);
        EXPECT_EQ(status, c.events.empty() ? OverrunScanStatus::None : OverrunScanStatus::Found);
        EXPECT_EQ(events.lines, c.events);
        EXPECT_EQ(events.count, static_cast<int>(c.events.size()));
    }
}

TEST_F(DataDocumentTest, OverrunDetectionOfTheOpenDocument) {
    ScriptedPrompt prompt;
    COverrunSummary events;
    DataDocument doc;
    // With no file open, the count is -1.
    EXPECT_EQ(DetectOverrunEvents(doc, events, prompt), -1);

    ASSERT_EQ(OpenDataFile(doc, write("hist.dlg", HistoryFile()), prompt), DocumentStatus::Ok);
    // The gap between the downloads, 07:02 to 08:59, is an event of the file.
    EXPECT_EQ(DetectOverrunEvents(doc, events, prompt), 1);
    // The gap is 07:02 to 08:59, 1 h 57 min, which is far over twice the one-minute interval.
    EXPECT_EQ(events.lines, Rows{"2024/05/01 07:02:00  ; days:0,  hours:01,  min:57,  sec:00"});
    // Marks finds an event by the date and time of the sample it is reported at.
    EXPECT_TRUE(events.Marks("2024/05/01", "07:02:00"));

    std::filesystem::remove(doc.filePath);
    // If the file can no longer be read, the count is 0 and an error is shown.
    EXPECT_EQ(DetectOverrunEvents(doc, events, prompt), 0);
    EXPECT_EQ(prompt.texts(), Rows{kErrOpenSelectedFile});
}

TEST_F(DataDocumentTest, LongLinesAreNeverCutIntoSamples) {
    // A reader with a fixed 128-byte buffer would start a new "line" at byte 127 and at
    // byte 254 of these lines, each beginning with a sample of 99.9.
    const std::string sample = "2024/03/01 10:07:00;99.9 \xB0"
                               "C;99.9 %";
    // Each sample text starts at byte 127 and at byte 127 + sample.size() + (127 - sample.size())
    // = 254.
    const std::string longLine =
        std::string(127, 'x') + sample + std::string(127 - sample.size(), ' ') + sample + "\r\r\n";
    const std::string whole = TwoReportDataFile();
    std::string reports = whole.substr(whole.find("Report1"));
    reports.insert(reports.find("2024/03/01 10:05:00"), longLine);
    // The long line sits both in the comment block and among report 1's samples. Neither copy may
    // add a 99.9 sample, so the count stays 3 and the maximum stays 20.3.
    const std::string file = std::string(kHeaderKX420) + "\r\r\n" + "\r\r\n" +
                             "///////////////////////COMMENTS////////////////\r\r\n" +
                             "CH_DESC*Room*Hum*END_CH_DESC\r\r\n" + longLine +
                             "///////////////////////////////////////////////\r\r\n" + "\r\r\n" +
                             "  DATE      TIME    TEMP   REL HUMID\r\r\n\r\r\n" + reports;

    ScriptedPrompt prompt;
    DataDocument doc;
    ASSERT_EQ(OpenDataFile(doc, write("long.dlg", file), prompt), DocumentStatus::Ok);
    EXPECT_EQ(ReportListRows(doc.reports)[3], "Num Sample: 3");
    EXPECT_EQ(doc.rows.size(), 3u);
    EXPECT_EQ(doc.summary.channels[0].maximum, "20.3 \xB0"
                                               "C");
}

TEST_F(DataDocumentTest, TruncatedAndForeignFilesAreToldAndNotLoaded) {
    const std::string whole = TwoReportDataFile();
    std::string binary(4096, '\0');
    // A fixed seed gives the same random bytes on every run.
    std::mt19937 random(7);
    for (char& c : binary)
        c = static_cast<char>(random());
    struct Case {
        const char* what;
        std::string bytes;
        DocumentStatus status;
        Rows messages;
        Rows listRows; // when the file opens
    };
    // Cutting 15 characters into "2024/03/03 ..." leaves a partial stamp. That line is skipped, so
    // report 2 keeps one sample and ends on 03/02.
    const std::string cutInStamp = whole.substr(0, whole.find("2024/03/03") + 15);
    // The cut falls right after "-2.", inside the reading.
    const std::string cutInValue = whole.substr(0, whole.find("-2.0") + 3);
    const char* damaged = "WARNING: 1 damaged sample line(s) skipped. The file may be truncated.";
    const Case cases[] = {
        {"cut inside a time stamp",
         cutInStamp,
         DocumentStatus::Ok,
         {damaged, kWarnErrorDetected},
         {"Report 1", "2024/03/01", "2024/03/01", "Num Sample: 3", "Report 2", "2024/03/02",
          "2024/03/02", "Num Sample: 1"}},
        {"cut inside a reading",
         cutInValue,
         DocumentStatus::Ok,
         {damaged, kWarnErrorDetected},
         {"Report 1", "2024/03/01", "2024/03/01", "Num Sample: 3", "Report 2", "2024/03/02",
          "2024/03/02", "Num Sample: 1"}},
        {"cut inside the header",
         whole.substr(0, 40),
         DocumentStatus::NoData,
         {kErrNoDataFound},
         {}},
        {"random bytes", binary, DocumentStatus::NoData, {kErrNoDataFound}, {}},
        {"empty", "", DocumentStatus::NoData, {kErrNoDataFound}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompt prompt;
        DataDocument doc;
        EXPECT_EQ(OpenDataFile(doc, write("f.dlg", c.bytes), prompt), c.status);
        EXPECT_EQ(prompt.texts(), c.messages);
        EXPECT_EQ(doc.listRows(), c.listRows);
        // A file that fails to open leaves no path behind, so nothing stays loaded from it.
        if (c.status != DocumentStatus::Ok) {
            EXPECT_TRUE(doc.filePath.empty());
        }
    }

    ScriptedPrompt prompt;
    DataDocument doc;
    // A missing file is Unreadable, which is told apart from a file with no data.
    EXPECT_EQ(OpenDataFile(doc, (dir_ / "missing.dlg").string(), prompt),
              DocumentStatus::Unreadable);
    EXPECT_EQ(prompt.texts(), Rows{kErrOpenSelectedFile});
}

TEST_F(DataDocumentTest, ArchiveElementLoadsItsReportZero) {
    // An "ARCHIVE REPORT" heading and one report named Report0. The ".arc" name is what is written
    // here.
    const std::string element = std::string(kHeaderKX420) +
                                "********** ARCHIVE REPORT **********\r\r\n\r\r\n" +
                                "Report0\r\r\n" + test::kSeparator +
                                "2024/05/01 07:00:00;21.0 \xB0"
                                "C;50.0 %\r\r\n" +
                                kSeal;
    ScriptedPrompt prompt;
    DataDocument doc;
    ASSERT_EQ(OpenDataFile(doc, write("a_1.arc", element), prompt), DocumentStatus::Ok);
    EXPECT_EQ(doc.kind, FileKind::Archive);
    // Opening an archive element loads its report at once.
    EXPECT_EQ(doc.rows.size(), 1u);
    // One sample gives no interval.
    EXPECT_EQ(doc.summary.samplingInterval, "");
}

} // namespace
} // namespace qv7
