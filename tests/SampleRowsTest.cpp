// The loaded report's compact rows: every text comes back byte for byte, and the table,
// the averages, the exports and the graph read the same from them as from rows of texts.

#include "analysis/SampleRows.h"
#include "analysis/CsvExport.h"
#include "analysis/DataDocument.h"
#include "analysis/GraphBuilder.h"
#include "analysis/SelectionAverage.h"
#include "analysis/TextExport.h"
#include "common/ScriptedPrompt.h"
#include "tests/DataItemFixtures.h"
#include "tests/DocumentFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace qv7 {
namespace {

using test::kC;
using test::Row;

void ExpectSameRow(const CDataItem& got, const CDataItem& want) {
    EXPECT_EQ(got.date, want.date);
    EXPECT_EQ(got.time, want.time);
    EXPECT_EQ(got.channel1, want.channel1);
    EXPECT_EQ(got.channel2, want.channel2);
    EXPECT_EQ(got.channel3, want.channel3);
}

// Coded and uncoded readings of every kind a file holds, and texts that only look like
// numbers: each must come back as it was.
std::vector<CDataItem> EveryKindOfRow() {
    return {
        Row("2024/03/01", "10:00:00", "20.1 " + kC, "45.0 %", "-5.3 " + kC),
        Row("2024/03/01", "10:05:00", "0.0 " + kC, "_err %", "_ofl"),
        Row("2024/03/01", "10:10:00", "-0.0 " + kC, "---- --", "_und " + kC),
        Row("2024/03/01", "10:15:00", "_err", "100.0 %", ""),
        Row("2024/03/01", "10:20:00", "007.5 " + kC, "20 %", "20."),
        Row("2024/03/01", "10:25:00", "-0.5 " + kC, "1.25 %",
            "68.0 \xB0"
            "F"),
        Row("2024/03/01", "10:30:00", "12345678901 " + kC, "-", "+3.0 " + kC),
        Row("2024/03/01", "10:35:00", "20.1" + kC, " 20.1 " + kC, "1.2.3"),
        Row("2024/3/01", "25:61:99", "-999999.9 " + kC, "2147483647 %", ".5 %"),
        // Around the logger's own form: four and five whole digits, a point at the end,
        // a second decimal, a leading zero, a digit straight after the decimal.
        Row("2024/03/01", "10:40:00", "-3276.8 " + kC, "12345.6 %", "0.5"),
        Row("2024/03/01", "10:45:00", "9.", "02.5 %", "-1.05 " + kC),
        Row("2024/03/01", "10:50:00", "1.23", "-00.0 %", "4.5" + kC),
        Row("", "", "", "", ""),
        Row("----------", "----------", "----------", ""),
    };
}

TEST(SampleRowsTest, EveryTextComesBackAsItWas) {
    const auto items = EveryKindOfRow();
    SampleRows rows;
    for (const auto& item : items)
        rows.push_back(item);
    ASSERT_EQ(rows.size(), items.size());
    std::string buffer;
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameRow(rows[i], items[i]);
        EXPECT_EQ(rows.text(i, 2, buffer), items[i].channel1);
    }
    EXPECT_TRUE(rows.text(items.size(), 0, buffer).empty());
    EXPECT_TRUE(rows.text(0, 5, buffer).empty());
    ExpectSameRow(rows[items.size()], CDataItem{});

    const std::string_view two[] = {"1.0 %", "2.0 %"};
    rows.append("2024/03/02", "00:00:00", two, 2);
    ExpectSameRow(rows[items.size()], Row("2024/03/02", "00:00:00", "1.0 %", "2.0 %", ""));

    // The day read last is remembered: the same day with a time out of form, and a day of
    // the bytes nothing was read into yet, come back as they were.
    const std::string zeros(10, '\0');
    rows.append("2024/03/02", "0:00:00", two, 2);
    rows.append(zeros, "00:00:00", two, 2);
    rows.append("2024/03/02", "00:00:01", two, 2);
    ExpectSameRow(rows[items.size() + 1], Row("2024/03/02", "0:00:00", "1.0 %", "2.0 %", ""));
    ExpectSameRow(rows[items.size() + 2], Row(zeros, "00:00:00", "1.0 %", "2.0 %", ""));
    ExpectSameRow(rows[items.size() + 3], Row("2024/03/02", "00:00:01", "1.0 %", "2.0 %", ""));
}

