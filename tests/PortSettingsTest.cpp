/*
 * Tests for how port settings are stored in port.ini inside a Workspace, each run in a fresh
 * folder with a ScriptedPrompt that records every message the reader shows. Writing is checked
 * byte for byte with CRLF line ends, while FormatPortSettings gives the same keys with plain LF.
 * Reading takes only the COM number from the file and leaves every other field at its default.
 * Only a missing file raises a message.
 */
#include "comm/PortSettings.h"
#include "TempDir.h"

#include "common/ScriptedPrompt.h"
#include "common/TextStream.h"
#include "common/Workspace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv7 {
namespace {

namespace fs = std::filesystem;

class PortSettingsTest : public ::testing::Test {
  protected:
    // The folder name carries the current test's name, and the folder is created before Workspace
    // is pointed at it; TearDown removes it with all it holds.
    void SetUp() override {
        dir_ = test::UniqueTempDir(std::string("qv7-port-") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        workspace_ = Workspace(dir_.string());
    }
    void TearDown() override { fs::remove_all(dir_); }

    void writeBytes(const std::string& bytes) {
        // Binary mode keeps the given line ends byte for byte, and the temporary stream closes,
        // and so flushes, at the end of this statement, before any read.
        std::ofstream(dir_ / "port.ini", std::ios::binary) << bytes;
    }
    std::string readBytes() {
        std::ostringstream s;
        s << std::ifstream(dir_ / "port.ini", std::ios::binary).rdbuf();
        return s.str();
    }

    fs::path dir_;
    Workspace workspace_;
    ScriptedPrompt prompt_;
};

TEST_F(PortSettingsTest, WritesTheSixLinesAndReadsThePortBack) {
    PortSettings settings;
    settings.port = 12;
    ASSERT_TRUE(WritePortSettings(workspace_, settings));
    EXPECT_EQ(readBytes(), "COM= COM12\r\nBAUDRATE= 9600\r\nPARITY= N\r\nNUMBIT= 8\r\n"
                           "BITSTOP= 1\r\nFLOW_CTRL= H\r\n");
    // Exactly one entry in the folder means the write leaves nothing beside port.ini.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 1);

    const PortSettings read = ReadPortSettings(workspace_, prompt_);
    EXPECT_EQ(read.port, 12);
    EXPECT_TRUE(prompt_.shown.empty());

    // Parity 2 prints E and 1 prints O, and stop bits 1 print 1,5 and 2 print 2, next to the
    // defaults N and 1 above.
    settings.parity = 2;
    settings.stopBits = 1;
    settings.flowControl = "S";
    settings.baudRate = 19200;
    settings.dataBits = 7;
    EXPECT_EQ(FormatPortSettings(settings), "COM= COM12\nBAUDRATE= 19200\nPARITY= E\nNUMBIT= 7\n"
                                            "BITSTOP= 1,5\nFLOW_CTRL= S\n");
    settings.parity = 1;
    settings.stopBits = 2;
    EXPECT_NE(FormatPortSettings(settings).find("PARITY= O\nNUMBIT= 7\nBITSTOP= 2\n"),
              std::string::npos);
}

TEST_F(PortSettingsTest, PortLineAndStartUpLineParameters) {
    struct Case {
        const char* file;
        int port;
    };
    // COM20 is taken, but COM21, COM0, an empty number, a trailing letter and an overlong number
    // are not. A valid later line replaces an earlier one, and a file with no valid port line
    // keeps port 2.
    const Case cases[] = {
        {"COM= COM12\r\n", 12},
        {"COM= COM3\r\nCOM= COM20\r\n", 20},
        {"COM=COM4\n", 4},                  // written by hand, without the blank
        {"COM= COM5\r\nCOM= COM99\r\n", 5}, // a later line naming no port keeps the earlier one
        {"COM= COM21\r\n", 2},
        {"COM= COM0\r\n", 2},
        {"COM= COM\r\n", 2},
        {"COM= COM7x\r\n", 2},
        {"COM= COM123456789012345\r\n", 2},
        {"hello\r\nBAUDRATE= 300\r\nPARITY= E\r\nNUMBIT= 7\r\nBITSTOP= 2\r\nFLOW_CTRL= S\r\n", 2},
        {"", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeBytes(c.file);
        const PortSettings s = ReadPortSettings(workspace_, prompt_);
        EXPECT_EQ(s.port, c.port);
        // The other keys never reach the result: the hello case names 300, E, 7, 2 and S, yet
        // every field stays at its default.
        EXPECT_EQ(s.baudRate, 9600);
        EXPECT_EQ(s.dataBits, 8);
        EXPECT_EQ(s.stopBits, 0);
        EXPECT_EQ(s.parity, 0);
        EXPECT_EQ(s.flowControl, "H");
        EXPECT_FALSE(s.autoDetect);
        // The file's bytes in memory read as the file does.
        EXPECT_EQ(FormatPortSettings(ReadPortSettings(TextSource::Bytes(c.file), prompt_)),
                  FormatPortSettings(s));
    }
    // A file that exists, even an empty one, raises no message.
    EXPECT_TRUE(prompt_.shown.empty());
}

TEST_F(PortSettingsTest, MissingFileGivesDefaultsAndSaysSo) {
    const PortSettings s = ReadPortSettings(workspace_, prompt_);
    EXPECT_EQ(s.port, 2);
    EXPECT_EQ(s.baudRate, 9600);
    EXPECT_EQ(s.flowControl, "H");
    ASSERT_EQ(prompt_.shown.size(), 1u);
    EXPECT_EQ(prompt_.shown[0].text, "Error : port setup file not found.\n"
                                     "Load default configuration (9600,N,8,1)");
    EXPECT_EQ(prompt_.shown[0].icon, PromptIcon::Exclamation);
}

TEST_F(PortSettingsTest, WriteFailureIsReported) {
    // Writing into a folder that does not exist returns false.
    EXPECT_FALSE(WritePortSettings(Workspace((dir_ / "missing").string()), PortSettings{}));
}

} // namespace
} // namespace qv7
