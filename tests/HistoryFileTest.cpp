// The history file of a ring-memory instrument: how it starts, how dumps are appended
// without losing or doubling samples, its size limit and the configuration file.

#include "storage/HistoryFile.h"
#include "common/ScriptedPrompt.h"
#include "common/TextStream.h"

#include "FullDisk.h"
#include "TempDir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace qv7 {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, keeping carriage returns so that line endings can be compared
// exactly.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A sample line of minute m, as the dump writes it.
std::string Sample(int m) {
    // The literal is split after the hex escape so the following C is not read as another hex
    // digit. Seconds are always 00, and the temperature's decimal digit is the minute's last
    // digit.
    char line[64];
    std::snprintf(line, sizeof line,
                  "2024/03/01 10:%02d:00;21.%d \xB0"
                  "C;45.0 %%RH\r\n",
                  m, m % 10);
    return line;
}

class HistoryFileTest : public ::testing::Test {
  protected:
    // Each test starts from an empty folder holding a freshly created, sealed history for the
    // identity below.
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(CreateHistoryFile(history, identity, true));
    }
    void TearDown() override { fs::remove_all(dir); }

    // A continuous dump file with the samples of minutes first..last.
    std::string dump(const char* id, int first, int last) {
        // The header line names the dump by serial number and id, which the append reports back as
        // its identification; two blank lines end the dump.
        const std::string path = (dir / (std::string(id) + ".txt")).string();
        TextFileWriter w;
        EXPECT_TRUE(w.open(path));
        w.write(std::string("#12345678 - ") + id + "\r\n");
        for (int m = first; m <= last; ++m)
            w.write(Sample(m));
        w.write("\r\n\r\n");
        EXPECT_TRUE(w.close());
        return path;
    }
    AppendResult append(const std::string& dumpPath) {
        // Every append through this helper uses sample time 60 and three stored channels, so only
        // tests that build their own request change the configuration.
        AppendRequest r;
        r.dumpPath = dumpPath;
        r.historyPath = history;
        r.configPath = config;
        r.identity = identity;
        r.configuration = {60, 3};
        r.seal = true;
        return AppendDumpToHistory(r, prompt);
    }
    std::vector<int> storedMinutes() {
        std::vector<int> minutes;
        std::string text;
        EXPECT_TRUE(ReadTextFile(history, text));
        // Each timestamp prefix is 14 characters long, so the two digits after it are the minute.
        // The list shows which samples are stored and in what order.
        for (std::size_t at = 0; (at = text.find("2024/03/01 10:", at)) != std::string::npos; ++at)
            minutes.push_back(std::stoi(text.substr(at + 14, 2)));
        return minutes;
    }

    const fs::path dir = test::UniqueTempDir("qv7-history-test");
    const std::string history = (dir / "12345678_HistoryFile.dlg").string();
    const std::string config = (dir / "12345678_ConfigFile.cnf").string();
    const HistoryIdentity identity{"KX420-2", "12345678", "     Cold room 1", "Hall B"};
    ScriptedPrompt prompt;
};

TEST_F(HistoryFileTest, StartsWithItsThreeLinesAndASeal) {
    const std::string bytes = ReadBytes(history);
    const std::string head =
        "********** Quorvana7 KX420-2   matr:12345678  Instr ID:     Cold room 1 "
        "Location:Hall B***********\r\r\n"
        "********** CONT MEMORY REPORT **********\r\r\n\r\r\n";
    // Expects two header lines and then a blank line, each ending in CR CR LF, with the seal
    // starting with QV07 right after them.
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    EXPECT_EQ(bytes.substr(head.size(), 4), "QV07");
    EXPECT_TRUE(VerifySeal(history).valid());
}

