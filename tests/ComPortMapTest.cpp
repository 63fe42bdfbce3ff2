/*
 * Parse reads "COMn=device" lines and ignores comments, out-of-range or malformed port numbers,
 * and empty devices. A port with no line falls back to a USB adapter path. StoreComPort rewrites
 * comports.ini in the workspace, replacing one port's entry while keeping the others.
 */
#include "comm/ComPortMap.h"
#include "common/Workspace.h"
#include "common/TextStream.h"

#include "TempDir.h"
#include <gtest/gtest.h>

#include <filesystem>

namespace qv7 {
namespace {

TEST(ComPortMap, LinesNameDevicesAndOthersFallBackToUsbAdapters) {
    // The CRLF ending and the spaces around "COM12 = /dev/pts/7 " are trimmed. COM21, COM0 and
    // COMx are dropped, and "COM3=" leaves port 3 unconfigured.
    const auto map = ComPortMap::Parse("COM1=/dev/ttyS0\r\n"
                                       "# a comment\n"
                                       "COM12 = /dev/pts/7 \n"
                                       "COM21=/dev/too-high\n"
                                       "COM0=/dev/too-low\n"
                                       "COMx=/dev/bad\n"
                                       "COM3=\n");
    EXPECT_EQ(map.devicePath(1), "/dev/ttyS0");
    EXPECT_EQ(map.devicePath(12), "/dev/pts/7");
    // The fallback for port n is /dev/ttyUSB(n-1), so port 2 gives ttyUSB1.
    EXPECT_EQ(map.devicePath(2), "/dev/ttyUSB1");
    EXPECT_EQ(map.devicePath(3), "/dev/ttyUSB2");
    EXPECT_FALSE(map.isConfigured(3));
    EXPECT_FALSE(map.isConfigured(20));
}

TEST(ComPortMap, StoringAPortKeepsTheOthers) {
    namespace fs = std::filesystem;
    const fs::path dir = test::UniqueTempDir("qv7-comports-test");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const Workspace ws(dir.string());

    // With no comports.ini, the fallback applies: port 1 gives ttyUSB0.
    EXPECT_EQ(ComPortMap::Load(ws).devicePath(1), "/dev/ttyUSB0"); // no file yet
    ASSERT_TRUE(StoreComPort(ws, 4, "/dev/pts/9"));
    ASSERT_TRUE(StoreComPort(ws, 1, "/dev/ttyS0"));
    ASSERT_TRUE(StoreComPort(ws, 4, "/dev/pts/10"));
    std::string text;
    ASSERT_TRUE(ReadTextFile(ws.path("comports.ini"), text));
    // Port 4's second store replaced its first, and the file lists entries by port number, not in
    // the order they were stored.
    EXPECT_EQ(text, "COM1=/dev/ttyS0\nCOM4=/dev/pts/10\n");
    fs::remove_all(dir);
}

} // namespace
} // namespace qv7
