/*
 * Tests for the instrument registry file. ParseRegistryLine splits one line into its fields, and
 * RegisteredLocation and RegisteredFileName search the workspace's Instr_ContMem.txt by serial
 * number. Both lookups return "-1" for an unknown serial or an unreadable file. A missing file is
 * silent, while a file that exists but cannot be opened shows one error through the prompt.
 */
#include "storage/InstrumentRegistry.h"
#include "common/Workspace.h"
#include "common/AtomicFile.h"
#include "common/ScriptedPrompt.h"

#include "TempDir.h"
#include <gtest/gtest.h>

#include <filesystem>

namespace qv7 {
namespace {

namespace fs = std::filesystem;

TEST(InstrumentRegistry, LinesSplitAtSemicolonsAndHash) {
    // The third field splits at '#': the user code before it keeps its leading spaces, and the
    // location is what follows. With no '#' the location is empty, and fewer than four fields
    // gives no entry.
    const auto e =
        ParseRegistryLine("KX420-2;12345678;   Cold room 1#Warehouse B;12345678_HistoryFile.dlg");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, "KX420-2");
    EXPECT_EQ(e->serialNumber, "12345678");
    EXPECT_EQ(e->userCode, "   Cold room 1");
    EXPECT_EQ(e->location, "Warehouse B");
    EXPECT_EQ(e->historyFile, "12345678_HistoryFile.dlg");

    const auto noHash = ParseRegistryLine("KX410;00000001;Van 3;00000001_HistoryFile.dlg");
    ASSERT_TRUE(noHash);
    EXPECT_EQ(noHash->userCode, "Van 3");
    EXPECT_EQ(noHash->location, "");
    EXPECT_FALSE(ParseRegistryLine("KX410;00000001;Van 3"));
}

TEST(InstrumentRegistry, LookupsBySerialNumber) {
    const fs::path dir = test::UniqueTempDir("qv7-registry-test");
    // The directory is cleared first so leftovers from an earlier run cannot change the results.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const Workspace ws(dir.string());
    ScriptedPrompt prompt;

    // Nothing registered yet: not registered, and nothing to complain about.
    EXPECT_EQ(RegisteredLocation(ws, "12345678", prompt), "-1");
    EXPECT_TRUE(prompt.shown.empty());

    // The malformed "too;few" line in the middle is skipped, and the entry after it is still
    // found. " Warehouse B " comes back as "Warehouse B", without the surrounding spaces.
    ASSERT_TRUE(WriteTextFileAtomically(
        ws.path("Instr_ContMem.txt"),
        "KX420-2;12345678;   Cold room 1# Warehouse B ;12345678_HistoryFile.dlg\r\n"
        "too;few\r\n"
        "KX410;00000001;Van 3;00000001_HistoryFile.dlg\r\n"));
    EXPECT_EQ(RegisteredLocation(ws, "12345678", prompt), "Warehouse B");
    EXPECT_EQ(RegisteredFileName(ws, "12345678", prompt), "12345678_HistoryFile.dlg");
    EXPECT_EQ(RegisteredLocation(ws, "00000001", prompt), "") << "a line without # has no location";
    EXPECT_EQ(RegisteredLocation(ws, "99999999", prompt), "-1");
    EXPECT_EQ(RegisteredFileName(ws, "99999999", prompt), "-1");
    EXPECT_TRUE(prompt.shown.empty());

    // A registry that exists but cannot be read is reported.
    fs::remove(ws.path("Instr_ContMem.txt"));
    // A directory under the registry's name exists but cannot be opened as a file, so the lookup
    // reports this case instead of treating it as unregistered.
    fs::create_directories(ws.path("Instr_ContMem.txt"));
    EXPECT_EQ(RegisteredLocation(ws, "12345678", prompt), "-1");
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{"ERROR: Unable to open Instr_ContMem file"});
    fs::remove_all(dir);
}

} // namespace
} // namespace qv7
