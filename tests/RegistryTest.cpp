// Registering, deleting and editing instruments in a scratch workspace: the folders and
// files a registration leaves, the refusals, and the registry as it lies on disk.

#include "common/ScriptedPrompt.h"
#include "common/TextStream.h"
#include "common/Workspace.h"
#include "storage/DataFile.h"
#include "storage/InstrumentRegistry.h"

#include "TempDir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv7 {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so the "\r\r\n" line ends come back as they were written. A
// file that cannot be opened yields an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test a fresh workspace folder that already holds ContMemoryFiles and
// NormalMemoryFiles and has no registry file. The prompt records every message shown and hands out
// queued answers.
class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clearing first drops whatever an earlier interrupted run left in the same folder.
        fs::remove_all(dir);
        fs::create_directories(dir / "ContMemoryFiles");
        fs::create_directories(dir / "NormalMemoryFiles");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The user code keeps its leading spaces and the history name comes from DefaultHistoryName,
    // so instruments differ only by serial.
    RegistryEntry cold(std::string serial = "12345678") {
        return {"KX420-2", serial, "     Cold room 1", "Hall B", DefaultHistoryName(serial)};
    }

    const fs::path dir = test::UniqueTempDir("qv7-registry-files-test");
    const Workspace ws{dir.string()};
    // The registry file that every function under test reads and rewrites inside the workspace.
    const std::string registry = (dir / "Instr_ContMem.txt").string();
    ScriptedPrompt prompt;
};

TEST_F(RegistryTest, RegistrationLaysOutTheInstrumentsFiles) {
    const auto entry = RegisterInstrument(ws, cold(), prompt);
    ASSERT_TRUE(entry);
    // A valid registration shows no message at all.
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(entry->historyFile, "12345678_HistoryFile.dlg");
    // One row per instrument: model, serial, user code and location joined by "#", then the
    // history name, with each line ended by "\r\r\n".
    EXPECT_EQ(ReadBytes(registry),
              "KX420-2;12345678;     Cold room 1#Hall B;12345678_HistoryFile.dlg\r\r\n");

    // Registration makes the instrument's folder under both top folders, an Archive subfolder and
    // an empty configuration file. It also writes a history file that opens as a compliant history
    // carrying the location.
    const fs::path folder = dir / "ContMemoryFiles" / "12345678";
    EXPECT_TRUE(fs::is_directory(dir / "NormalMemoryFiles" / "12345678"));
    EXPECT_TRUE(fs::is_directory(folder / "Archive"));
    EXPECT_EQ(fs::file_size(folder / "12345678_ConfigFile.cnf"), 0u);
    const std::string history = HistoryFilePath(ws, *entry);
    EXPECT_EQ(history, (folder / "12345678_HistoryFile.dlg").string());
    const OpenCheck check = CheckDataFile(history, prompt);
    EXPECT_EQ(check.kind, FileKind::History);
    EXPECT_EQ(check.header.location, "Hall B");
    EXPECT_TRUE(check.compliance.compliant);

    // A second registration appends, and ReadRegistry returns the rows in file order.
    ASSERT_TRUE(RegisterInstrument(ws, cold("00000002"), prompt));
    const RegistryContents contents = ReadRegistry(ws, prompt);
    ASSERT_EQ(contents.rows.size(), 2u);
    EXPECT_EQ(contents.rows[1].serialNumber, "00000002");
}

