/*
 * Checks ParseCommandLine. Global options come before the command, and everything after the
 * command is kept unparsed as its arguments. Absent options fall back to defaults, and a malformed
 * line gives no options but a non-empty error.
 */
#include "cli/CliOptions.h"

#include <gtest/gtest.h>

namespace qv7::cli {
namespace {

TEST(CliOptions, ParsesOptionsThenCommandAndItsArguments) {
    const auto r = ParseCommandLine(
        {"--workspace", "ws", "--port", "12", "--yes", "download", "-o", "copy.dlg"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->workspace, "ws");
    EXPECT_EQ(r.options->port, 12);
    EXPECT_EQ(r.options->answer, true);
    EXPECT_EQ(r.options->command, "download");
    // "-o" comes after the command, so it stays an argument instead of being parsed as a global
    // option.
    EXPECT_EQ(r.options->arguments, (std::vector<std::string>{"-o", "copy.dlg"}));
}

TEST(CliOptions, Defaults) {
    const auto r = ParseCommandLine({"probe"});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->workspace, ".");
    EXPECT_FALSE(r.options->port);
    EXPECT_FALSE(r.options->answer);
    EXPECT_TRUE(ParseCommandLine({"help"}).options->help);
    EXPECT_TRUE(ParseCommandLine({"--help"}).options->help);
}

TEST(CliOptions, RefusesBadCommandLines) {
    // Ports 0 and 21 are refused while 12 is accepted. --yes with --no, and --port with
    // --auto-detect, are refused as contradictions.
    const std::vector<std::vector<std::string>> bad = {
        {"--port", "0", "probe"}, {"--port", "21", "probe"},
        {"--port", "x", "probe"}, {"--port"},
        {"--workspace"},          {"--yes", "--no", "probe"},
        {"--colour", "probe"},    {"--port", "3", "--auto-detect", "info"},
    };
    for (const auto& args : bad) {
        const auto r = ParseCommandLine(args);
        EXPECT_FALSE(r.options) << args.front();
        EXPECT_FALSE(r.error.empty());
    }
}

} // namespace
} // namespace qv7::cli
