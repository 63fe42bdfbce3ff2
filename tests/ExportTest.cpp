// The exports of the shown rows: the workbook read back from its sheet XML, the CSV bytes
// with both separator sets, and the mean kinetic temperature against figures worked out
// by hand.

#include "DataItemFixtures.h"
#include "DocumentFixtures.h"

#include "analysis/CsvExport.h"
#include "analysis/MeanKineticTemperature.h"
#include "analysis/SpreadsheetExport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>

namespace qv7 {
namespace {

namespace fs = std::filesystem;

using test::kC;
using test::Row;

// The first worksheet's XML, as a spreadsheet program reads it.
std::string SheetXml(const std::string& workbook) {
    // The XML is whatever unzip -p prints; if popen fails or nothing is printed, the result is
    // empty, which the tests read as a missing sheet.
    std::string xml;
    const std::string command = "unzip -p '" + workbook + "' xl/worksheets/sheet1.xml";
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[65536];
        // Reads in 64 KiB chunks until fread returns 0, appending exactly the bytes read.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            xml.append(buffer, n);
        ::pclose(pipe);
    }
    return xml;
}

// The cell's XML element ("<c r=\"C2\" ...>...</c>"), empty when the sheet has none.
std::string Cell(const std::string& xml, const std::string& name) {
    std::smatch m;
    // The quote after the name keeps "C1" from matching "C10", and the lazy ".*?" stops at the
    // cell's own closing tag.
    const std::regex cell("<c r=\"" + name + "\"[^>]*>.*?</c>");
    return std::regex_search(xml, m, cell) ? m.str() : std::string();
}

// The text of a text cell (written inline, as rows stream out), empty for any other cell.
std::string TextOf(const std::string& xml, const std::string& name) {
    std::smatch m;
    const std::string cell = Cell(xml, name);
    // Only inline strings match, so a number cell or a shared-string cell gives an empty result.
    const std::regex text("t=\"inlineStr\"><is><t>(.*)</t></is>");
    return std::regex_search(cell, m, text) ? m.str(1) : std::string();
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // Each search starts one past the last hit, so overlapping occurrences count as well.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class SpreadsheetExportTest : public test::ScratchFolder {
  protected:
    // Writes rows 0 to rows.count() with the legend LegendOfReport finds in the unfiltered
    // samples, and returns the first sheet's XML. A status other than Ok fails the test, but
    // whatever file exists is still read.
    std::string exportRows(const std::vector<CDataItem>& samples, int channels,
                           const std::vector<CDataItem>* filtered = nullptr) {
        DataTableRows table(samples);
        // The filter is applied with its full size, so every filtered row is exported.
        if (filtered)
            table.applyFilter(*filtered, filtered->size());
        const ExportRows rows(table, channels);
        const std::string path = (dir_ / "out.xlsx").string();
        const auto result =
            WriteSpreadsheet(path, rows, {0, rows.count()}, LegendOfReport(samples, channels));
        EXPECT_EQ(result.status, SpreadsheetStatus::Ok) << result.detail;
        return SheetXml(path);
    }
};

TEST_F(SpreadsheetExportTest, DatesAndTimesAreTextsAndReadingsNumbers) {
    const auto xml = exportRows({Row("2024/03/01", "10:00:00", "20.1 " + kC, "45.0 %"),
                                 Row("2024/03/01", "10:05:00", "-1.5 " + kC, "47.5 %")},
                                2);
    ASSERT_FALSE(xml.empty()) << "no sheet in the workbook";
    // No legend row: the data begin in row 1.
    EXPECT_EQ(TextOf(xml, "A1"), "2024/03/01") << Cell(xml, "A1");
    EXPECT_EQ(TextOf(xml, "B2"), "10:05:00") << Cell(xml, "B2");
    // A reading goes out as its number without the unit text: "20.1" becomes <v>20.1</v>.
    EXPECT_NE(Cell(xml, "C1").find("<v>20.1</v>"), std::string::npos) << Cell(xml, "C1");
    // t="s" would mark a shared-string text cell.
    EXPECT_EQ(Cell(xml, "C1").find("t=\"s\""), std::string::npos) << "a number, not a text";
    EXPECT_NE(Cell(xml, "C2").find("<v>-1.5</v>"), std::string::npos) << Cell(xml, "C2");
    EXPECT_NE(Cell(xml, "D2").find("<v>47.5</v>"), std::string::npos) << Cell(xml, "D2");
    EXPECT_TRUE(Cell(xml, "A3").empty());
    // Column A holds the date, B the time, and each channel follows from C, so two channels end at
    // D.
    EXPECT_TRUE(Cell(xml, "E1").empty()) << "two channels, no third column";
}

TEST_F(SpreadsheetExportTest, ACodedReadingAmongValidOnesGivesTheLegendRowAndItsReplacement) {
    const auto xml =
        exportRows({Row("2024/03/01", "10:00:00", "_err " + kC, "45.0 %", "1.0 " + kC),
                    Row("2024/03/01", "10:05:00", "20.3 " + kC, "_ofl %", "_und " + kC),
                    Row("2024/03/01", "10:10:00", "20.5 " + kC, "46.0 %", "2.0 " + kC)},
                   3);
    // A coded reading among valid ones adds a legend in row 1 and moves every sample down one row.
    // Sample 0's "_err" lands in C2 as -60, sample 1's "_ofl %" in D3 as 110 and its "_und" in E3
    // as -60: the same values the legend shows in C1, D1 and E1. "2.0" lands in E4 as 2.
    for (const auto& [cell, value] : std::vector<std::pair<std::string, std::string>>{
             {"C1", "-60"},
             {"D1", "110"},
             {"E1", "-60"}, // the legend's replacements
             {"C2", "-60"},
             {"D3", "110"},
             {"E3", "-60"}, // the coded readings
             {"C4", "20.5"},
             {"E4", "2"}}) {
        SCOPED_TRACE(cell);
        EXPECT_NE(Cell(xml, cell).find("<v>" + value + "</v>"), std::string::npos)
            << Cell(xml, cell);
    }
    EXPECT_EQ(TextOf(xml, "A1"), "WARNING");
    EXPECT_EQ(TextOf(xml, "B1"), "ERROR DETECTED (Data out of range will be repaced with)");
    EXPECT_EQ(TextOf(xml, "B2"), "10:00:00");
    // Three samples below the legend row make row 4 the last filled row.
    EXPECT_FALSE(Cell(xml, "A4").empty()) << "every row reaches the sheet";
}

TEST_F(SpreadsheetExportTest, AChannelNotRecordedIsLeftEmptyWithoutLegend) {
    // "---- --" marks a channel not recorded, so its cells are left out. With no coded reading
    // there is no legend row, and the data stay in row 1.
    const auto xml = exportRows({Row("2024/03/02", "23:59:30", "-1.5 " + kC, "---- --"),
                                 Row("2024/03/03", "00:00:00", "-2.0 " + kC, "---- --")},
                                2);
    EXPECT_NE(Cell(xml, "C1").find("<v>-1.5</v>"), std::string::npos) << Cell(xml, "C1");
    EXPECT_TRUE(Cell(xml, "D1").empty()) << Cell(xml, "D1");
    EXPECT_TRUE(Cell(xml, "D2").empty()) << Cell(xml, "D2");
}

TEST_F(SpreadsheetExportTest, FilterSeparatorRowsGoOutWithZeroValues) {
    const std::vector<CDataItem> samples{Row("2024/03/01", "10:00:00", "20.1 " + kC, "45.0 %")};
    // The dashed separator row comes first in the filter; it reaches the sheet with 0 in each
    // channel, and the real sample follows in row 2.
    const std::vector<CDataItem> filtered{
        Row("----------", "----------", "----------", "----------"),
        Row("2024/03/01", "10:00:00", "20.1 " + kC, "45.0 %")};
    const auto xml = exportRows(samples, 2, &filtered);
    EXPECT_NE(Cell(xml, "C1").find("<v>0</v>"), std::string::npos) << Cell(xml, "C1");
    EXPECT_NE(Cell(xml, "D1").find("<v>0</v>"), std::string::npos) << Cell(xml, "D1");
    EXPECT_NE(Cell(xml, "C2").find("<v>20.1</v>"), std::string::npos);
}

TEST_F(SpreadsheetExportTest, BlocksOf30000RowsWithTheLastHoldingTheRest) {
    // 30000 rows make exactly one block, and one more row opens a second block holding just that
    // row.
    for (const std::size_t count : {std::size_t{30000}, std::size_t{30001}}) {
        SCOPED_TRACE(count);
        std::vector<CDataItem> samples(count, Row("2024/03/01", "10:00:00", "1.0 " + kC, "2.0 %"));
        // The last row gets its own time so that the second block's start, the date and time
        // joined by a space, differs from the first's.
        samples.back().time = "11:00:00";
        const DataTableRows table(samples);
        const ExportRows rows(table, 2);
        const auto blocks = SpreadsheetBlocks(rows);
        ASSERT_EQ(blocks.size(), count == 30000 ? 1u : 2u);
        EXPECT_EQ(blocks[0].label, "Interval  1");
        EXPECT_EQ(blocks[0].rows.end, 30000u);
        if (count == 30000)
            continue;
        EXPECT_EQ(blocks[1].rows.begin, 30000u);
        EXPECT_EQ(blocks[1].rows.end, 30001u);
        EXPECT_EQ(blocks[1].start, "2024/03/01 11:00:00");
        const std::string path = (dir_ / "block.xlsx").string();
        // Writing only block 2's range gives a sheet of a single row, whose B1 is that row's time.
        ASSERT_EQ(WriteSpreadsheet(path, rows, blocks[1].rows, LegendOfReport(samples, 2)).status,
                  SpreadsheetStatus::Ok);
        const auto xml = SheetXml(path);
        EXPECT_EQ(Count(xml, "<row "), 1u);
        EXPECT_EQ(TextOf(xml, "B1"), "11:00:00");
    }
}

TEST_F(SpreadsheetExportTest, AFailedWriteLeavesTheEarlierWorkbookAndNoStrayFile) {
    const std::vector<CDataItem> samples{Row("2024/03/01", "10:00:00", "20.1 " + kC, "45.0 %")};
    const DataTableRows table(samples);
    const ExportRows rows(table, 2);
    // The folder does not exist, so the workbook cannot be created.
    const std::string missing = (dir_ / "no-such-folder" / "out.xlsx").string();
    EXPECT_EQ(WriteSpreadsheet(missing, rows, {0, 1}, {}).status, SpreadsheetStatus::CannotCreate);
    const std::string path = write("kept.xlsx", "earlier");
    // The empty range {1, 1} has no rows and is refused with NoRows while "earlier" already sits
    // at the path.
    EXPECT_EQ(WriteSpreadsheet(path, rows, {1, 1}, {}).status, SpreadsheetStatus::NoRows);
    std::size_t files = 0;
    // After both failed writes, kept.xlsx must be the only entry in the folder.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_))
        ++files;
    EXPECT_EQ(files, 1u) << "nothing written beside the workbook stays";
}

TEST(CsvExportTest, BytesInBothSeparatorSets) {
    const std::vector<CDataItem> samples{
        Row("2024/03/01", "10:00:00", "20.1 " + kC, "45.0 %"),
        Row("2024/03/01", "10:05:00", "-0.5 " + kC, "_err %"),
        Row("2024/03/01", "10:10:00", "---- --", "47.5 %"),
    };
    const DataTableRows table(samples);
    const ExportRows rows(table, 2);
    // Each heading is the channel name followed by its unit in brackets, and the degree sign is
    // written in UTF-8.
    const std::vector<std::string> headings{CsvChannelHeading("Temperature", kC),
                                            CsvChannelHeading("Relative Humidity", "%")};
    // A decimal comma pairs with ';' and a decimal point with ','. Dates take '-' in place of '/',
    // lines end in CR LF, and both "_err" and "---- --" leave an empty field.
    const struct {
        CsvSeparators separators;
        std::string expected;
    } cases[] = {
        {CsvSeparatorsForDecimalPoint(','), "Date;Time;Temperature (\xC2\xB0"
                                            "C);Relative Humidity (%)\r\n"
                                            "2024-03-01;10:00:00;20,1;45,0\r\n"
                                            "2024-03-01;10:05:00;-0,5;\r\n"
                                            "2024-03-01;10:10:00;;47,5\r\n"},
        {CsvSeparatorsForDecimalPoint('.'), "Date,Time,Temperature (\xC2\xB0"
                                            "C),Relative Humidity (%)\r\n"
                                            "2024-03-01,10:00:00,20.1,45.0\r\n"
                                            "2024-03-01,10:05:00,-0.5,\r\n"
                                            "2024-03-01,10:10:00,,47.5\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.separators.field);
        EXPECT_EQ(CsvText(rows, headings, c.separators), c.expected);
    }
}

TEST(CsvExportTest, HeadingsHoldingSeparatorsOrQuotesAreQuotedAndSeparatorRowsStayEmpty) {
    const std::vector<CDataItem> samples{Row("2024/03/01", "10:00:00", "1.0 " + kC, "2.0 %")};
    const std::vector<CDataItem> filtered{
        Row("----------", "----------", "----------", "----------"), samples[0]};
    DataTableRows table(samples);
    table.applyFilter(filtered, filtered.size());
    const ExportRows rows(table, 2);
    // A heading holding the separator or quotes is put in quotes, with each inner quote doubled.
    // The filter's separator row becomes empty fields only: ";;;" for four columns.
    EXPECT_EQ(CsvText(rows, {"Fridge; \"door\"", "RH"}, {';', ','}),
              "Date;Time;\"Fridge; \"\"door\"\"\";RH\r\n"
              ";;;\r\n"
              "2024-03-01;10:00:00;1,0;2,0\r\n");
}

TEST(CsvExportTest, SeparatorsThatCannotBeToldApartAreRefused) {
    EXPECT_TRUE(CsvSeparatorsUsable({';', ','}));
    EXPECT_TRUE(CsvSeparatorsUsable({'\t', '.'}));
    // Refused here: two equal separators, a quote as field separator, a digit as decimal sign and
    // '-' as field separator.
    for (const CsvSeparators bad : {CsvSeparators{',', ','}, CsvSeparators{'"', '.'},
                                    CsvSeparators{';', '5'}, CsvSeparators{'-', '.'}})
        EXPECT_FALSE(CsvSeparatorsUsable(bad)) << bad.field << bad.decimal;
}

// Worked by hand with dH/R = 83.144 / 0.0083144626 = 9999.97 K:
// 20 and 30 C: (1/2)(e^(-9999.97/293.15) + e^(-9999.97/303.15)) gives 26.26 C.
TEST(MeanKineticTemperatureTest, AgreesWithWorkedExamples) {
    // Equal readings give back that very temperature. In the third case both 8.0 readings count,
    // and the 25.0 reading lifts the result to 15.48, above the plain mean of 10.75.
    const struct {
        std::vector<double> celsius;
        double expected;
    } cases[] = {
        {{20.0, 30.0}, 26.26},
        {{25.0, 25.0, 25.0}, 25.00},
        {{2.0, 8.0, 8.0, 25.0}, 15.48},
    };
    for (const auto& c : cases) {
        const auto mkt = MeanKineticTemperatureCelsius(c.celsius, kDefaultActivationEnergy);
        ASSERT_TRUE(mkt);
        EXPECT_NEAR(*mkt, c.expected, 0.005);
    }
    // No readings, or an activation energy of 0, give no value.
    EXPECT_FALSE(MeanKineticTemperatureCelsius({}, kDefaultActivationEnergy));
    EXPECT_FALSE(MeanKineticTemperatureCelsius({20.0}, 0.0));
}

TEST(MeanKineticTemperatureTest, OfAChannelLeavesCodesOutAndSpeaksItsUnit) {
    const std::string kF = "\xB0"
                           "F";
    // Channel 1 is in Fahrenheit: 68 and 86 °F are 20 and 30 °C, whose 26.26 °C gives 26.26 × 9/5
    // + 32 = 79.27 °F. The coded readings of row 1 are left out.
    const std::vector<CDataItem> rows{Row("2024/03/01", "10:00:00", "20.0 " + kC, "68.0 " + kF),
                                      Row("2024/03/01", "10:05:00", "_err " + kC, "_und " + kF),
                                      Row("2024/03/01", "10:10:00", "30.0 " + kC, "86.0 " + kF)};
    EXPECT_NEAR(*ChannelMeanKineticTemperature(rows, 0, kC, kDefaultActivationEnergy), 26.26,
                0.005);
    EXPECT_NEAR(*ChannelMeanKineticTemperature(rows, 1, kF, kDefaultActivationEnergy), 79.27,
                0.005);
    EXPECT_FALSE(ChannelMeanKineticTemperature(rows, 1, "%", kDefaultActivationEnergy))
        << "humidity has no kinetic temperature";
    // The text keeps two decimals, so 26.2599 rounds to 26.26, followed by a space and the unit.
    EXPECT_EQ(MeanKineticTemperatureText(26.2599, kC), "26.26 " + kC);
}

// A channel's terms are worked out once per reading and summed as the readings come; the
// result must be the very number the readings give one by one, also in Fahrenheit and
// over a span too wide for a table of terms.
TEST(MeanKineticTemperatureTest, OfAChannelIsExactlyThatOfItsReadings) {
    const std::string kF = "\xB0"
                           "F";
    struct Case {
        const char* unit;
        std::vector<std::string> values;
    };
    // The cases repeat values, mix signs, and in the last one span from -50.0 to 999999.9 °C.
    const Case cases[] = {
        {"C", {"4.1", "-2.5", "4.1", "8.0", "-2.5", "37.7", "4.1", "0.0"}},
        {"F", {"39.2", "98.6", "-4.0", "39.2", "451.0"}},
        {"C", {"-50.0", "1.0", "999999.9", "1.0", "-50.0"}},
    };
    for (const Case& c : cases) {
        const bool fahrenheit = std::string(c.unit) == "F";
        const std::string unit = fahrenheit ? kF : kC;
        SampleRows rows;
        std::vector<double> celsius;
        for (const std::string& v : c.values) {
            // Channel 1 holds only a coded reading, so channel 0 alone carries values.
            rows.push_back(Row("2024/03/01", "10:00:00", v + " " + unit, "_err " + unit));
            const double value = std::stod(v);
            // The reference converts each Fahrenheit reading to Celsius before taking the mean,
            // and the expectation converts the result back.
            celsius.push_back(fahrenheit ? (value - 32.0) * 5.0 / 9.0 : value);
        }
        SCOPED_TRACE(c.values.front());
        const double want = *MeanKineticTemperatureCelsius(celsius, kDefaultActivationEnergy);
        // EXPECT_EQ rather than EXPECT_NEAR: the channel's result must equal the reference
        // exactly.
        EXPECT_EQ(*ChannelMeanKineticTemperature(rows, 0, unit, kDefaultActivationEnergy),
                  fahrenheit ? want * 9.0 / 5.0 + 32.0 : want);
    }
}

} // namespace
} // namespace qv7