// The statistics and the mean kinetic temperature take a row's numbers without writing
// its texts out: each must be what the text reads as, rounding and codes included.
TEST(SampleRowsTest, ReadingsAreWhatTheTextsRead) {
    auto items = EveryKindOfRow();
    items.push_back(Row("2024/03/01", "10:40:00", "-1.25 " + kC, "0.05 %", "21.349 " + kC));
    items.push_back(Row("2024/03/01", "10:45:00", "-12.96 " + kC, "5 %", "99.95 %_err"));
    items.push_back(Row("2024/03/01", "10:50:00", "-3276.8 " + kC, "3.0 ---- --", "1234.5678"));
    const SampleRows rows(items);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string* texts[] = {&items[i].channel1, &items[i].channel2, &items[i].channel3};
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(*texts[c]);
            const ChannelReading want = ReadingOf(*texts[c]);
            const ChannelReading got = rows.reading(i, c);
            EXPECT_EQ(got.coded, want.coded);
            EXPECT_EQ(got.tenths, want.tenths);
        }
    }
    EXPECT_TRUE(rows.reading(items.size(), 0).coded);
}

// A full memory's report stays within 40 bytes a sample, however its texts vary.
TEST(SampleRowsTest, ALargeReportTakesAFewBytesPerSample) {
    SampleRows rows;
    constexpr int kCount = 100000;
    char text[3][32];
    for (int i = 0; i < kCount; ++i) {
        std::snprintf(text[0], sizeof text[0], "%d.%d %s", -20 + i % 60, i % 10, kC.c_str());
        std::snprintf(text[1], sizeof text[1], "%d.%d %%", i % 100, (i / 3) % 10);
        const std::string_view channels[] = {text[0], i % 1000 == 0 ? "_err %" : text[1]};
        std::snprintf(text[2], sizeof text[2], "%02d:%02d:%02d", i / 3600 % 24, i / 60 % 60,
                      i % 60);
        rows.append("2024/03/01", text[2], channels, 2);
    }
    EXPECT_LE(rows.memoryBytes(), 40u * kCount);
    std::string buffer;
    EXPECT_EQ(rows.text(kCount - 1, 2, buffer), "19.9 " + kC);
    EXPECT_EQ(rows.text(kCount - 1, 1, buffer), "03:46:39");
}

TEST(SampleRowsTest, TableAveragesAndExportsReadTheSameAsFromTexts) {
    const auto items = EveryKindOfRow();
    const SampleRows compact(items);
    const DataTableRows texts(items);
    const DataTableRows table(compact);
    ASSERT_EQ(table.rowCount(), texts.rowCount());
    for (std::size_t i = 0; i <= items.size(); ++i)
        for (int column = -1; column <= kDataTableColumnCount; ++column) {
            EXPECT_EQ(table.cellText(i, column), texts.cellText(i, column)) << i << "/" << column;
            EXPECT_EQ(table.fileText(i, column), texts.fileText(i, column)) << i << "/" << column;
        }

    std::vector<std::size_t> all;
    for (std::size_t i = 0; i < items.size(); ++i)
        all.push_back(i);
    const std::vector<std::string> names{"T", "RH", "T ext"};
    EXPECT_EQ(SelectionAverageText(table, all, names), SelectionAverageText(texts, all, names));

    for (int channels = 2; channels <= 3; ++channels) {
        EXPECT_EQ(FormattedText(table, channels), FormattedText(texts, channels));
        const ExportRows fromCompact(table, channels);
        const ExportRows fromTexts(texts, channels);
        const std::vector<std::string> headings(channels, "heading");
        for (const char point : {'.', ','}) {
            const auto separators = CsvSeparatorsForDecimalPoint(point);
            EXPECT_EQ(CsvText(fromCompact, headings, separators),
                      CsvText(fromTexts, headings, separators));
        }
    }
}

TEST(SampleRowsTest, TheGraphPlotsWhatTheTextsSay) {
    const auto items = EveryKindOfRow();
    const SampleRows compact(items);
    GraphBuildInput input;
    input.rows = &compact;
    input.channelNames = {"T", "RH", "T ext"};
    GraphModel model;
    const auto result = BuildReportGraph(model, input);
    for (int channel = 0; channel < 3; ++channel) {
        ASSERT_GE(result.channelSlots[channel], 0);
        const auto& points = model.GetSeries(result.channelSlots[channel])->GetPoints();
        ASSERT_EQ(points.size(), items.size());
        for (std::size_t r = 0; r < items.size(); ++r) {
            const std::string* texts[] = {&items[r].channel1, &items[r].channel2,
                                          &items[r].channel3};
            EXPECT_EQ(points[r].x, static_cast<double>(r));
            EXPECT_EQ(points[r].y, GraphValue(*texts[channel], channel)) << channel << "/" << r;
        }
    }

    input.selectedChannel = 0;
    input.limits = {ChannelLimits{25.0, -10.0}};
    GraphModel limited;
    const auto lines = BuildReportGraph(limited, input);
    EXPECT_EQ(limited.GetSeries(lines.highLimitSlot)->GetExtents(),
              (GraphExtents{0, static_cast<double>(items.size() - 1), 25, 25}));
    EXPECT_EQ(limited.GetSeries(lines.lowLimitSlot)->GetPointCount(),
              static_cast<int>(items.size()));
}