TEST_F(RegistryTest, Refusals) {
    ASSERT_TRUE(RegisterInstrument(ws, cold(), prompt));
    // Kept to prove that no refused registration touches the registry.
    const std::string registered = ReadBytes(registry);
    struct Case {
        const char* name;
        RegistryEntry entry;
        const char* message;
    };
    RegistryEntry sameName = cold("87654321");
    // Even without ".dlg" the name counts as the registered one, so it collides with the first
    // instrument's history file.
    sameName.historyFile = "12345678_HistoryFile";
    RegistryEntry semicolon = cold("87654321"), hash = semicolon, lineBreak = semicolon,
                  marker = semicolon, up = semicolon, down = semicolon, back = semicolon;
    semicolon.location = "Hall;B";
    hash.location = "Hall#B";
    lineBreak.location = "Hall\nB";
    marker.location = "Dock ////";
    up.historyFile = "../../../outside/evilhist.dlg";
    down.historyFile = "Archive/history";
    back.historyFile = "..\\history";
    // Each case differs from a valid entry in one field only, and each refusal shows exactly one
    // message.
    const Case cases[] = {
        {"seven digits", cold("1234567"), "ERROR: Incorrect Serial number"},
        {"a letter", cold("1234567A"), "ERROR: Incorrect Serial number"},
        {"same serial", cold(), "Instrument or Instrument File already present"},
        {"same history file", sameName, "Instrument or Instrument File already present"},
        {"location with ;", semicolon, kLocationRefused},
        {"location with #", hash, kLocationRefused},
        {"location with a line break", lineBreak, kLocationRefused},
        {"location with ////", marker, kLocationRefused},
        {"history file up the tree", up, kHistoryNameRefused},
        {"history file in a subfolder", down, kHistoryNameRefused},
        {"history file with a backslash", back, kHistoryNameRefused},
    };
    for (const Case& c : cases) {
        // Cleared per case so that texts() holds only this case's messages.
        prompt.shown.clear();
        EXPECT_FALSE(RegisterInstrument(ws, c.entry, prompt)) << c.name;
        EXPECT_EQ(prompt.texts(), std::vector<std::string>{c.message}) << c.name;
    }
    // After all the refusals the registry is unchanged byte for byte, and no folder was made for
    // the refused serial.
    EXPECT_EQ(ReadBytes(registry), registered);
    EXPECT_FALSE(fs::exists(dir / "ContMemoryFiles" / "87654321"));
}

TEST_F(RegistryTest, AnEmptyLocationAsksFirstAndIsNotSealed) {
    RegistryEntry e = cold();
    e.location = "";
    prompt.answers = {true}; // fill it now
    // Answering yes to the question about the empty location refuses the registration before the
    // registry file is even created.
    EXPECT_FALSE(RegisterInstrument(ws, e, prompt));
    EXPECT_FALSE(fs::exists(registry));
    prompt.answers = {false};
    // Answering no registers the instrument with an empty location, and its history file then
    // holds no "QV07" text.
    const auto entry = RegisterInstrument(ws, e, prompt);
    ASSERT_TRUE(entry);
    EXPECT_EQ(ReadBytes(HistoryFilePath(ws, *entry)).find("QV07"), std::string::npos);
}

TEST_F(RegistryTest, AHistoryFileAlreadyThereIsKept) {
    // The history file exists before registration, so the test can show that it is not
    // overwritten.
    fs::create_directories(dir / "ContMemoryFiles" / "12345678");
    const std::string history =
        (dir / "ContMemoryFiles" / "12345678" / "12345678_HistoryFile.dlg").string();
    std::ofstream(history, std::ios::binary) << "old data\r\r\n";
    ASSERT_TRUE(RegisterInstrument(ws, cold(), prompt));
    EXPECT_EQ(ReadBytes(history), "old data\r\r\n");
}

TEST_F(RegistryTest, DeleteRemovesTheRowEvenWhenTheHistoryIsGone) {
    ASSERT_TRUE(RegisterInstrument(ws, cold(), prompt));
    ASSERT_TRUE(RegisterInstrument(ws, cold("00000002"), prompt));
    std::vector<RegistryEntry> rows = ReadRegistry(ws, prompt).rows;
    // Taken before the delete, because a successful delete removes the entry from rows.
    const std::string history = HistoryFilePath(ws, rows[0]);

    // Declining the question returns false and leaves the row, the registry and the history file
    // in place.
    prompt.answers = {false};
    EXPECT_FALSE(DeleteInstrument(ws, rows, 0, prompt));
    EXPECT_TRUE(fs::exists(history));
    // The lines of the question are separated by "\r".
    EXPECT_EQ(prompt.shown.back().text, "Confirm deleting :\rInstr. serial num : 12345678\r"
                                        "Instr. file name : 12345678_HistoryFile.dlg");

    // With the history file already gone, the confirmed delete still succeeds and shows no error
    // after the question.
    fs::remove(history);
    prompt.answers = {true};
    prompt.shown.clear();
    EXPECT_TRUE(DeleteInstrument(ws, rows, 0, prompt));
    EXPECT_EQ(prompt.shown.size(), 1u) << "only the question";
    // The deleted entry leaves the caller's vector as well as the registry file.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(ReadBytes(registry),
              "KX420-2;00000002;     Cold room 1#Hall B;00000002_HistoryFile.dlg\r\r\n");
    // A delete does not remove the instrument's folder.
    EXPECT_TRUE(fs::exists(dir / "ContMemoryFiles" / "12345678" / "Archive"));
}

