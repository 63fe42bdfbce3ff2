// quorvana7-cli's file commands (verify, reports, show, graph) on files that are not what
// they should be: every one ends with a message and an exit code, never blocks, and never
// needs more memory than a line.

#include "ChildProcess.h"
#include "DocumentFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace qv7 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class CliFileCommands : public test::ScratchFolder {
  protected:
    test::RunResult cli(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--workspace", dir_.string()});
        return test::Run(QV7_CLI_BINARY, arguments, {}, 30s);
    }
    // The file command with file in its FILE place.
    static std::vector<std::string> CommandOn(const std::string& command, const std::string& file) {
        if (command == "graph")
            return {"graph", file, "-o", "out.png"};
        return {command, file};
    }
};

const char* const kFileCommands[] = {"verify", "reports", "show", "graph"};

TEST_F(CliFileCommands, AnEmptyFileNameIsNamedAsTheFault) {
    for (const char* command : kFileCommands) {
        SCOPED_TRACE(command);
        const auto r = cli(CommandOn(command, ""));
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.errors.find(std::string(command) + ": the file name is empty"),
                  std::string::npos)
            << r.errors;
        EXPECT_TRUE(r.output.empty()) << r.output;
    }
}

TEST_F(CliFileCommands, FifosDevicesAndFoldersAreRefusedWithoutBlocking) {
    const std::string fifo = (dir_ / "pipe.dlg").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(dir_ / "folder.dlg");
    for (const std::string& file :
         {fifo, std::string("/dev/zero"), (dir_ / "folder.dlg").string()}) {
        for (const char* command : kFileCommands) {
            SCOPED_TRACE(std::string(command) + " " + file);
            const auto r = cli(CommandOn(command, file));
            EXPECT_EQ(r.exitCode, 2) << "-1 is a program that had to be killed";
            EXPECT_NE(r.errors.find(file + " is not a regular file"), std::string::npos)
                << r.errors;
        }
    }
    EXPECT_FALSE(fs::exists(dir_ / "out.png"));
}

TEST_F(CliFileCommands, AReportWithoutSamplesFails) {
    // The second report of the file ends before its first sample.
    const std::string file = write(
        "empty.dlg", std::string(test::kHeaderKX420) + test::kDataPreamble + "Report1\r\r\n" +
                         test::kSeparator + "2024/03/01 10:00:00;20.1 \xB0" + "C;45.0 %\r\r\n" +
                         test::kReportEnd + "Report2\r\r\n" + test::kSeparator + test::kReportEnd);
    auto r = cli({"show", file, "--report", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.output.find("Samples: 1\n"), std::string::npos) << r.output;

    r = cli({"show", file, "--report", "2"});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.errors.find("report 2 of " + file + " holds no samples"), std::string::npos)
        << r.errors;
    EXPECT_TRUE(r.output.empty()) << "no summary of nothing: " << r.output;

    r = cli({"graph", file, "--report", "2", "-o", (dir_ / "out.png").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("report 2 of " + file + " holds no samples"), std::string::npos)
        << r.errors;
    EXPECT_FALSE(fs::exists(dir_ / "out.png"));
}

// A sanitizer's shadow memory does not fit under an address-space limit.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kAddressSpaceLimitWorks = false;
#else
constexpr bool kAddressSpaceLimitWorks = true;
#endif

TEST_F(CliFileCommands, AFileWithoutLineBreaksIsReadInBoundedMemory) {
    if (!kAddressSpaceLimitWorks)
        GTEST_SKIP() << "address-space limits do not work under a sanitizer";
    // A data file's header, then 200 MB without a line break (a sparse file: nothing is
    // written to the disk). Held whole, one line would need more than the limit.
    const std::string file = write("long.dlg", test::kHeaderKX420);
    ASSERT_EQ(::truncate(file.c_str(), 200 << 20), 0);
    constexpr int kLimitKiB = 160 << 10;
    for (const char* command : {"verify", "reports", "show"}) {
        SCOPED_TRACE(command);
        const auto r =
            test::Run("/bin/sh",
                      {"-c", "ulimit -v " + std::to_string(kLimitKiB) + " && exec \"$0\" \"$@\"",
                       QV7_CLI_BINARY, "--workspace", dir_.string(), command, file},
                      {}, 120s);
        EXPECT_EQ(r.errors.find("bad_alloc"), std::string::npos) << r.errors;
        EXPECT_TRUE(r.exitCode == 1 || r.exitCode == 2) << r.exitCode << " " << r.errors;
    }
    // The same program under the same limit reads a file it can hold.
    const std::string small = write("two.dlg", test::TwoReportDataFile());
    const auto r =
        test::Run("/bin/sh",
                  {"-c", "ulimit -v " + std::to_string(kLimitKiB) + " && exec \"$0\" \"$@\"",
                   QV7_CLI_BINARY, "--workspace", dir_.string(), "reports", small},
                  {}, 60s);
    EXPECT_EQ(r.exitCode, 0) << r.errors;
}

} // namespace
} // namespace qv7
