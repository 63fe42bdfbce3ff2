// quorvana7-cli against the logger simulator on a pseudo-terminal, as a user runs them.

#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace qv7 {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class CliWithSimulator : public ::testing::Test {
  protected:
    void SetUp() override {
        workspace_ = fs::temp_directory_path() /
                     (std::string("qv7-cli-e2e-") +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(workspace_);
        fs::create_directories(workspace_);
    }
    void TearDown() override {
        if (sim_.running())
            sim_.stop(SIGTERM, 5s);
        fs::remove_all(workspace_);
    }

    // A simulated logger reachable as COM1 of the workspace.
    void startSimulator(std::vector<std::string> options) {
        options.insert(options.end(),
                       {"--no-pacing", "--com", "1", "--workspace", workspace_.string()});
        ASSERT_TRUE(sim_.start(QV7_SIM_BINARY, options));
        ASSERT_FALSE(sim_.readLine(10s).empty()) << sim_.errors();
    }

    test::RunResult cli(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--workspace", workspace_.string(), "--port", "1"});
        return test::Run(QV7_CLI_BINARY, arguments);
    }

    void writeFile(const std::string& relative, const std::string& bytes) {
        std::ofstream(workspace_ / relative, std::ios::binary) << bytes;
    }

    fs::path workspace_;
    test::ChildProcess sim_;
};

TEST_F(CliWithSimulator, InfoPrintsTheIdentity) {
    startSimulator({"--model", "KX430", "--serial", "87654321", "--user-code", "Van 3"});
    const auto r = cli({"--no", "info"});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.output, "Model: KX430\n"
                        "Serial number: 87654321\n"
                        "User code: Van 3\n"
                        "Firmware version: V2.10\n"
                        "Firmware date: 2005/03/14\n"
                        "Recording: no\n");
    EXPECT_NE(r.errors.find("doesn't exist any Instr-File"), std::string::npos)
        << "an unregistered instrument is offered registration";
}

TEST_F(CliWithSimulator, NoLoggerOnThePortIsAConnectionError) {
    const auto r = cli({"info"}); // nothing behind /dev/ttyUSB0 here
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.output.empty());
}

TEST_F(CliWithSimulator, ProbeAndPorts) {
    startSimulator({});
    auto r = cli({"probe"});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.output.find("Quorvana7 Present on COM1"), std::string::npos);
    r = cli({"ports"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output.substr(0, 6), "COM1  ");
    EXPECT_NE(r.output.find("present"), std::string::npos);
}

TEST_F(CliWithSimulator, BadCommandLinesAreUsageErrors) {
    EXPECT_EQ(cli({"frobnicate"}).exitCode, 2);
    EXPECT_EQ(cli({"setup"}).exitCode, 2);
    EXPECT_EQ(cli({"info", "extra"}).exitCode, 2);
    EXPECT_EQ(test::Run(QV7_CLI_BINARY, {"--workspace", "/nonexistent/qv7", "ports"}).exitCode, 2);
    const auto help = test::Run(QV7_CLI_BINARY, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("Usage: quorvana7-cli"), std::string::npos);
}

} // namespace
} // namespace qv7
