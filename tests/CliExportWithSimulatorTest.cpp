// A nightly job against the simulated logger: download, then the workbook, the CSV and the
// PDF of what came, the PDF's footer saying the sealed data are compliant.

#include "ChildProcess.h"
#include "CliWorkspaceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qv7 {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes so that signature bytes compare unchanged. A file that cannot
// be opened reads as an empty string, so the prefix checks below fail instead of throwing.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CliExportWithSimulator : public test::CliWorkspaceFixture {
  protected:
    // The prefix starts the name of each test's temporary workspace folder.
    CliExportWithSimulator() : CliWorkspaceFixture("qv7-cli-export-") {}
};

TEST_F(CliExportWithSimulator, ADownloadedReportGoesToWorkbookCsvAndPdf) {
    // One report of 150 samples. The CSV line count further down depends on that 150.
    startSimulator(
        {"--model", "KX410-2", "--serial", "55667788", "--reports", "1", "--samples", "150"});
    writeFile("Instr_ContMem.txt",
              "KX410-2;55667788;   QUORVANA7 SIM#Van 7;55667788_HistoryFile.dlg\r\r\n");
    // Prompts are answered no. The download leaves dump_file.dlg1 in the workspace, and every
    // later command reads it.
    ASSERT_EQ(cli({"--no", "download"}).exitCode, 0);
    const std::string dump = (workspace_ / "dump_file.dlg1").string();

    auto r = cli({"export", dump, "--xlsx", (workspace_ / "r.xlsx").string()});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    // An .xlsx workbook is a zip archive, so it must start with the zip local-header bytes
    // "PK\x03\x04".
    EXPECT_EQ(ReadAll(workspace_ / "r.xlsx").substr(0, 4), std::string("PK\x03\x04", 4));

    // The semicolon separator and the comma decimal mark are passed explicitly rather than left at
    // their defaults.
    r = cli({"export", dump, "--csv", (workspace_ / "r.csv").string(), "--separator", ";",
             "--decimal", ","});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const std::string csv = ReadAll(workspace_ / "r.csv");
    // One header line plus 150 sample lines, each ending in '\n', makes 151.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 151) << "a header and 150 samples";

    r = cli({"print", dump, "-o", (workspace_ / "r.pdf").string()});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(ReadAll(workspace_ / "r.pdf").substr(0, 5), "%PDF-");
    // Without pdftotext the test is skipped, but the file checks above have already run.
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF's text is not read";
    // With "-" as its output, pdftotext writes the PDF's text to standard output, which arrives
    // here as text.output.
    const auto text =
        test::Run("/usr/bin/env", {"pdftotext", (workspace_ / "r.pdf").string(), "-"});
    EXPECT_NE(text.output.find("DataFile compliant to EN12830"), std::string::npos) << text.output;
}

} // namespace
} // namespace qv7
