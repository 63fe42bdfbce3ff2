/*
 * Tests the import of handheld downloads into a workspace. A simulated logger state is filled with
 * samples and stored as a handheld download, and HandheldImport.run then reads the listed names
 * from that store. Normal downloads become sealed data files under PPC_Import. Ring-memory
 * downloads are appended to the history file of an instrument registered beforehand. Each test
 * gets its own temporary folder and workspace, prompt_ records messages and supplies answers, and
 * the import's clock is stubbed so the written times do not depend on when the test runs.
 */
#include "extras/HandheldImport.h"
#include "TempDir.h"
#include "common/ScriptedPrompt.h"
#include "common/TextStream.h"
#include "common/Workspace.h"
#include "extras/HandheldTexts.h"
#include "sim/GeneratedMemory.h"
#include "sim/HandheldStore.h"
#include "storage/InstrumentRegistry.h"
#include "storage/Seal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv7 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// A fixed instant used both to fill the logger's memory and to add it to the store, so the outputs
// do not depend on the run time.
constexpr sys_seconds kNow = sys_days{2026y / 3 / 14} + 12h;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts lines that start with a digit; sample lines do, while headers, separators and blank lines
// do not.
int CountSampleLines(const std::string& text) {
    std::istringstream in(text);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        count += !line.empty() && line[0] >= '0' && line[0] <= '9';
    return count;
}

