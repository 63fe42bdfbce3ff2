// Archiving from the command line, as a scheduled job would: a ring logger dumped over
// simulated days, its history split into an archive by day, listed, sorted, the archive
// deleted, and the logger dumped again into the fresh history.

#include "CliWorkspaceFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>

namespace qv7 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each test gets its own workspace, created from the prefix given here, with a simulated logger
// and the command-line program run against it.
class CliArchives : public test::CliWorkspaceFixture {
  protected:
    CliArchives() : CliWorkspaceFixture("qv7-cli-archive-") {}

    // Sample lines by their time stamp, from every file under folder with the extension.
    static std::multiset<std::string> Samples(const fs::path& file) {
        // Only whole sample lines are kept, compared byte for byte. The multiset counts a line
        // stored twice twice, so duplicates show up in the comparisons.
        std::multiset<std::string> samples;
        std::ifstream in(file, std::ios::binary);
        for (std::string line; std::getline(in, line);)
            if (line.size() > 19 && line[4] == '/' && line[19] == ';')
                samples.insert(line);
        return samples;
    }
};

TEST_F(CliArchives, SplitByDayListSortDeleteAndDumpAgain) {
    // Hourly samples over 25 days, the clock running an hour a second.
    startSimulator({"--ring-memory", "--recording", "--samples", "600", "--interval-code", "10",
                    "--time-scale", "3600", "--serial", "44556677"});
    // --no and --yes answer the program's questions. The delete below shows --no declining and
    // --yes agreeing.
    ASSERT_EQ(cli({"--no", "register", "Cold room 5"}).exitCode, 0);
    ASSERT_EQ(cli({"--no", "download"}).exitCode, 0);
    ASSERT_EQ(cli({"--no", "download"}).exitCode, 0);
    const fs::path folder = workspace_ / "ContMemoryFiles" / "44556677";
    const fs::path history = folder / "44556677_HistoryFile.dlg";
    const auto stored = Samples(history);
    // More than 48 samples means the history spans more than two days, so a split by day yields
    // several elements.
    ASSERT_GT(stored.size(), 48u);

    auto r = cli({"archive", "list", "44556677"});
    // Before any split, listing fails with exit 1.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("No Archives found"), std::string::npos) << r.errors;

    r = cli({"archive", "split", "44556677", "--store", "day", "--date-time", "2024/06/01 12:00:00",
             "--note", "first month"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.errors.find("Archiving successful"), std::string::npos) << r.errors;
    r = cli({"archive", "list", "44556677"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    // A list row reads name;date-time;period;element count;note. The count is checked against the
    // files further down.
    const std::string prefix = "archive0;2024/06/01 12:00:00;Days;";
    ASSERT_EQ(r.output.substr(0, prefix.size()), prefix) << r.output;
    EXPECT_EQ(r.output.substr(r.output.rfind(';')), ";first month\n");

    // Every sample is once in the archive or the new history, and every file verifies.
    std::multiset<std::string> after = Samples(history);
    const fs::path archive = folder / "Archive" / "archive0";
    int elements = 0;
    for (const auto& entry : fs::directory_iterator(archive)) {
        if (entry.path().extension() != ".arc")
            continue;
        ++elements;
        const auto samples = Samples(entry.path());
        after.insert(samples.begin(), samples.end());
        EXPECT_EQ(cli({"verify", entry.path().string()}).exitCode, 0) << entry.path();
    }
    EXPECT_EQ(after, stored);
    // 25 days of hourly samples, split by day, give at least 24 elements.
    EXPECT_GE(elements, 24);
    EXPECT_EQ(r.output, prefix + std::to_string(elements) + ";first month\n");
    EXPECT_EQ(cli({"verify", history.string()}).exitCode, 0);

    // The period still in progress, sorted by hour: one section per sample.
    r = cli({"sort", history.string(), "--by", "hour"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.output.substr(0, 10), "Section 1 ");
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'),
              2 * static_cast<long>(Samples(history).size()));

    // The declined delete exits 1 and keeps the archive folder.
    r = cli({"--no", "archive", "delete", "44556677", "archive0"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(fs::exists(archive));
    r = cli({"--yes", "archive", "delete", "44556677", "archive0"});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_EQ(cli({"archive", "list", "44556677"}).exitCode, 1);

    // After the delete, a new download still writes a history that verifies.
    r = cli({"--no", "download"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(cli({"verify", history.string()}).exitCode, 0);
}

// A history over 6000000 bytes is refused for new dumps until it has been archived.
TEST_F(CliArchives, AHistoryPastItsSizeLimitTakesDumpsAgainOnceArchived) {
    startSimulator({"--ring-memory", "--recording", "--samples", "30", "--serial", "44556677"});
    // Registers the logger by hand, pointing at the history file written below.
    writeFile("Instr_ContMem.txt",
              "KX420-2;44556677;   QUORVANA7 SIM#;44556677_HistoryFile.dlg\r\r\n");
    // Four months of samples a minute apart: more than 6000000 bytes.
    std::string history = "********** Quorvana7 KX420-2   matr:44556677  Instr ID:   QUORVANA7 "
                          "SIM Location:***********\r\r\n********** CONT MEMORY REPORT "
                          "**********\r\r\n\r\r\n#### 44556677 - 2020/01/01 00:00:00 ####\r\r\n";
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so this is 2020-01-01. timegm reads it as UTC,
    // and gmtime prints it back the same way.
    t.tm_year = 120;
    t.tm_mon = 0;
    t.tm_mday = 1;
    // 125 days × 1440 minutes give 180000 lines of 37 bytes each, about 6.66 million bytes. "%%"
    // prints a single '%'.
    for (std::time_t at = timegm(&t), end = at + 125 * 86400; at < end; at += 60) {
        char line[64];
        std::strftime(line, sizeof line,
                      "%Y/%m/%d %H:%M:%S;21.5 \xB0"
                      "C;48.0 %%\r\r\n",
                      std::gmtime(&at));
        history += line;
    }
    writeFile("ContMemoryFiles/44556677/44556677_HistoryFile.dlg", history);
    ASSERT_GT(history.size(), 6000000u);

    auto r = cli({"--yes", "download"});
    // With --yes, the refusal is still exit 1 and the warning.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("WARNING: History file too large.Now you must archive it  before "
                            "dumping new data"),
              std::string::npos)
        << r.errors;

    // A split by month named "2020" makes room. The list row then starts with that name.
    r = cli({"archive", "split", "44556677", "--store", "month", "--name", "2020"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.output.substr(0, 5), "2020;") << r.output;
    r = cli({"--yes", "download"});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    // Once archived, the same download succeeds.
    EXPECT_NE(r.output.find("Download 2 "), std::string::npos) << r.output;
}

// A dump recorded with other settings than the stored data: --archive-by moves the stored
// data into an archive first, and the history goes on with the new dump alone.
TEST_F(CliArchives, ADumpWithOtherSettingsArchivesTheStoredDataFirst) {
    const std::vector<std::string> logger = {"--ring-memory", "--recording", "--samples",
                                             "120",           "--serial",    "44556677"};
    startSimulator(logger);
    ASSERT_EQ(cli({"--no", "register", "Cold room 5"}).exitCode, 0);
    ASSERT_EQ(cli({"--no", "download"}).exitCode, 0);
    const fs::path folder = workspace_ / "ContMemoryFiles" / "44556677";
    const fs::path history = folder / "44556677_HistoryFile.dlg";
    const auto stored = Samples(history);
    ASSERT_EQ(stored.size(), 120u);

    // The logger is restarted with a different interval code, so the next dump's settings differ
    // from the stored data.
    sim_.stop(SIGTERM, 5s);
    auto options = logger;
    options.insert(options.end(), {"--interval-code", "6"});
    startSimulator(options);
    // --archive-by download moves the stored data into an archive before the new dump is written.
    const auto r = cli({"--no", "download", "--archive-by", "download"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.errors.find("the stored data are archived first"), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("Archiving successful"), std::string::npos) << r.errors;

    std::multiset<std::string> archived;
    for (const auto& entry : fs::directory_iterator(folder / "Archive" / "archive0")) {
        if (entry.path().extension() != ".arc")
            continue;
        const auto samples = Samples(entry.path());
        archived.insert(samples.begin(), samples.end());
        EXPECT_EQ(cli({"verify", entry.path().string()}).exitCode, 0) << entry.path();
    }
    EXPECT_EQ(archived, stored) << "the old data, all of them, in the archive";
    // The new dump, and only it: one separator, its samples after it.
    std::ifstream in(history, std::ios::binary);
    // Each dump starts with a line beginning "#### ", so a count of one means the history holds
    // the new dump alone.
    int separators = 0;
    for (std::string line; std::getline(in, line);)
        separators += line.rfind("#### ", 0) == 0;
    EXPECT_EQ(separators, 1);
    EXPECT_FALSE(Samples(history).empty());
    EXPECT_EQ(cli({"verify", history.string()}).exitCode, 0);
    const auto list = cli({"archive", "list", "44556677"});
    EXPECT_EQ(list.output.substr(0, 9), "archive0;") << list.output;
}

TEST_F(CliArchives, BadArgumentsAreUsageErrorsAndTouchNothing) {
    // The serial is registered, so the failures below come from the arguments and not from an
    // unknown logger.
    writeFile("Instr_ContMem.txt", "KX420;44556677;USER#Lab;44556677_HistoryFile.dlg\r\r\n");
    // Missing operands, unknown periods, conflicting options and a missing --by must each exit 2.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"archive"},
          {"archive", "split", "44556677"},
          {"archive", "split", "44556677", "--store", "fortnight"},
          {"archive", "split", "44556677", "--store", "day", "--name", "a", "--add", "b"},
          {"archive", "list"},
          {"archive", "delete", "44556677"},
          {"sort", "file.dlg"},
          {"sort", "file.dlg", "--by", "minute"},
          {"download", "--archive-by", "fortnight"},
          {"download", "--archive-by", "day", "--discard-history"}})
        EXPECT_EQ(cli(args).exitCode, 2) << ::testing::PrintToString(args);
    // A well-formed list of an unregistered serial is not a usage error: it exits 1.
    EXPECT_EQ(cli({"archive", "list", "11112222"}).exitCode, 1) << "not registered";
    // None of the failed commands may have started an archive.
    EXPECT_FALSE(
        fs::exists(workspace_ / "ContMemoryFiles" / "44556677" / "Archive" / "ArchiveInfo.inf"));
}

} // namespace
} // namespace qv7