TEST_F(RegistryTest, LinesAsOlderVersionsAndHandsWroteThem) {
    // The first line has no "#" and no ".dlg"; the second has too few fields.
    const char text[] = "KX410;00000001;Van 3;00000001_HistoryFile\r\r\ntoo;few\r\r\n";
    std::ofstream(registry, std::ios::binary) << text;
    const RegistryContents contents = ReadRegistry(ws, prompt);
    ASSERT_EQ(contents.rows.size(), 1u);
    // Without "#", the whole third field is the user code and the location is empty.
    EXPECT_EQ(contents.rows[0].userCode, "Van 3");
    EXPECT_EQ(contents.rows[0].location, "");
    // The short line is counted and reported once, and it gives no row.
    EXPECT_EQ(contents.unrecognizedLines, 1);
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{"ERROR: Instrument file not recognized"});
    // The same bytes in memory read as the file does.
    prompt.shown.clear();
    // Bytes in memory must yield the same row, count and message as the file.
    const RegistryContents inMemory = ReadRegistry(TextSource::Bytes(text), prompt);
    EXPECT_TRUE(inMemory.readable);
    ASSERT_EQ(inMemory.rows.size(), 1u);
    EXPECT_EQ(FormatRegistryLine(inMemory.rows[0]), FormatRegistryLine(contents.rows[0]));
    EXPECT_EQ(inMemory.unrecognizedLines, 1);
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{"ERROR: Instrument file not recognized"});
    prompt.shown.clear();

    // A rewrite gives every row its "#" and its ".dlg".
    std::vector<RegistryEntry> rows = contents.rows;
    // A refused location leaves the row unchanged.
    EXPECT_FALSE(ChangeLocation(ws, rows, 0, "Depot;2", prompt));
    EXPECT_EQ(rows[0].location, "");
    ASSERT_TRUE(ChangeLocation(ws, rows, 0, "Depot 2", prompt));
    // The rewrite writes only the recognized rows, so the "too;few" line is gone, and it adds the
    // "#" and ".dlg" the old line lacked.
    EXPECT_EQ(ReadBytes(registry), "KX410;00000001;Van 3#Depot 2;00000001_HistoryFile.dlg\r\r\n");
    // RegisteredLocation reads the new location back from the rewritten file.
    EXPECT_EQ(RegisteredLocation(ws, "00000001", prompt), "Depot 2");
}

TEST_F(RegistryTest, NamesReadFromTheRegistryNeverLeaveTheInstrumentsFolder) {
    ASSERT_TRUE(RegisterInstrument(ws, cold(), prompt));
    const std::string good = ReadBytes(registry);
    // Each line leaves the instrument folder through its history name (a parent path, an absolute
    // path or a subfolder) or through its serial, which names the folder.
    const char* hostile[] = {
        "KX420-2;87654321;Van#Dock;../../../outside/evilhist.dlg",
        "KX420-2;87654321;Van#Dock;/etc/evilhist.dlg",
        "KX420-2;87654321;Van#Dock;Archive/evilhist.dlg",
        "KX420-2;../../outside;Van#Dock;evilhist.dlg",
        "KX420-2;..;Van#Dock;evilhist.dlg",
    };
    for (const char* line : hostile) {
        // Each pass rewrites the registry as the valid row followed by one hostile line.
        std::ofstream(registry, std::ios::binary) << good << line << "\r\r\n";
        prompt.shown.clear();
        const RegistryContents contents = ReadRegistry(ws, prompt);
        ASSERT_EQ(contents.rows.size(), 1u) << line;
        // The hostile line is dropped as unrecognized, while the valid row before it is kept.
        EXPECT_EQ(contents.unrecognizedLines, 1) << line;
        EXPECT_EQ(prompt.texts(), std::vector<std::string>{kRegistryLineNotRecognized}) << line;
        // ParseRegistryLine on its own still splits the line, which supplies the serial to look
        // up.
        const std::string serial = ParseRegistryLine(line)->serialNumber;
        prompt.shown.clear();
        // Looking up the hostile serial finds no usable row, returns "-1" and shows the same
        // message.
        EXPECT_EQ(RegisteredFileName(ws, serial, prompt), "-1") << line;
        EXPECT_EQ(prompt.texts(), std::vector<std::string>{kRegistryLineNotRecognized}) << line;
    }
    // The instrument registered as it should be is still found behind such a line.
    std::ofstream(registry, std::ios::binary) << "KX420-2;12345678;Van#Dock;../x.dlg\r\r\n" << good;
    EXPECT_EQ(RegisteredFileName(ws, "12345678", prompt), "12345678_HistoryFile.dlg");
}

} // namespace
} // namespace qv7
