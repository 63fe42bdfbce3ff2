// The end-to-end tests' child processes: a sanitizer report of a child fails the test that
// ran it, whatever exit code the test expected.

#include "ChildProcess.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace qv7::test {
namespace {

TEST(ChildProcess, ASanitizerReportOfTheChildFailsTheTest) {
    struct Case {
        const char* script;
    };
    const Case cases[] = {
        {"echo '==1==ERROR: AddressSanitizer: heap-use-after-free' >&2; exit 1"},
        {"echo 'x.cpp:3:5: runtime error: signed integer overflow' >&2; exit 0"},
        {"echo '==1==ERROR: LeakSanitizer: detected memory leaks' >&2; exit 2"},
        {"exit 86"}, // the sanitizers' own exit code, their report gone elsewhere
    };
    for (const auto& c : cases) {
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter catcher(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &failures);
            test::Run("/bin/sh", {"-c", c.script});
        }
        ASSERT_EQ(failures.size(), 1) << c.script;
        EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("sanitizer report"),
                  std::string::npos)
            << c.script;
    }
}

TEST(ChildProcess, TheSanitizersOfTheChildEndItWithTheirOwnExitCode) {
    const std::string code = "exitcode=" + std::to_string(kSanitizerExitCode);
    for (const char* variable : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        const auto r = test::Run("/bin/sh", {"-c", std::string("printf %s \"$") + variable + "\""});
        EXPECT_EQ(r.exitCode, 0);
        // The parent's own options stay, the exit code comes last so that it holds.
        const std::string& value = r.output;
        EXPECT_TRUE(value == code || (value.size() > code.size() &&
                                      value.compare(value.size() - code.size() - 1,
                                                    std::string::npos, ":" + code) == 0))
            << variable << "=" << value;
    }
}

TEST(ChildProcess, AChildSeenToHaveEndedHasSaidItsLast) {
    ChildProcess child;
    ASSERT_TRUE(child.start("/bin/sh", {"-c", "echo out; echo 'cannot connect' >&2; exit 2"}));
    for (int i = 0; i < 1000 && !child.exited(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(child.exited());
    EXPECT_EQ(child.errors(), "cannot connect\n");
    EXPECT_EQ(child.wait(std::chrono::seconds(10)), 2);
}

} // namespace
} // namespace qv7::test
