// quorvana7-cli's filter, summary and export on a data file: the rows the window's result
// list, summary pages and export hold, and a setup the dialog would refuse told in its
// words.

#include "ChildProcess.h"
#include "DocumentFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace qv7 {
namespace {

using namespace std::chrono_literals;

// Writes one small report file into each test's scratch folder, and runs the command-line program
// against it.
class CliAnalysisCommands : public test::ScratchFolder {
  protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        // The temperatures the filter's edge cases name, five minutes apart.
        std::string body = std::string(test::kHeaderKX420) + test::kDataPreamble + "Report1\r\r\n" +
                           test::kSeparator;
        // Values around 30.0 test the threshold's edges: 29.9 is below, 30.0 is equal, 30.1 and
        // 30.2 are above, 29.0 breaks the run, and 31.0 starts a new one.
        const char* const values[] = {"29.9", "30.0", "30.1", "30.2", "29.0", "31.0"};
        // The minutes are padded only for i < 2: i=0 gives "10:00:00", i=1 gives "10:05:00", i=2
        // gives "10:10:00". Humidity runs 50.0 % to 55.0 %.
        for (int i = 0; i < 6; ++i)
            body += "2024/06/01 10:" + std::string(i < 2 ? "0" : "") + std::to_string(i * 5) +
                    ":00;" + values[i] + " \xB0" + "C;5" + std::to_string(i) + ".0 %\r\r\n";
        file = write("report.dlg", body + test::kReportEnd);
    }

    test::RunResult cli(std::vector<std::string> arguments) {
        // The workspace is the scratch folder, so every run finds and writes its files there.
        arguments.insert(arguments.begin(), {"--workspace", dir_.string()});
        return test::Run(QV7_CLI_BINARY, arguments, {}, 30s);
    }

    std::string file;
};

