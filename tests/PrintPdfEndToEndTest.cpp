// quorvana7-cli print, run as a nightly job runs it: the table's pages and the graph page
// as a PDF, without a display. The text is read back with pdftotext where it is installed.

#include "ChildProcess.h"
#include "DocumentFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace qv7 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Counts page objects as the in-process test does, here with std::regex over the raw PDF bytes.
int PageCountOf(const std::string& pdf) {
    static const std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

class PrintCommand : public test::ScratchFolder {
  protected:
    // Runs with the scratch folder as both workspace and working directory, so relative -o names
    // land there, and with a 120 s limit.
    test::RunResult cli(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--workspace", dir_.string()});
        // No display: the job must not need one.
        return test::Run(
            "/usr/bin/env",
            [&] {
                // env -u removes both display variables before starting the command-line binary,
                // so the print must succeed without a display.
                std::vector<std::string> all{"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                                             QV7_CLI_BINARY};
                all.insert(all.end(), arguments.begin(), arguments.end());
                return all;
            }(),
            dir_.string(), 120s);
    }
    // The PDF's text, or empty with a skip when pdftotext is not installed.
    std::string pdfText(const std::string& pdf) {
        // An empty path means pdftotext was not found, and the caller then skips.
        const std::string tool = test::FindProgram("pdftotext");
        if (tool.empty())
            return {};
        // -layout keeps each printed row on one text line, and - sends the text to standard
        // output, which becomes r.output.
        const auto r = test::Run(tool, {"-layout", pdf, "-"});
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        return r.output;
    }
};

TEST_F(PrintCommand, TheTablePrintsAsPdfWithTitleAndFooter) {
    // write saves the data file in the scratch folder and returns its path.
    const std::string file = write("two.dlg", test::TwoReportDataFile());
    auto r = cli({"print", file, "--title", "Cold room, week 10", "-o", "table.pdf"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const std::string pdf = test::ReadAll(dir_ / "table.pdf");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(PageCountOf(pdf), 2) << "the table's page, then the report page";

    r = cli({"print", file, "--graph", "-o", "graph.pdf"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    // The graph alone prints on one page.
    EXPECT_EQ(PageCountOf(test::ReadAll(dir_ / "graph.pdf")), 1);

    const std::string text = pdfText((dir_ / "table.pdf").string());
    // The skip comes after the page counts, so those checks still run where pdftotext is missing.
    if (text.empty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF's text is not read";
    EXPECT_NE(text.find("Cold room, week 10"), std::string::npos) << text;
    EXPECT_NE(text.find("2024/03/01"), std::string::npos) << text;
    // The file's seal does not verify: every page says so.
    EXPECT_NE(text.find("*** Quorvana7@ DataFile NOT COMPLIANT to EN12830 UserID: ROOM 12 SN: "
                        "00123456 ***"),
              std::string::npos)
        << text;
    const std::string graph = pdfText((dir_ / "graph.pdf").string());
    // The graph page prints the start date and the sampling step.
    EXPECT_NE(graph.find("Start Date: 2024/03/01 10:00:00"), std::string::npos) << graph;
    EXPECT_NE(graph.find("Step: 05 min"), std::string::npos) << graph;
}

// After the table comes the report page: the summary page, or the filter's page while
// the table shows a filter's rows.
TEST_F(PrintCommand, TheReportPageFollowsTheTable) {
    const std::string file = write("two.dlg", test::TwoReportDataFile());
    auto r = cli({"print", file, "-o", "summary.pdf"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    // Filtering for temperatures over 20.2 keeps the two 20.3 rows.
    r = cli({"print", file, "--temp", "high", "--temp-high", "20.2", "-o", "filtered.pdf"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    const std::string summary = pdfText((dir_ / "summary.pdf").string());
    if (summary.empty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF's text is not read";
    for (const char* row : {"REPORT SUMMARY", "CHANNEL: ", "Sensor : ", "INSTRUMENT PARAMETER :",
                            "COMMENTS :", "LOCATION: Lab 3",
                            // 20.1, 20.3 and 20.3 C at 83.144 kJ/mol.
                            "Mean kinetic temperature : 20.23"})
        EXPECT_NE(summary.find(row), std::string::npos) << row << "\n" << summary;
    // Without a filter, no filter page is printed.
    EXPECT_EQ(summary.find("Filter Result Summary"), std::string::npos) << summary;

    // 20.3 twice, one interval, behind its separator row; the title says it is filtered.
    const std::string filtered = pdfText((dir_ / "filtered.pdf").string());
    EXPECT_NE(filtered.find("(Filtered)"), std::string::npos) << filtered;
    EXPECT_NE(filtered.find("----------"), std::string::npos) << filtered;
    EXPECT_EQ(filtered.find("20.1"), std::string::npos) << "20.1 is not over the limit";
    // The 10:10:00 row is among those kept.
    EXPECT_NE(filtered.find("10:10:00"), std::string::npos) << filtered;
    for (const char* row : {"Filter Result Summary", "FILTER SETTINGS", "TEMPERATURE FILTER",
                            "-Temperature High Threshold = 20.2", "FILTER RESULTS",
                            "Number of sample OVER High Limit : 2"})
        EXPECT_NE(filtered.find(row), std::string::npos) << row << "\n" << filtered;
    // The filter's page takes the place of the summary page.
    EXPECT_EQ(filtered.find("REPORT SUMMARY"), std::string::npos) << filtered;
}

TEST_F(PrintCommand, WithoutALocationTheFooterHoldsOnlyThePage) {
    std::string file = test::TwoReportDataFile();
    // 14 is the length of Location:Lab 3, 9 for the key and 5 for the value, so the whole entry is
    // replaced by one with -1.
    file.replace(file.find("Location:Lab 3"), 14, "Location:-1");
    const std::string path = write("unsealed.dlg", file);
    const auto r = cli({"print", path, "-o", "plain.pdf"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const std::string text = pdfText((dir_ / "plain.pdf").string());
    if (text.empty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF's text is not read";
    EXPECT_NE(text.find("Page : 1"), std::string::npos) << text;
    // No seal text appears, only the page number.
    EXPECT_EQ(text.find("EN12830"), std::string::npos) << text;
}

TEST_F(PrintCommand, BadRequestsWriteNothing) {
    const std::string file = write("two.dlg", test::TwoReportDataFile());
    const struct {
        std::vector<std::string> args;
        std::string told;
    } cases[] = {
        {{"print", file}, "print needs -o OUT.pdf"},
        {{"print", file, "-o", "x.pdf", "--report", "9"}, "report 9 is out of range"},
        {{"print", file, "-o", "x.pdf", "--title", std::string(256, 'T')}, "at most 255"},
        {{"print", file, "--graph", "--temp", "high", "--temp-high", "20.0", "-o", "x.pdf"},
         "filter options are for the table"},
        {{"print", file, "--activation-energy", "0", "-o", "x.pdf"}, "--activation-energy needs"},
    };
    // Each bad request must exit with 2 and name its problem on the error output.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        const auto r = cli(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.errors.find(c.told), std::string::npos) << r.errors;
    }
    // None of the requests that name x.pdf leaves it behind.
    EXPECT_FALSE(fs::exists(dir_ / "x.pdf"));
}

} // namespace
} // namespace qv7
