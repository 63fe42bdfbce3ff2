#pragma once
// A fresh workspace folder per test, a simulated logger reachable as a COM port of it,
// and quorvana7-cli run in it: what the command line's end-to-end tests share.

#include "ChildProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qv7::test {

// The sample lines of a file (the ones that begin with a digit, their date), in order and
// with their line ends as on disk.
inline std::vector<std::string> SampleLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] >= '0' && line[0] <= '9')
            lines.push_back(line);
    return lines;
}

class CliWorkspaceFixture : public ::testing::Test {
  protected:
    explicit CliWorkspaceFixture(std::string folderPrefix) : prefix_(std::move(folderPrefix)) {}

    void SetUp() override {
        workspace_ = UniqueTempDir(prefix_ +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(workspace_);
        // The password file an installation brings (the build tree's copy): the program
        // starts unlocked.
        std::filesystem::copy_file(QV7_DEFAULT_PASSWORD_FILE, workspace_ / "MFC_42.DLL");
    }
    void TearDown() override {
        if (sim_.running())
            sim_.stop(SIGTERM, std::chrono::seconds(5));
        std::filesystem::remove_all(workspace_);
    }

    // A simulated logger reachable as COM port of the workspace.
    void startSimulator(std::vector<std::string> options, int port = 1) {
        options.insert(options.end(), {"--no-pacing", "--com", std::to_string(port), "--workspace",
                                       workspace_.string()});
        ASSERT_TRUE(sim_.start(QV7_SIM_BINARY, options));
        ASSERT_FALSE(sim_.readLine(std::chrono::seconds(10)).empty()) << sim_.errors();
    }

    // The arguments that run the program in the workspace on COM1, at the test pace or,
    // for the tests that keep one run of each path honest, at the logger's real one.
    std::vector<std::string> cliArguments(const std::vector<std::string>& arguments) const {
        std::vector<std::string> all = {"--workspace", workspace_.string(), "--port", "1"};
        if (!realPace_)
            all.insert(all.begin(), "--test-pace");
        all.insert(all.end(), arguments.begin(), arguments.end());
        return all;
    }
    RunResult cli(const std::vector<std::string>& arguments) {
        return test::Run(QV7_CLI_BINARY, cliArguments(arguments));
    }

    void writeFile(const std::string& relative, const std::string& bytes) {
        std::filesystem::create_directories((workspace_ / relative).parent_path());
        std::ofstream(workspace_ / relative, std::ios::binary) << bytes;
    }

    std::filesystem::path workspace_;
    ChildProcess sim_;
    bool realPace_ = false;

  private:
    std::string prefix_;
};

} // namespace qv7::test