TEST_F(CliAnalysisCommands, FilterPrintsTheSelectionAndTheResultList) {
    // Over 30.0 are 30.1 (10:10), 30.2 (10:15) and 31.0 (10:25), so equal is not over. The 29.0 at
    // 10:20 splits them into two intervals. Each sample counts five minutes: 10 min for the first
    // interval, 5 for the second, 15 in total.
    const auto r = cli({"filter", file, "--temp", "high", "--temp-high", "30.0"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.output,
              "Filter Selected : Temperature\n"
              "------------------------------------  Num Samples out of limits  "
              "-----------------------------------\n"
              "Number of sample OVER High Limit : 3  samples grouped in  2 intervals\n"
              "--------------------------------------------------------------------------------"
              "-----------------------------------\n"
              "\n"
              "HIGH LIMIT\n"
              "-------------------\n"
              "Max Time Interval OVER High Limit : 10  min  at date 2024/06/01 10:10:00\n"
              "Min Time Interval OVER High Limit : 5  min  at date 2024/06/01 10:25:00\n"
              "Total Time  OVER High Limit : 15  min  \n");
}

TEST_F(CliAnalysisCommands, FilterRowsAreTheFilteredTableWithItsSeparators) {
    const auto r =
        cli({"filter", file, "--rh", "window", "--rh-high", "52.0", "--rh-low", "51", "--rows"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.output, "----------;----------;----------;----------\n"
                        "2024/06/01;10:05:00;30.0 \xC2\xB0"
                        "C;51.0 %\n"
                        "2024/06/01;10:10:00;30.1 \xC2\xB0"
                        "C;52.0 %\n");
}

TEST_F(CliAnalysisCommands, ASetupTheDialogRefusesIsToldAndFails) {
    struct Case {
        std::vector<std::string> options;
        const char* message;
    };
    // A window whose limits are equal, a letter O in place of a zero, a value out of range, and
    // two decimals. Each must exit 1 with nothing on standard output.
    for (const Case& c :
         {Case{{"--temp", "window", "--temp-high", "20.0", "--temp-low", "20.0"},
               "ERROR: Wrong interval range"},
          Case{{"--temp", "high", "--temp-high", "3O.0"}, "ERROR: Inserted an invalid character"},
          Case{{"--temp", "low", "--temp-low", "1000"},
               "WARNING: Allowed number between -999.9 and 999.9.\nAt max 1 decimal digit"},
          Case{{"--temp", "high", "--temp-high", "30.25"},
               "WARNING: Allowed number between -999.9 and 999.9.\nAt max 1 decimal digit"}}) {
        std::vector<std::string> arguments = {"filter", file};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const auto r = cli(arguments);
        EXPECT_EQ(r.exitCode, 1) << c.message;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
        EXPECT_EQ(r.output, "") << c.message;
    }
    // A condition without its threshold is a command line the options cannot mean.
    const auto r = cli({"filter", file, "--temp", "high"});
    // Exit code 2 marks a malformed command line, as against 1 for a setup refused with the
    // dialog's message.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("--temp-high"), std::string::npos) << r.errors;
}

TEST_F(CliAnalysisCommands, ExportWritesWhatTheTableShows) {
    const std::string out = (dir_ / "out.txt").string();
    // Under 30.0 are 29.9 (10:00) and 29.0 (10:20), so equal is not under. They are not
    // consecutive, so each interval gets its own separator row.
    auto r = cli({"export", file, "--temp", "low", "--temp-low", "30.0", "--text", out});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    // Read in binary mode so the "\r\n" line ends reach the comparison unchanged.
    std::ifstream in(out, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, "----------;----------;;;\r\n"
                     "2024/06/01;10:00:00;29.9;50.0;\r\n"
                     "----------;----------;;;\r\n"
                     "2024/06/01;10:20:00;29.0;54.0;\r\n");

    // A folder that is not there: the window's message, and no file.
    const std::string nowhere = (dir_ / "missing" / "out.txt").string();
    // Without a filter, this checks only the failure to open the file: exit 2 and no file created.
    r = cli({"export", file, "--text", nowhere});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("Error : Unable to open selected file ."), std::string::npos)
        << r.errors;
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// The workbook and CSV of a filtered report hold the table the filter shows: its
// intervals behind separator rows.
TEST_F(CliAnalysisCommands, WorkbookAndCsvTakeTheFilteredRows) {
    // The same threshold as the first test: 30.1 and 30.2, a break, then 31.0.
    const std::vector<std::string> filter = {"--temp", "high", "--temp-high", "30.0"};
    auto exportTo = [&](std::vector<std::string> output) {
        std::vector<std::string> arguments = {"export", file};
        arguments.insert(arguments.end(), filter.begin(), filter.end());
        arguments.insert(arguments.end(), output.begin(), output.end());
        return cli(arguments);
    };
    const std::string workbook = (dir_ / "out.xlsx").string();
    auto r = exportTo({"--xlsx", workbook});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const auto sheet =
        test::Run("/usr/bin/env", {"unzip", "-p", workbook, "xl/worksheets/sheet1.xml"});
    ASSERT_EQ(sheet.exitCode, 0) << sheet.errors;
    const std::string& xml = sheet.output;
    // The non-greedy match takes one cell element, from its opening tag to the first closing tag.
    // A cell the sheet lacks gives an empty string.
    auto cell = [&xml](const std::string& name) {
        std::smatch m;
        return std::regex_search(xml, m, std::regex("<c r=\"" + name + "\"[^>]*>.*?</c>"))
                   ? m.str()
                   : std::string();
    };
    // Separator, 30.1, 30.2, separator, 31.0: five rows, no legend.
    for (const char* separator : {"A1", "B1", "A4"})
        EXPECT_NE(cell(separator).find("<t>----------</t>"), std::string::npos) << cell(separator);
    // Separator rows hold 0 in the numeric columns C and D, and dashes in A and B.
    EXPECT_NE(cell("C1").find("<v>0</v>"), std::string::npos) << cell("C1");
    EXPECT_NE(cell("D4").find("<v>0</v>"), std::string::npos) << cell("D4");
    EXPECT_NE(cell("B2").find("<t>10:10:00</t>"), std::string::npos) << cell("B2");
    EXPECT_NE(cell("C2").find("<v>30.1</v>"), std::string::npos) << cell("C2");
    // 31.0 is stored as the number 31.
    EXPECT_NE(cell("C5").find("<v>31</v>"), std::string::npos) << cell("C5");
    // The last filtered row is row 5, so row 6 must not exist.
    EXPECT_EQ(cell("A6"), "") << "the rows below the filter's were left out";

    const std::string csv = (dir_ / "out.csv").string();
    r = exportTo({"--csv", csv, "--separator", ";", "--decimal", ","});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    std::ifstream in(csv, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // The CSV adds a header row. Its separator rows have empty fields, its dates use '-', and the
    // given decimal mark replaces the point.
    EXPECT_EQ(bytes, "Date;Time;Temperature (\xC2\xB0"
                     "C);Relative Humidity (%)\r\n"
                     ";;;\r\n"
                     "2024-06-01;10:10:00;30,1;52,0\r\n"
                     "2024-06-01;10:15:00;30,2;53,0\r\n"
                     ";;;\r\n"
                     "2024-06-01;10:25:00;31,0;55,0\r\n");

    // A filter that keeps nothing leaves nothing to export.
    r = cli({"export", file, "--temp", "high", "--temp-high", "99.0", "--xlsx",
             (dir_ / "none.xlsx").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("No data to export"), std::string::npos) << r.errors;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "none.xlsx"));
}

TEST_F(CliAnalysisCommands, SummaryIsTheReportPageOrTheFilterPage) {
    auto r = cli({"summary", file});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    // rfind at position 0 checks a prefix. The average is (29.9+30.0+30.1+30.2+29.0+31.0)/6 =
    // 180.2/6 = 30.033…, printed as 30.03.
    EXPECT_EQ(r.output.rfind("REPORT SUMMARY\n\nCHANNEL: T\n\nMax : 31.0 \xC2\xB0"
                             "C     Min : 29.0 \xC2\xB0"
                             "C    Avg : 30.03 \xC2\xB0"
                             "C\n",
                             0),
              0u)
        << r.output;
    EXPECT_NE(r.output.find("\nCOMMENTS : \n\n\nLOCATION: Lab 3\n"), std::string::npos) << r.output;

    // With a filter, the summary becomes the filter page, which repeats the threshold and the
    // count the filter prints.
    r = cli({"summary", file, "--temp", "high", "--temp-high", "30.0"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.output.rfind("Filter Result Summary\n\n***************************\n", 0), 0u)
        << r.output;
    EXPECT_NE(r.output.find("-Temperature High Threshold = 30.0\n"), std::string::npos);
    EXPECT_NE(r.output.find("\nNumber of sample OVER High Limit : 3  samples grouped in  2 "
                            "intervals\n"),
              std::string::npos)
        << r.output;
}

} // namespace
} // namespace qv7
