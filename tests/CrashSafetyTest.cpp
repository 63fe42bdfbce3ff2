// quorvana7-cli killed (SIGKILL, as a power cut or the out-of-memory killer would end it)
// at each step of its file writes in turn, against the logger simulator: whatever was
// stored before is still stored, exactly once, and every file is whole and verifies as it
// did.

#include "CliWorkspaceFixture.h"

#include "common/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace qv7 {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// More steps than any of these commands takes: a run that is still killed here never ends.
constexpr int kMostSteps = 40;

// The sealed files: downloads, copies, histories (".dlg", ".dlg1"...), not the files a
// download writes aside on its way.
bool IsDataFile(const fs::path& file) {
    const std::string name = file.filename().string();
    return file.extension().string().rfind(".dlg", 0) == 0 &&
           name.find(".partial") == std::string::npos && name.find(".new~") == std::string::npos;
}

class KilledProgram : public test::CliWorkspaceFixture {
  protected:
    KilledProgram() : CliWorkspaceFixture("qv7-killed-") {}

    // Every data file of the workspace and what "verify" says of it.
    std::map<fs::path, int> verifiedFiles() {
        std::map<fs::path, int> files;
        for (const auto& entry : fs::recursive_directory_iterator(workspace_))
            if (entry.is_regular_file() && IsDataFile(entry.path()))
                files[entry.path()] = cli({"verify", entry.path().string()}).exitCode;
        return files;
    }

    // Runs the command with the program killed at the first step of its file writes, then
    // at the second, and so on until a run ends by itself. After each run, every data file
    // there was is still there and verifies as it did, and check() looks at the rest.
    // The number of runs that were killed. reset(), when given, lays out the workspace
    // afresh before each run; otherwise each run starts from what the last one left.
    int killAtEachStep(const std::vector<std::string>& arguments,
                       const std::function<void()>& check,
                       const std::function<void()>& reset = {}) {
        for (int step = 1; step <= kMostSteps; ++step) {
            SCOPED_TRACE("killed at file step " + std::to_string(step));
            if (reset)
                reset();
            const auto before = verifiedFiles();
            test::ChildProcess program;
            program.setEnvironment(kKillAtFileStepVariable, std::to_string(step));
            EXPECT_TRUE(program.start(QV7_CLI_BINARY, cliArguments(arguments)));
            const int code = program.wait(120s);
            const auto after = verifiedFiles();
            for (const auto& [file, verified] : before) {
                const auto now = after.find(file);
                EXPECT_TRUE(now != after.end()) << file << " is gone";
                if (now != after.end()) {
                    EXPECT_EQ(now->second, verified) << file << " no longer verifies as it did";
                }
            }
            check();
            if (program.endSignal() == 0) {
                EXPECT_EQ(code, 0) << program.errors();
                return step - 1;
            }
            EXPECT_EQ(program.endSignal(), SIGKILL) << program.errors();
            if (::testing::Test::HasFailure())
                return step;
        }
        ADD_FAILURE() << "still killed after " << kMostSteps << " file steps";
        return kMostSteps;
    }
};

TEST_F(KilledProgram, DownloadOfANormalLoggerKeepsTheEarlierDownloadWhole) {
    startSimulator(
        {"--model", "KX410-2", "--serial", "55667788", "--reports", "2", "--samples", "150"});
    std::ofstream(workspace_ / "Instr_ContMem.txt", std::ios::binary)
        << "KX410-2;55667788;   QUORVANA7 SIM#Van 7;55667788_HistoryFile.dlg\r\r\n";
    const std::string copy = (workspace_ / "copy.dlg").string();
    const std::vector<std::string> download = {"--no", "download", "-o", copy};
    ASSERT_EQ(cli(download).exitCode, 0);
    const std::string reports = cli({"reports", copy}).output;
    ASSERT_FALSE(reports.empty());

    const int killed = killAtEachStep(download, [&] {
        // The logger keeps its memory: whichever download the files hold, it is whole.
        EXPECT_EQ(cli({"reports", copy}).output, reports);
        EXPECT_EQ(cli({"reports", (workspace_ / "dump_file.dlg1").string()}).output, reports);
    });
    EXPECT_GE(killed, 3) << "the dump file and its copy are both replaced";
}

TEST_F(KilledProgram, RingDumpKeepsEverySampleOfTheHistoryOnce) {
    startSimulator({"--ring-memory", "--recording", "--samples", "600", "--time-scale", "600",
                    "--serial", "44556677"});
    ASSERT_EQ(cli({"--no", "register", "Cold room 5"}).exitCode, 0);
    const fs::path history =
        workspace_ / "ContMemoryFiles" / "44556677" / "44556677_HistoryFile.dlg";
    ASSERT_EQ(cli({"--no", "download"}).exitCode, 0);
    auto stored = test::SampleLines(history);
    ASSERT_FALSE(stored.empty());

    const int killed = killAtEachStep({"--no", "download"}, [&] {
        const auto now = test::SampleLines(history);
        ASSERT_GE(now.size(), stored.size());
        EXPECT_TRUE(std::equal(stored.begin(), stored.end(), now.begin()))
            << "a sample stored before was changed or lost";
        std::set<std::string> stamps;
        for (const auto& line : now)
            EXPECT_TRUE(stamps.insert(line.substr(0, 19)).second) << "stored twice: " << line;
        stored = now;
    });
    EXPECT_GE(killed, 3) << "the dump file and the history are both replaced";
    EXPECT_EQ(cli({"verify", history.string()}).exitCode, 0);
}