TEST_F(HistoryFileTest, DumpsAreAppendedWithoutLosingOrDoublingSamples) {
    AppendResult r = append(dump("first", 0, 4));
    EXPECT_EQ(r.status, AppendResult::Status::Appended);
    EXPECT_EQ(r.identification, "12345678 - first");
    EXPECT_EQ(r.appendedSamples, 5);

    // A recovered dump that starts before the last stored sample.
    r = append(dump("second", 2, 8));
    EXPECT_EQ(r.appendedSamples, 4);
    // The same dump again adds nothing, not even a separator.
    EXPECT_EQ(append(dump("second", 2, 8)).status, AppendResult::Status::NothingNew);
    // A dump of only new data is taken whole.
    EXPECT_EQ(append(dump("third", 9, 10)).appendedSamples, 2);

    EXPECT_EQ(storedMinutes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    const std::string bytes = ReadBytes(history);
    // The separator names the dump and is followed directly by its first new sample, minute 05,
    // rather than by the overlapping ones.
    EXPECT_NE(bytes.find("#### 12345678 - second ####\r\r\n" + std::string("2024/03/01 10:05:00")),
              std::string::npos);
    // Only one seal marker may remain after three appends.
    EXPECT_EQ(bytes.find("QV07"), bytes.rfind("QV07")) << "old seal lines are dropped";
    EXPECT_TRUE(VerifySeal(history).valid());
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(HistoryFileTest, AFailedReplacementKeepsTheHistory) {
    append(dump("first", 0, 4));
    const std::string before = ReadBytes(history);
    const std::string second = dump("second", 5, 6);
    AppendResult r;
    {
        // The new history cannot be written beside the old one.
        test::FullDisk full;
        // With the disk full the append fails, the history keeps its old bytes, and one error
        // message is shown.
        r = append(second);
    }
    EXPECT_EQ(r.status, AppendResult::Status::Failed);
    EXPECT_EQ(ReadBytes(history), before);
    ASSERT_EQ(prompt.shown.size(), 1u);
    // rfind from position 0 can only match at the start, so this checks that the message begins
    // with the error text; the code after it is not compared.
    EXPECT_EQ(prompt.shown[0].text.rfind("Error : unable open storing file (code ", 0), 0u);
}

TEST_F(HistoryFileTest, HandheldDumpAlreadyStoredIsNotAppendedAgain) {
    const std::string path = dump("first", 0, 4);
    append(path);
    AppendRequest r;
    r.dumpPath = path;
    r.historyPath = history;
    // Without configuration or identity, a dump from a handheld import that is already recorded is
    // refused with a warning naming the dump file.
    r.fromHandheldImport = true;
    EXPECT_EQ(AppendDumpToHistory(r, prompt).status, AppendResult::Status::AlreadyStored);
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{"WARNING: File first.txt alredy stored."});
}

TEST_F(HistoryFileTest, ChangedSettingsCanDropTheOldData) {
    append(dump("first", 0, 4));
    AppendRequest r;
    r.dumpPath = dump("second", 10, 11);
    r.historyPath = history;
    r.configPath = config;
    r.identity = identity;
    // A sample time of 120 differs from the stored 60, so the append asks; No deletes the stored
    // data, leaving only minutes 10 and 11.
    r.configuration = {120, 3};
    r.seal = true;
    prompt.answers = {false}; // "CANCEL to delete old data"
    EXPECT_EQ(AppendDumpToHistory(r, prompt).status, AppendResult::Status::Appended);
    EXPECT_EQ(storedMinutes(), (std::vector<int>{10, 11}));
    EXPECT_TRUE(VerifySeal(history).valid());

    bool archived = false;
    r.dumpPath = dump("third", 12, 12);
    // Going back to 60 differs again, because the configuration file now holds 120.
    r.configuration = {60, 3};
    // The archive takes the stored data and leaves a fresh history: the dump goes there,
    // not after the data read before the archive was made.
    // An archive given up stores nothing: the dump would join data of other settings.
    r.archiveStoredData = [] { return false; };
    prompt.answers = {true};
    EXPECT_EQ(AppendDumpToHistory(r, prompt).status, AppendResult::Status::NotStored);
    EXPECT_EQ(storedMinutes(), (std::vector<int>{10, 11}));
    // A working archive recreates a fresh history, so after Yes only minute 12 is stored.
    r.archiveStoredData = [&] {
        archived = true;
        return CreateHistoryFile(history, identity, true);
    };
    prompt.answers = {true};
    EXPECT_EQ(AppendDumpToHistory(r, prompt).status, AppendResult::Status::Appended);
    EXPECT_TRUE(archived);
    EXPECT_EQ(storedMinutes(), (std::vector<int>{12}));
    EXPECT_TRUE(VerifySeal(history).valid());
}

TEST_F(HistoryFileTest, OtherSettingsNeverDeleteTheStoredDataUnasked) {
    append(dump("first", 0, 4));
    const std::string history0 = ReadBytes(history);
    const std::string config0 = ReadBytes(config);
    // Each case restores the history and configuration files, then appends minutes 10 and 11 under
    // a sample time of 120. It then checks the status, the stored minutes, the last message and
    // the configuration file.
    struct Case {
        const char* name;
        std::optional<bool> okAnswer; // the window's question, when no decision is set
        std::optional<ConfigurationChangeAnswer> decided;
        AppendResult::Status status;
        std::vector<int> minutes;
        const char* lastShown;
    };
    // With no archive callback, OK keeps the old data and appends after it with a warning, and
    // Cancel drops them. StoreNothing leaves everything as it was, and DiscardStoredData drops the
    // old data without any message.
    const Case cases[] = {
        {"window OK",
         true,
         std::nullopt,
         AppendResult::Status::Appended,
         {0, 1, 2, 3, 4, 10, 11},
         "WARNING: Archiving is not available: the data already stored stay in the History "
         "file, and the new dump is stored after them."},
        {"window Cancel",
         false,
         std::nullopt,
         AppendResult::Status::Appended,
         {10, 11},
         "Current dump has different parameter compared with data already stored.\nPress OK to "
         "archive old data or CANCEL to delete old data."},
        {"unattended",
         std::nullopt,
         ConfigurationChangeAnswer::StoreNothing,
         AppendResult::Status::NotStored,
         {0, 1, 2, 3, 4},
         "WARNING: The dump was not stored in the History file; its samples stay in second.txt."},
        {"unattended, discarding",
         std::nullopt,
         ConfigurationChangeAnswer::DiscardStoredData,
         AppendResult::Status::Appended,
         {10, 11},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(history, std::ios::binary | std::ios::trunc) << history0;
        std::ofstream(config, std::ios::binary | std::ios::trunc) << config0;
        prompt.shown.clear();
        AppendRequest r;
        r.dumpPath = dump("second", 10, 11);
        r.historyPath = history;
        r.configPath = config;
        r.identity = identity;
        r.configuration = {120, 3};
        r.seal = true;
        if (c.okAnswer)
            prompt.answers = {*c.okAnswer};
        if (c.decided)
            r.onConfigurationChanged = [&] { return *c.decided; };
        EXPECT_EQ(AppendDumpToHistory(r, prompt).status, c.status);
        EXPECT_EQ(storedMinutes(), c.minutes);
        EXPECT_TRUE(VerifySeal(history).valid());
        if (c.lastShown) {
            ASSERT_FALSE(prompt.shown.empty());
            EXPECT_EQ(prompt.shown.back().text, c.lastShown);
        } else {
            EXPECT_TRUE(prompt.shown.empty());
        }
        if (c.status == AppendResult::Status::NotStored) {
            // Untouched, and still different next time: the dump is compared again.
            EXPECT_EQ(ReadBytes(history), history0);
            EXPECT_EQ(ReadBytes(config), config0);
        } else {
            // Whenever the dump is stored, the configuration file is rewritten with the dump's
            // settings.
            EXPECT_EQ(ReadBytes(config), "SAMPLE_TIME = 120 \r\nCHANNEL_STORED = 3 \r\n");
        }
    }
}

TEST_F(HistoryFileTest, ConfigurationFileIsComparedAndStored) {
    // A missing file counts as no difference and is created. The same settings again give false
    // and other settings give true, and each call stores the settings it was given.
    EXPECT_FALSE(CompareAndStoreConfiguration(config, {60, 3}, prompt)) << "no file yet";
    EXPECT_EQ(ReadBytes(config), "SAMPLE_TIME = 60 \r\nCHANNEL_STORED = 3 \r\n");
    EXPECT_FALSE(CompareAndStoreConfiguration(config, {60, 3}, prompt));
    EXPECT_TRUE(CompareAndStoreConfiguration(config, {60, 1}, prompt));
    EXPECT_EQ(ReadBytes(config), "SAMPLE_TIME = 60 \r\nCHANNEL_STORED = 1 \r\n");
    // Truncating leaves an empty file, which also counts as no difference.
    std::ofstream(config, std::ios::trunc).close();
    EXPECT_FALSE(CompareAndStoreConfiguration(config, {60, 3}, prompt))
        << "a newly registered instrument has nothing to differ from";
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(HistoryFileTest, SizeLimit) {
    // A history of 6000000 bytes is still accepted; one byte more is refused with a warning to
    // archive first.
    fs::resize_file(history, 6000000);
    EXPECT_TRUE(HistoryAcceptsDump(history, prompt));
    fs::resize_file(history, 6000001);
    EXPECT_FALSE(HistoryAcceptsDump(history, prompt));
    EXPECT_EQ(prompt.texts(),
              std::vector<std::string>{"WARNING: History file too large.Now you must archive it  "
                                       "before dumping new data"});
}

TEST_F(HistoryFileTest, SealingBeforeAnAppendIsDecidedByTheHistoryItself) {
    ComplianceState state;
    // A freshly created sealed history verifies, so appending keeps sealing and the history counts
    // as compliant.
    EXPECT_TRUE(PrepareHistoryAppend(state, history, prompt));
    EXPECT_TRUE(state.sealing && state.compliant);

    // A line added after the seal breaks it, so the append asks whether to go on. No abandons the
    // append, while Yes continues without sealing and marks the history not compliant.
    std::ofstream(history, std::ios::app | std::ios::binary) << "2024/03/01 11:00:00;1.0 C\r\n";
    prompt.answers = {false};
    EXPECT_FALSE(PrepareHistoryAppend(state, history, prompt)) << "No abandons the append";
    prompt.answers = {true};
    EXPECT_TRUE(PrepareHistoryAppend(state, history, prompt));
    EXPECT_FALSE(state.sealing || state.compliant);

    std::string bytes = ReadBytes(history);
    // Replaces the first run of eleven stars followed by a carriage return with ten stars,
    // shortening the first header line by one star.
    bytes.replace(bytes.find("***********\r"), 11, "**********");
    std::ofstream(history, std::ios::binary | std::ios::trunc) << bytes;
    // Sets the state's first two members back to true. With an altered header the append still
    // proceeds, but sealing is switched off and a single notice that asks nothing is shown.
    state = {true, true};
    prompt.shown.clear();
    EXPECT_TRUE(PrepareHistoryAppend(state, history, prompt));
    EXPECT_FALSE(state.sealing);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_FALSE(prompt.shown[0].question);
}

} // namespace
} // namespace qv7