class HandheldImportTest : public ::testing::Test {
  protected:
    // The folder name includes the test's name so tests never share files. The workspace is built
    // with its own quiet prompt so setup messages stay out of prompt_.
    void SetUp() override {
        dir_ = test::UniqueTempDir(std::string("qv7-import-") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        store_ = dir_ / "store";
        fs::create_directories(dir_ / "ws");
        ScriptedPrompt quiet;
        workspace_ = BuildWorkspace((dir_ / "ws").string(), quiet);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Starts from the factory state of the KX420-2 model. Setting ring adds the continuous-memory
    // flag, which sends the import to the history file instead of a data file.
    sim::LoggerState logger(bool ring, int samples = 100) {
        sim::LoggerState state = sim::FactoryState(*sim::FindLoggerModel("KX420-2"));
        if (ring)
            state.flags |= sim::kFlagContinuousMemory;
        sim::MemoryPlan plan;
        plan.samples = samples;
        sim::FillMemory(state, plan, kNow);
        return state;
    }
    // The store a handheld leaves after downloading the logger; the download's name.
    std::string addToStore(const sim::LoggerState& state) {
        const std::string name = sim::AddToHandheldStore(state, store_.string(), kNow);
        EXPECT_FALSE(name.empty());
        return name;
    }
    // Registration leaves the instrument's history file under its default name. Its messages are
    // then cleared so that a test sees only the import's own.
    void registerInstrument(const sim::LoggerState& state, const std::string& location) {
        RegistryEntry entry{state.modelText, state.serialNumber, state.userCode, location,
                            DefaultHistoryName(state.serialNumber)};
        ASSERT_TRUE(RegisterInstrument(workspace_, entry, prompt_));
        prompt_.shown.clear();
    }
    HandheldImportOutcome import(const std::vector<std::string>& names) {
        HandheldImport run(workspace_, prompt_);
        // Each call returns the same day and hour as kNow (tm_year counts from 1900, tm_mon from
        // 0), with the second one higher than the previous call, so repeated calls give distinct
        // times.
        run.localNow = [this] {
            std::tm t{};
            t.tm_year = 126, t.tm_mon = 2, t.tm_mday = 14, t.tm_hour = 12, t.tm_sec = seconds_++;
            return t;
        };
        return run.run(store_.string(), names);
    }
    fs::path imported(const std::string& name) const {
        return dir_ / "ws" / "PPC_Import" / (name + ".dlg");
    }

    fs::path dir_, store_;
    Workspace workspace_;
    ScriptedPrompt prompt_;
    int seconds_ = 0;
};

// The cases cover several rules. Surrounding spaces and the trailing carriage return are trimmed,
// absent columns stay empty, and semicolons past the sixth column stay inside the date.
TEST_F(HandheldImportTest, ListLinesFillTheirColumns) {
    const struct {
        const char* line;
        HandheldListEntry entry;
    } cases[] = {
        {"  A1;KX420-2;12345678;Cold room;Normal;2026/03/14 12:00:00  \r",
         {"A1", "KX420-2", "12345678", "Cold room", "Normal", "2026/03/14 12:00:00"}},
        {"OnlyAName", {"OnlyAName", "", "", "", "", ""}},
        {"A2;KX410-1", {"A2", "KX410-1", "", "", "", ""}},
        {"A3;m;s;u;t;date;with;more", {"A3", "m", "s", "u", "t", "date;with;more"}},
    };
    for (const auto& c : cases) {
        const HandheldListEntry e = ParseHandheldListLine(c.line);
        EXPECT_EQ((std::vector<std::string>{e.fileName, e.model, e.serialNumber, e.userCode,
                                            e.fileType, e.date}),
                  (std::vector<std::string>{c.entry.fileName, c.entry.model, c.entry.serialNumber,
                                            c.entry.userCode, c.entry.fileType, c.entry.date}))
            << c.line;
    }
}

TEST_F(HandheldImportTest, HeaderTextsLoseTheirPadding) {
    // Builds a 264-byte record with a 10-byte model slot, an 8-byte serial slot and a 16-byte user
    // slot, each padded with 0xFF bytes. The decoder drops the padding and leading spaces, and the
    // byte that follows at offset 34 is read as download type 1.
    std::string record(264, '\0');
    const std::string fields = std::string("KX410-1\xFF\xFF\xFF") +
                               "\xFF"
                               "1234567" +
                               "  Room 4\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF" + "\x01";
    record.replace(0, fields.size(), fields);
    const HandheldHeader header = DecodeHandheldHeader(record);
    EXPECT_EQ(header.model, "KX410-1");
    EXPECT_EQ(header.serialNumber, "1234567");
    EXPECT_EQ(header.userCode, "Room 4");
    EXPECT_EQ(header.downloadType, 1);
}

TEST_F(HandheldImportTest, NormalDownloadBecomesASealedDataFile) {
    const sim::LoggerState state = logger(false);
    registerInstrument(state, "Store A");
    const std::string name = addToStore(state);

    const HandheldImportOutcome outcome = import({name});
    ASSERT_EQ(outcome.files.size(), 1u);
    EXPECT_EQ(outcome.files[0].status, HandheldImportResult::Status::Imported);
    EXPECT_TRUE(outcome.everyFileImported());
    // The data file starts with the product header naming the model and serial number, and it
    // includes the registered location. It holds 200 sample lines, matching the count the outcome
    // reports; its seal must verify and the temporary file must be gone.
    const std::string text = FromDiskText(ReadBytes(imported(name)));
    EXPECT_TRUE(text.starts_with("********** Quorvana7 KX420-2   matr:" + state.serialNumber))
        << text.substr(0, 120);
    EXPECT_NE(text.find("Location:Store A***********"), std::string::npos);
    EXPECT_NE(text.find("Report2\r\n"), std::string::npos);
    EXPECT_EQ(CountSampleLines(text), 200);
    EXPECT_EQ(outcome.files[0].samples, 200);
    EXPECT_TRUE(VerifySeal(imported(name).string()).valid());
    EXPECT_FALSE(fs::exists(dir_ / "ws" / "PPCImport_file.tmp"));

    // Imported again: the data file is replaced only on Yes.
    const std::string before = ReadBytes(imported(name));
    // Appending text marks the file, so the No case can prove it was left byte for byte and the
    // Yes case that it was rewritten.
    std::ofstream(imported(name), std::ios::app) << "changed";
    prompt_.answers = {false};
    EXPECT_EQ(import({name}).files[0].status, HandheldImportResult::Status::Kept);
    EXPECT_EQ(ReadBytes(imported(name)), before + "changed");
    prompt_.answers = {true};
    EXPECT_EQ(import({name}).files[0].status, HandheldImportResult::Status::Imported);
    EXPECT_EQ(ReadBytes(imported(name)), before);
}

TEST_F(HandheldImportTest, RingDownloadIsAppendedToTheHistoryOnce) {
    const sim::LoggerState state = logger(true, 150);
    registerInstrument(state, "Freezer 2");
    const std::string name = addToStore(state);
    const fs::path history = HistoryFilePath(
        workspace_, {"", state.serialNumber, "", "", DefaultHistoryName(state.serialNumber)});
    ASSERT_TRUE(fs::exists(history));

    // The first import appends all 150 samples under a separator naming the serial number and the
    // stubbed import time, and the history's seal must still verify.
    const HandheldImportOutcome first = import({name});
    ASSERT_EQ(first.files.size(), 1u);
    EXPECT_EQ(first.files[0].status, HandheldImportResult::Status::Appended);
    EXPECT_EQ(first.files[0].samples, 150);
    const std::string text = FromDiskText(ReadBytes(history));
    EXPECT_NE(text.find("#### " + state.serialNumber + " - 2026/03/14 12:00:00 ####"),
              std::string::npos);
    EXPECT_EQ(CountSampleLines(text), 150);
    EXPECT_TRUE(VerifySeal(history.string()).valid());

    // The same download once more: the history already holds its samples.
    const HandheldImportOutcome second = import({name});
    EXPECT_EQ(second.files[0].status, HandheldImportResult::Status::NothingNew);
    EXPECT_EQ(CountSampleLines(FromDiskText(ReadBytes(history))), 150);
}

TEST_F(HandheldImportTest, RingDownloadOfAnUnregisteredInstrumentIsNotImported) {
    const sim::LoggerState state = logger(true);
    const std::string name = addToStore(state);
    HandheldImport run(workspace_, prompt_);
    int managerOpened = 0;
    // The callback stands in for opening the instrument manager; it must be called exactly once,
    // with the download's serial number.
    run.onRegisterInstrument = [&](const HandheldHeader& header) {
        EXPECT_EQ(header.serialNumber, state.serialNumber);
        ++managerOpened;
    };
    const HandheldImportOutcome outcome = run.run(store_.string(), {name});
    EXPECT_EQ(outcome.files[0].status, HandheldImportResult::Status::Refused);
    EXPECT_EQ(managerOpened, 1);
    // Two messages are shown, the second reporting the failed lookup, and no history folder for
    // the serial number is created.
    ASSERT_EQ(prompt_.texts().size(), 2u);
    EXPECT_EQ(prompt_.texts()[1], texts::kImportLookUpFailed);
    EXPECT_FALSE(fs::exists(dir_ / "ws" / "ContMemoryFiles" / state.serialNumber));
}

// Names from the handheld's list and damaged downloads: nothing of them lands anywhere,
// and the files after them are still imported.
TEST_F(HandheldImportTest, HostileNamesAndDamagedFilesImportNothing) {
    const sim::LoggerState state = logger(false, 30);
    const std::string good = addToStore(state);
    // A copy of the good download sits outside the store, so a name that climbs out of the store
    // would find a readable file there.
    const std::string download = ReadBytes(store_ / (good + ".pd2"));
    fs::create_directories(dir_ / "outside");
    std::ofstream(dir_ / "outside" / "x.pd2", std::ios::binary) << download;
    const struct {
        const char* name;
        std::string bytes; // written as the store's file; empty: none written
    } cases[] = {
        {"../outside/x", ""},
        {"sub/x", ""},
        {"..", ""},
        {" padded", ""},
        {"cut", download.substr(0, download.size() - 10)},
        {"headerOnlyPart", download.substr(0, 100)},
        {"badChecksum",
         [&] {
             // Flips bits of one byte 30 bytes past the 264-byte header record, so the file no
             // longer matches its checksum.
             std::string b = download;
             b[264 + 30] ^= 0x5A;
             return b;
         }()},
        {"badType",
         [&] {
             // Offset 34 holds the download type, as laid out in HeaderTextsLoseTheirPadding, and
             // 7 is a type the import refuses.
             std::string b = download;
             b[34] = 7;
             return b;
         }()},
    };
    std::vector<std::string> names;
    for (const auto& c : cases) {
        if (!c.bytes.empty())
            std::ofstream(store_ / (std::string(c.name) + ".pd2"), std::ios::binary) << c.bytes;
        names.push_back(c.name);
    }
    // The good download comes last, so the test also shows that refusals do not stop the run.
    names.push_back(good);
    const HandheldImportOutcome outcome = import(names);
    ASSERT_EQ(outcome.files.size(), names.size());
    for (std::size_t i = 0; i + 1 < names.size(); ++i)
        EXPECT_EQ(outcome.files[i].status, HandheldImportResult::Status::Refused) << names[i];
    EXPECT_EQ(outcome.files.back().status, HandheldImportResult::Status::Imported);
    EXPECT_FALSE(outcome.everyFileImported());
    // Only the good download came in; nothing next to the workspace or the store.
    std::vector<std::string> inImport;
    for (const auto& entry : fs::directory_iterator(dir_ / "ws" / "PPC_Import"))
        inImport.push_back(entry.path().filename().string());
    EXPECT_EQ(inImport, std::vector<std::string>{good + ".dlg"});
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "outside"), fs::directory_iterator()), 1);
    // Shows one message per refused name and none for the imported file.
    EXPECT_EQ(prompt_.shown.size(), names.size() - 1);
}

// A missing or empty download stops the whole run. The outcome is marked interrupted, holds one
// entry and shows exactly one message, and the good download listed after it is never imported.
TEST_F(HandheldImportTest, MissingOrEmptyFileEndsTheImport) {
    const std::string good = addToStore(logger(false, 10));
    // An ofstream that is opened and closed at once leaves an empty file.
    std::ofstream(store_ / "empty.pd2");
    for (const auto& [name, message] : {std::pair{"missing", texts::kImportedNotFound},
                                        std::pair{"empty", texts::kImportedEmpty}}) {
        prompt_.shown.clear();
        const HandheldImportOutcome outcome = import({name, good});
        EXPECT_TRUE(outcome.interrupted) << name;
        ASSERT_EQ(outcome.files.size(), 1u) << name;
        EXPECT_EQ(prompt_.texts(), std::vector<std::string>{message}) << name;
        EXPECT_FALSE(fs::exists(imported(good))) << name;
    }
}

} // namespace
} // namespace qv7
