// A download from the simulated logger, then the limit filter, the summary page and the
// text export from the command line: the rows printed are those the window's result list,
// table and export hold for the same report.

#include "CliWorkspaceFixture.h"

#include "analysis/DataDocument.h"
#include "analysis/FilterResultText.h"
#include "analysis/FilterSetupRules.h"
#include "analysis/TextExport.h"
#include "common/Codepage.h"
#include "common/Format.h"
#include "common/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace qv7 {
namespace {

class CliFilterWithSimulator : public test::CliWorkspaceFixture {
  protected:
    CliFilterWithSimulator() : CliWorkspaceFixture("qv7-filter-e2e-") {}
};

TEST_F(CliFilterWithSimulator, DownloadThenFilterSummaryAndExportOfTheReport) {
    startSimulator({"--model", "KX420-2", "--reports", "1", "--samples", "120"});
    auto r = cli({"--no", "download"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const std::string dump = (workspace_ / "dump_file.dlg1").string();

    // A high limit halfway between the report's lowest and highest temperature, so that
    // the filter has intervals to find.
    DataDocument document;
    ScriptedPrompt prompt;
    ASSERT_EQ(OpenDataFile(document, dump, prompt), DocumentStatus::Ok);
    const double low = FilterValue(document.summary.channels.at(0).minimum);
    const double high = FilterValue(document.summary.channels.at(0).maximum);
    ASSERT_LT(low, high);
    const std::string limit = FormatText("%.1f", (low + high) / 2);

    LimitFilterSetup setup;
    ASSERT_TRUE(ConfirmFilterSetup(setup, {true, true, false, false, limit, ""}, {}, 0, 0));
    const LimitFilterRun run =
        RunLimitFilter(document.rows, document.summary.samplingInterval, 0, setup);
    ASSERT_GT(run.result.intervalsOverHigh, 0);
    std::string expected = "Filter Selected : Temperature\n";
    for (const auto& row : FilterResultRows(run))
        expected += row + "\n";

    r = cli({"filter", dump, "--temp", "high", "--temp-high", limit});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.output, expected);

    // The filtered table exported as the window exports it.
    const std::string out = (workspace_ / "filtered.txt").string();
    r = cli({"export", dump, "--temp", "high", "--temp-high", limit, "--text", out});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    DataTableRows shown(document.rows);
    shown.applyFilter(run.rows, run.rows.size());
    std::ifstream in(out, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), FormattedText(shown, 2));

    r = cli({"summary", dump});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.output.find("Max : " + Cp1252ToUtf8(document.summary.channels[0].maximum)),
              std::string::npos)
        << r.output;
}

} // namespace
} // namespace qv7
