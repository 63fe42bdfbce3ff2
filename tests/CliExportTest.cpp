// quorvana7-cli export and show's mean kinetic temperature, on data files in a scratch
// folder: what a nightly job gets, and how it is told what it asked wrongly.

#include "ChildProcess.h"
#include "DocumentFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv7 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each test runs the command-line tool with the scratch folder dir_ as both workspace and working
// directory, so relative output names such as out.csv land there and read and fs::exists can check
// them afterwards.
class CliExport : public test::ScratchFolder {
  protected:
    test::RunResult cli(std::vector<std::string> arguments) {
        // The arguments vector is taken by value, so putting --workspace in front leaves the
        // caller's list unchanged.
        arguments.insert(arguments.begin(), {"--workspace", dir_.string()});
        return test::Run(QV7_CLI_BINARY, arguments, dir_.string(), 60s);
    }
    std::string read(const std::string& name) {
        // Binary mode keeps the \r\n line endings, so exports are compared byte for byte.
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // A one-report KX420 file of count samples, 20.0 C and 50.0 % each.
    std::string manyRows(std::size_t count) {
        std::string file = std::string(test::kHeaderKX420) + test::kDataPreamble + "Report1\r\r\n" +
                           test::kSeparator;
        // Sample i is stamped i seconds after midnight on the first: i = 3661 gives 01:01:01, and
        // the last of 30001 rows, i = 30000, gives 08:20:00, so all rows fall on one day.
        for (std::size_t i = 0; i < count; ++i) {
            char line[64];
            // The input carries the degree sign as the single byte \xB0, while the exports below
            // expect its two-byte UTF-8 form; %% prints a literal percent sign.
            std::snprintf(line, sizeof line,
                          "2024/03/%02zu %02zu:%02zu:%02zu;20.0 \xB0"
                          "C;50.0 %%\r\r\n",
                          1 + i / 86400, i / 3600 % 24, i / 60 % 60, i % 60);
            file += line;
        }
        return write("many.dlg", file + test::kReportEnd);
    }
};

// Without --report the first report is exported, and a sample without humidity leaves its field
// empty rather than dropping the row.
TEST_F(CliExport, CsvWithTheGivenSeparators) {
    const std::string file = write("two.dlg", test::TwoReportDataFile());
    auto r = cli({"export", file, "--csv", "out.csv", "--separator", ";", "--decimal", ","});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(read("out.csv"), "Date;Time;Temperature (\xC2\xB0"
                               "C);Relative Humidity (%)\r\n"
                               "2024-03-01;10:00:00;20,1;45,0\r\n"
                               "2024-03-01;10:05:00;20,3;\r\n"
                               "2024-03-01;10:10:00;20,3;47,5\r\n");
    // Report 2 crosses midnight, so the date column changes between its two rows.
    r = cli({"export", file, "--report", "2", "--csv", "two.csv", "--separator", ",", "--decimal",
             "."});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(read("two.csv"), "Date,Time,Temperature (\xC2\xB0"
                               "C),Relative Humidity (%)\r\n"
                               "2024-03-02,23:59:30,-1.5,\r\n"
                               "2024-03-03,00:00:00,-2.0,\r\n");
}

TEST_F(CliExport, AWorkbookIsWrittenWhole) {
    const std::string file = write("two.dlg", test::TwoReportDataFile());
    const auto r = cli({"export", file, "--xlsx", "out.xlsx"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    // A zip archive: its local header comes first.
    EXPECT_EQ(read("out.xlsx").substr(0, 4), std::string("PK\x03\x04", 4));
}

// 30001 rows exceed the 30000-row limit by one, so the workbook splits into two blocks: rows 1 to
// 30000 and row 30001 alone.
TEST_F(CliExport, MoreRowsThanABlockNeedABlockOrAll) {
    const std::string file = manyRows(30001);
    auto r = cli({"export", file, "--xlsx", "out.xlsx"});
    // Exit code 2 marks a refused request, and the error names the valid block range; no workbook
    // may be left behind.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("Excel process no. 30000 data at maximum."), std::string::npos)
        << r.errors;
    EXPECT_NE(r.errors.find("--block K (1 to 2)"), std::string::npos) << r.errors;
    EXPECT_FALSE(fs::exists(dir_ / "out.xlsx"));
    r = cli({"export", file, "--xlsx", "out.xlsx", "--block", "3"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("block 3 is out of range"), std::string::npos) << r.errors;
    // Both ways out, a block that is in range or --all, must succeed on the same oversized file.
    for (const std::vector<std::string>& choice :
         {std::vector<std::string>{"--block", "2"}, std::vector<std::string>{"--all"}}) {
        std::vector<std::string> args{"export", file, "--xlsx", "out.xlsx"};
        args.insert(args.end(), choice.begin(), choice.end());
        r = cli(args);
        EXPECT_EQ(r.exitCode, 0) << r.errors;
    }
}

TEST_F(CliExport, BadRequestsAreToldAndWriteNothing) {
    const std::string file = write("two.dlg", test::TwoReportDataFile());
    // Each case pairs a bad argument list with a fragment of the error it must produce, and every
    // case must exit with code 2.
    const struct {
        std::vector<std::string> args;
        std::string told;
    } cases[] = {
        {{"export", file}, "exactly one of --text OUT, --xlsx OUT and --csv OUT"},
        {{"export", file, "--xlsx", "a.xlsx", "--csv", "a.csv"}, "exactly one of"},
        {{"export", file, "--csv", "a.csv", "--separator", ",", "--decimal", ","},
         "cannot be read back apart"},
        {{"export", file, "--csv", "a.csv", "--separator", ";;"},
         "--separator needs one character"},
        {{"export", file, "--csv", "a.csv", "--all"}, "--all is for --xlsx only"},
        {{"export", file, "--xlsx", "a.xlsx", "--block", "1", "--all"}, "exclude each other"},
        {{"export", file, "--xlsx", "a.xlsx", "--report", "3"}, "report 3 is out of range"},
        {{"export", file, "--text", "a.txt", "--block", "1"}, "--block is not for --text"},
    };
    for (const auto& c : cases) {
        // The trace names the failing case in the test report.
        SCOPED_TRACE(c.told);
        const auto r = cli(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.errors.find(c.told), std::string::npos) << r.errors;
    }
    // None of the refused requests may create its output file.
    EXPECT_FALSE(fs::exists(dir_ / "a.xlsx"));
    EXPECT_FALSE(fs::exists(dir_ / "a.csv"));
}

// Only the temperature channel T gets a mean kinetic temperature line; the humidity channel RH
// gets none.
TEST_F(CliExport, ShowGivesTheMeanKineticTemperatureOfTemperatureChannelsOnly) {
    const std::string file = write("two.dlg", test::TwoReportDataFile());
    // 20.1, 20.3 and 20.3: close readings give nearly their mean.
    auto r = cli({"show", file});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    // The plain mean is 20.233, which prints as 20.23.
    EXPECT_NE(r.output.find("T: mean kinetic temperature 20.23 \xC2\xB0"
                            "C\n"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("RH: mean kinetic"), std::string::npos) << r.output;
    // An activation energy of 0 is refused with exit code 2, like the other bad requests.
    r = cli({"show", file, "--activation-energy", "0"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("--activation-energy needs a number"), std::string::npos) << r.errors;
}

} // namespace
} // namespace qv7