// The sample lines of every archive the archive list names, through its element index:
// an element an interrupted split left without an index line is in no archive.
std::vector<std::string> ArchivedSamples(const fs::path& archiveFolder) {
    std::vector<std::string> samples;
    std::ifstream list(archiveFolder / "ArchiveInfo.inf", std::ios::binary);
    std::string line;
    while (std::getline(list, line)) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, ';');)
            fields.push_back(field);
        if (fields.size() < 8)
            continue;
        const fs::path folder = archiveFolder / fields[3];
        std::ifstream index(folder / (fields[3] + ".inf"), std::ios::binary);
        for (std::string entry; std::getline(index, entry);) {
            const std::string file = entry.substr(0, entry.find(';'));
            if (entry.find("Empty Archive") != std::string::npos)
                continue;
            EXPECT_TRUE(fs::exists(folder / file)) << "the index names a missing " << file;
            const auto lines = test::SampleLines(folder / file);
            samples.insert(samples.end(), lines.begin(), lines.end());
        }
    }
    return samples;
}

TEST_F(KilledProgram, SplitKeepsEverySampleInTheHistoryOrInAWholeArchive) {
    const fs::path folder = workspace_ / "ContMemoryFiles" / "44556677";
    const fs::path history = folder / "44556677_HistoryFile.dlg";
    std::vector<std::string> samples;
    std::string text = "********** Quorvana7 KX420   matr:44556677  Instr ID:USER "
                       "Location:***********\r\r\n********** CONT MEMORY REPORT "
                       "**********\r\r\n\r\r\n";
    for (int day = 1; day <= 3; ++day) {
        text += "#### 44556677 - 2024/05/0" + std::to_string(day) + " 20:00:00 ####\r\r\n";
        for (int hour = 20; hour < 28; hour += 2) {
            char line[64];
            std::snprintf(line, sizeof line,
                          "2024/05/%02d %02d:00:00;2%d.0 \xB0"
                          "C;50.0 %%\r\r",
                          day + hour / 24, hour % 24, hour % 10);
            samples.push_back(line);
            text += std::string(line) + "\n";
        }
    }
    const auto reset = [&] {
        fs::remove_all(workspace_ / "ContMemoryFiles");
        fs::create_directories(folder / "Archive");
        std::ofstream(workspace_ / "Instr_ContMem.txt", std::ios::binary)
            << "KX420;44556677;USER#;44556677_HistoryFile.dlg\r\r\n";
        std::ofstream(history, std::ios::binary) << text;
    };
    const auto everySampleKept = [&] {
        auto kept = test::SampleLines(history);
        const auto archived = ArchivedSamples(folder / "Archive");
        kept.insert(kept.end(), archived.begin(), archived.end());
        for (const auto& sample : samples)
            EXPECT_NE(std::find(kept.begin(), kept.end(), sample), kept.end())
                << "lost: " << sample;
    };
    const std::vector<std::string> split = {"archive", "split", "44556677", "--store", "day"};
    const int killed = killAtEachStep(split, everySampleKept, reset);
    EXPECT_GE(killed, 5) << "three elements, the index, the list and the history are written";

    // The run that ended by itself holds each sample exactly once.
    auto after = ArchivedSamples(folder / "Archive");
    const auto back = test::SampleLines(history);
    after.insert(after.end(), back.begin(), back.end());
    EXPECT_EQ(after, samples);
}

TEST_F(KilledProgram, RegisteringRewritesTheRegistryWholeOrNotAtAll) {
    startSimulator({"--ring-memory", "--model", "KX420-2", "--serial", "44556677"});
    const auto reset = [&] {
        fs::remove_all(workspace_ / "ContMemoryFiles");
        std::ofstream(workspace_ / "Instr_ContMem.txt", std::ios::binary)
            << "KX410-2;55667788;   QUORVANA7 SIM#Van 7;55667788_HistoryFile.dlg\r\r\n"
               "KX430;11223344;   Store#Cold room 1;11223344_HistoryFile.dlg\r\r\n";
    };
    reset();
    const std::string earlier = cli({"instruments"}).output;
    ASSERT_NE(earlier.find("11223344"), std::string::npos) << earlier;
    const std::string added =
        earlier + "KX420-2;44556677;   QUORVANA7 SIM;Cold room 5;44556677_HistoryFile.dlg\n";

    const int killed = killAtEachStep(
        {"--no", "register", "Cold room 5"},
        [&] {
            const std::string now = cli({"instruments"}).output;
            EXPECT_TRUE(now == earlier || now == added) << now;
        },
        reset);
    EXPECT_GE(killed, 1);
    EXPECT_EQ(cli({"instruments"}).output, added);
}

} // namespace
} // namespace qv7
