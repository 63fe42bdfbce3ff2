/*
 * Tests the start-up of a workspace folder: StartUp and BuildWorkspace create the data subfolders
 * and the custom settings list, and the handbook path is read from the first line of
 * Quorvana7.ini. Each fixture test gets its own temporary folder with default port settings
 * already written. It also gets a ScriptedPrompt that records every message shown, so a test
 * checks both the files left behind and exactly which messages appeared.
 */
#include "common/Workspace.h"
#include "TempDir.h"
#include "comm/PortSettings.h"
#include "common/ScriptedPrompt.h"
#include "common/TextStream.h"
#include "analysis/AppState.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qv7 {
namespace {

namespace fs = std::filesystem;

class WorkspaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = test::UniqueTempDir(std::string("qv7-ws-") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        // Start-up also reads the port settings; with them in place it has nothing to say
        // about them.
        ASSERT_TRUE(WritePortSettings(Workspace(dir_.string()), PortSettings{}));
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes text as the whole of the settings file at the workspace root; a failing ASSERT here
    // returns only from this helper, and the calling test goes on.
    void writeIni(const std::string& text) {
        TextFileWriter w;
        ASSERT_TRUE(w.open((dir_ / "Quorvana7.ini").string()));
        w.write(text);
        ASSERT_TRUE(w.close());
    }

    fs::path dir_;
    ScriptedPrompt prompt_;
};

TEST_F(WorkspaceTest, BuildsFoldersAndSettingsList) {
    writeIni("HANDBOOK = Help_Quorvana7\\HomeQV7.htm\n");
    AppState app;
    StartUp(app, dir_.string(), prompt_);

    for (const char* sub : {"ContMemoryFiles", "NormalMemoryFiles", "PPC_Import", "CustomSettings"})
        EXPECT_TRUE(fs::is_directory(dir_ / sub)) << sub;
    EXPECT_TRUE(fs::exists(dir_ / "CustomSettings" / "ConfigFileList.inf"));
    EXPECT_FALSE(fs::exists(dir_ / "LogCalibration")); // made by calibration only
    // The workspace keeps its folder with a trailing slash.
    EXPECT_EQ(app.workspace.folder(), dir_.string() + "/");
    // The backslash of the file's value comes back as a forward slash.
    EXPECT_EQ(app.handbookPath, "Help_Quorvana7/HomeQV7.htm");
    EXPECT_TRUE(prompt_.shown.empty());
}

TEST_F(WorkspaceTest, BuildingTwiceChangesNothing) {
    writeIni("HANDBOOK = Help_Quorvana7\\HomeQV7.htm\n");
    BuildWorkspace(dir_.string(), prompt_);
    TextFileWriter list;
    ASSERT_TRUE(list.open((dir_ / "CustomSettings" / "ConfigFileList.inf").string()));
    list.write("Summer settings\n");
    list.close();

    // A second build must leave the list the user edited as it is rather than write a fresh one.
    BuildWorkspace(dir_.string(), prompt_);
    std::string text;
    ASSERT_TRUE(ReadTextFile((dir_ / "CustomSettings" / "ConfigFileList.inf").string(), text));
    EXPECT_EQ(text, "Summer settings\n");
    EXPECT_TRUE(prompt_.shown.empty());
}

// No settings file is written here, so start-up leaves the handbook path empty and shows exactly
// one message.
TEST_F(WorkspaceTest, MissingSettingsFileIsReportedAndLeavesNoHandbook) {
    AppState app;
    StartUp(app, dir_.string(), prompt_);
    EXPECT_EQ(app.handbookPath, "");
    EXPECT_EQ(prompt_.texts(), std::vector<std::string>{"Unable to open Quorvana7.ini"});
}

TEST_F(WorkspaceTest, UnwritableSettingsListIsReportedAndStartUpGoesOn) {
    // A directory at the list file's path makes creating that file fail.
    fs::create_directories(dir_ / "CustomSettings" / "ConfigFileList.inf"); // a folder in its way
    writeIni("HANDBOOK=Help_Quorvana7\\HomeQV7.htm\n");
    AppState app;
    StartUp(app, dir_.string(), prompt_);
    EXPECT_EQ(prompt_.texts(),
              std::vector<std::string>{"ERROR: Unable to create Custom settings list file"});
    EXPECT_EQ(app.handbookPath, "Help_Quorvana7/HomeQV7.htm");
}

TEST(Workspace, HandbookLineIsTheFirstLineOnly) {
    EXPECT_EQ(HandbookValueOfLine("HANDBOOK = Help_Quorvana7\\HomeQV7.htm"),
              "Help_Quorvana7/HomeQV7.htm");
    // Spaces around the value and a trailing carriage return are trimmed, while the inner space
    // stays.
    EXPECT_EQ(HandbookValueOfLine("HANDBOOK=  a b.htm  \r"), "a b.htm");
    EXPECT_EQ(HandbookValueOfLine("PRINT_GRAPH_TYPE=AUTO"), "");
    EXPECT_EQ(HandbookValueOfLine("HANDBOOK"), "");
}

// Only the first line is examined: a HANDBOOK line further down is ignored, and no message is
// shown for it.
TEST_F(WorkspaceTest, FirstLineThatIsNotTheHandbookLineLeavesThePathEmpty) {
    writeIni("PRINT_GRAPH_TYPE=AUTO\nHANDBOOK = Help_Quorvana7\\HomeQV7.htm\n");
    EXPECT_EQ(ReadHandbookPath(Workspace(dir_.string()), prompt_), "");
    EXPECT_TRUE(prompt_.shown.empty());
}

} // namespace
} // namespace qv7