class OpenInOnePassTest : public test::ScratchFolder {};

// Listing a file reads its first report in the same pass; what the document then holds,
// and what the user is told, is what reading that report on its own gives.
TEST_F(OpenInOnePassTest, TheFirstReportIsWhatLoadingItAloneGives) {
    const std::string damagedFirst = std::string(test::kHeaderKX420) + test::kDataPreamble +
                                     "Report7\r\r\n" + test::kSeparator +
                                     "2024/03/01 10:00:00;20.1 \xB0"
                                     "C;45.0 %\r\r\n"
                                     "2024/03/01 10:05:00;20.3 \xB0"
                                     "C;_err %\r\r\n"
                                     "2024/03/01 10:10:0\r\r\n"
                                     "Report2\r\r\n"
                                     "2024/03/02 10:00:00;1.0 \xB0"
                                     "C;2.0 %\r\r\n"
                                     "2024/03/02 10:00:30;1.5 \xB0"
                                     "C;2.5 %";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"two reports, a coded reading, a seal", test::TwoReportDataFile()},
        {"a damaged line, a cut last line", damagedFirst},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write("file.dlg", c.bytes);
        ScriptedPrompt inOnePass;
        DataDocument opened;
        ASSERT_EQ(OpenDataFile(opened, path, inOnePass), DocumentStatus::Ok);

        // The same report read again on its own, after the list was built anew.
        ScriptedPrompt inTwo;
        DataDocument loaded;
        ASSERT_EQ(ListDataFile(loaded, path, inTwo), DocumentStatus::Ok);
        ScriptedPrompt again;
        ASSERT_EQ(BuildReportList(loaded, again), DocumentStatus::Ok);
        EXPECT_TRUE(loaded.rows.empty());
        ASSERT_EQ(LoadEntry(loaded, 1, inTwo), DocumentStatus::Ok);

        EXPECT_EQ(inOnePass.texts(), inTwo.texts());
        EXPECT_EQ(opened.currentEntry, 1);
        ASSERT_EQ(opened.rows.size(), loaded.rows.size());
        for (std::size_t i = 0; i < loaded.rows.size(); ++i)
            ExpectSameRow(opened.rows[i], loaded.rows[i]);
        const ReportSummary& a = opened.summary;
        const ReportSummary& b = loaded.summary;
        EXPECT_EQ(a.start, b.start);
        EXPECT_EQ(a.stop, b.stop);
        EXPECT_EQ(a.samplingInterval, b.samplingInterval);
        EXPECT_EQ(a.sampleCount, b.sampleCount);
        ASSERT_EQ(a.channels.size(), b.channels.size());
        for (std::size_t ch = 0; ch < b.channels.size(); ++ch) {
            EXPECT_EQ(a.channels[ch].maximum, b.channels[ch].maximum);
            EXPECT_EQ(a.channels[ch].minimum, b.channels[ch].minimum);
            EXPECT_EQ(a.channels[ch].average, b.channels[ch].average);
            EXPECT_EQ(a.channels[ch].unit, b.channels[ch].unit);
            EXPECT_EQ(a.channels[ch].sensor, b.channels[ch].sensor);
        }

        // Another report, then the first again, are read from the file.
        ASSERT_EQ(LoadEntry(opened, 2, inOnePass), DocumentStatus::Ok);
        EXPECT_EQ(opened.rows.size(),
                  static_cast<std::size_t>(opened.reports.reports[1].sampleCount));
        ASSERT_EQ(LoadEntry(opened, 1, inOnePass), DocumentStatus::Ok);
        ASSERT_EQ(opened.rows.size(), loaded.rows.size());
        ExpectSameRow(opened.rows[0], loaded.rows[0]);
    }
}

} // namespace
} // namespace qv7
