/*
 * Tests the custom settings store: a "CustomSettings" folder holding one ".cnf" file per named set
 * of logger setup values, plus the list file "ConfigFileList.inf" that names them. Saving writes a
 * seventeen-line KEY=value file and appends its file name to the list. Loading reads the keys back
 * into a pair of setup blocks. Deleting asks through the prompt, then removes the file and its
 * list line. Each test works in its own temporary workspace, and checks what the ScriptedPrompt
 * recorded in `shown` to see which messages and questions reached the user.
 */
#include "config/CustomSettings.h"
#include "FullDisk.h"
#include "TempDir.h"

#include "common/ScriptedPrompt.h"
#include "common/TextStream.h"
#include "common/Workspace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace qv7 {
namespace {

namespace fs = std::filesystem;

// Every field the settings file writes gets its own value, so a dropped or swapped field shows up
// in the saved text. flags 0xC8 is written out in decimal as 200. The user code's leading blanks
// are there to show that loading strips them.
SetupBlock SampleBlock() {
    SetupBlock b;
    b.model = "KX420-1";
    b.serialNumber = "00123456";
    b.userCode = "         ROOM 12";
    b.instrDateTime = {2016, 3, 5, 14, 30, 15, true};
    b.startRecDateTime = {2016, 3, 6, 8, 0, 0, true};
    b.startType = 1;
    b.sampleTime = 5;
    b.flags = 0xC8;
    b.flagsExt = 4;
    b.config = 6;
    b.htAlarm = 300;
    b.ltAlarm = -50;
    b.ht2Alarm = 400;
    b.lt2Alarm = -100;
    b.hrhAlarm = 800;
    b.lrhAlarm = 200;
    b.lockType = 2;
    b.displayType = -1;
    return b;
}

// The directory is named after the running test, so no two tests share files. Every test starts
// with an empty CustomSettings folder and an empty list, and TearDown deletes the whole directory.
class CustomSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = test::UniqueTempDir(std::string("qv7-custom-") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "CustomSettings");
        workspace_ = Workspace(dir_.string());
        // The list exists but is empty, so reading it raises no "unable to open" prompt; tests
        // that need it missing remove it themselves.
        writeBytes("ConfigFileList.inf", "");
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path settings(const std::string& name) const { return dir_ / "CustomSettings" / name; }
    // Binary mode writes the "\r\n" line ends exactly as given, with no newline translation.
    void writeBytes(const std::string& name, const std::string& bytes) {
        std::ofstream(settings(name), std::ios::binary) << bytes;
    }
    // Reads in binary, so saved line ends are compared byte for byte.
    std::string readBytes(const std::string& name) const {
        std::ostringstream s;
        s << std::ifstream(settings(name), std::ios::binary).rdbuf();
        return s.str();
    }
    // Every entry name in the settings folder, so tests can prove that nothing beyond the expected
    // files was left behind.
    std::set<std::string> folder() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_ / "CustomSettings"))
            names.insert(e.path().filename().string());
        return names;
    }

    fs::path dir_;
    Workspace workspace_;
    // Records each message shown and hands out the scripted yes/no answers that the tests set.
    ScriptedPrompt prompt_;
};

TEST_F(CustomSettingsTest, SavedFileHoldsTheSeventeenLinesAndIsListed) {
    const SaveResult r = SaveCustomSettings(workspace_, "Summer", SampleBlock());
    EXPECT_EQ(r.status, SaveStatus::Saved);
    EXPECT_EQ(r.message, nullptr);
    EXPECT_EQ(r.fileName, "Summer.cnf");
    // Keys come in a fixed order with CRLF ends and dates as YYYY/MM/DD HH:MM:SS. The unset stop
    // date is written as zeros. The key spelled STAMPLE_TIME is the one the format uses. Model and
    // serial number are not written.
    EXPECT_EQ(readBytes("Summer.cnf"), "USER_CODE=         ROOM 12\r\n"
                                       "INSTR_DATE_TIME=2016/03/05 14:30:15\r\n"
                                       "START_REC_DATE_TIME=2016/03/06 08:00:00\r\n"
                                       "STOP_REC_DATE_TIME=0000/00/00 00:00:00\r\n"
                                       "START_TYPE=1\r\n"
                                       "STAMPLE_TIME=5\r\n"
                                       "FLAGS=200\r\n"
                                       "FLAGS_EXT=4\r\n"
                                       "CONFIG=6\r\n"
                                       "HT_ALARM=300\r\n"
                                       "LT_ALARM=-50\r\n"
                                       "HT2_ALARM=400\r\n"
                                       "LT2_ALARM=-100\r\n"
                                       "HRH_ALARM=800\r\n"
                                       "LRH_ALARM=200\r\n"
                                       "LOCK_TYPE=2\r\n"
                                       "DISPLAY_TYPE=-1\r\n");
    // The list line holds the file name with its extension.
    EXPECT_EQ(readBytes("ConfigFileList.inf"), "Summer.cnf\r\n");
    EXPECT_EQ(folder(), (std::set<std::string>{"ConfigFileList.inf", "Summer.cnf"}));

    // Loaded back, the block is what was saved, apart from the identity (never saved)
    // and the user code's leading blanks.
    SetupBlock current, next;
    // next takes every key found; of current, only the instrument clock changes, as the later test
    // with a partial file also shows.
    ASSERT_TRUE(LoadCustomSettings(workspace_, "Summer", current, next, prompt_));
    SetupBlock expected = SampleBlock();
    expected.model = expected.serialNumber = "";
    expected.userCode = "ROOM 12";
    // Comparing the formatted texts compares all saved fields at once.
    EXPECT_EQ(FormatCustomSettings(next), FormatCustomSettings(expected));
    EXPECT_EQ(next.model, "");
    // The all-zero stop date loads as an unset date, equal to SetupDateTime{}.
    EXPECT_EQ(next.stopRecDateTime, SetupDateTime{});
    EXPECT_EQ(current.instrDateTime, expected.instrDateTime);
    EXPECT_TRUE(prompt_.shown.empty());
}

TEST_F(CustomSettingsTest, NamesExtensionsAndDuplicates) {
    struct Case {
        const char* typed;
        const char* file;
        const char* listedAs;
    };
    // The cases run in order in one workspace, so each name check sees the list left by the
    // earlier saves.
    const Case cases[] = {
        {"Summer", "Summer.cnf", "Summer"},
        {"summer", "summer.cnf", "summer"},     // differs in case only: a second entry
        {"Winter.cnf", "Winter.cnf", "Winter"}, // no second extension
        {"plant.v2", "plant.v2.cnf", "plant"},  // listed by the part before the first "."
        {"Summer.cnf", "Summer.cnf", "Summer"}, // passes the test, overwrites, listed twice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A null message means the name is accepted. The last case, "Summer.cnf", passes even
        // though "Summer" is listed, because the typed text is compared as it stands.
        EXPECT_EQ(CheckNewSettingsName(c.typed, ReadSettingsList(workspace_, prompt_)), nullptr);
        const SaveResult r = SaveCustomSettings(workspace_, c.typed, SampleBlock());
        EXPECT_EQ(r.status, SaveStatus::Saved);
        EXPECT_EQ(r.fileName, c.file);
        EXPECT_TRUE(fs::exists(settings(c.file)));
        // back() is the newest entry, named by the file name's text before its first dot.
        EXPECT_EQ(ReadSettingsList(workspace_, prompt_).back(), c.listedAs);
    }
    EXPECT_EQ(readBytes("ConfigFileList.inf"),
              "Summer.cnf\r\nsummer.cnf\r\nWinter.cnf\r\nplant.v2.cnf\r\nSummer.cnf\r\n");
    const auto listed = ReadSettingsList(workspace_, prompt_);
    EXPECT_STREQ(CheckNewSettingsName("Summer", listed),
                 "Name already present.\nPlease select another name.");
    EXPECT_STREQ(CheckNewSettingsName("Winter", listed),
                 custom_settings_texts::kNameAlreadyPresent);
    EXPECT_TRUE(prompt_.shown.empty());
}

TEST_F(CustomSettingsTest, NamesThatAreNoPlainFileNameAreRefused) {
    // Refused: empty names, separators of either kind, "..", a leading dot, two dots in a row, an
    // embedded NUL, control characters, and 121 characters.
    const std::string unsafe[] = {
        "",
        "../escape",
        "a/b",
        "a\\b",
        "..",
        ".hidden",
        "a..b",
        std::string("a\0b", 3),
        "tab\tname",
        "new\nline",
        std::string(121, 'x'),
    };
    for (const std::string& name : unsafe) {
        SCOPED_TRACE(name);
        EXPECT_STREQ(CheckNewSettingsName(name, {}), "ERROR: Invalid settings name.");
        // Save, load and delete each refuse the name on their own, without relying on an earlier
        // check.
        EXPECT_EQ(SaveCustomSettings(workspace_, name, SampleBlock()).status,
                  SaveStatus::InvalidName);
        SetupBlock current, next;
        EXPECT_FALSE(LoadCustomSettings(workspace_, name, current, next, prompt_));
        EXPECT_EQ(DeleteCustomSettings(workspace_, name, prompt_), DeleteResult::InvalidName);
    }
    // Accepted: spaces, a byte above 127, one inner dot, and 120 characters, which is the longest
    // name allowed.
    for (const std::string& name : {std::string("Cold room 1"), std::string("Caf\xE9"),
                                    std::string("a.b"), std::string(120, 'x')})
        EXPECT_EQ(CheckNewSettingsName(name, {}), nullptr) << name;

    // Had "../escape" gone through, it would have created escape.cnf next to the CustomSettings
    // folder.
    EXPECT_FALSE(fs::exists(dir_ / "escape.cnf"));
    EXPECT_EQ(folder(), std::set<std::string>{"ConfigFileList.inf"});
    EXPECT_EQ(readBytes("ConfigFileList.inf"), "");
    // Messages may appear, but none is a question, so no deletion is ever offered for such a name.
    for (const auto& shown : prompt_.shown)
        EXPECT_FALSE(shown.question) << "nothing may be asked about an unusable name";
}

TEST_F(CustomSettingsTest, LoadTakesTheKeysPresentInAnyOrder) {
    // The file mixes the ways a hand-edited file can go wrong: a comment line, blanks around keys
    // and values, values that are not numbers, an impossible date, a time without seconds, and no
    // line end after the last line.
    const char text[] = "; written by hand\r\n"
                        "LT_ALARM= -25 \r\n"
                        "CONFIG=262\r\n"
                        "USER_CODE=   ABC  \r\n"
                        "FLAGS_EXT=-1\r\n"
                        "\r\n"
                        "  STAMPLE_TIME=7abc\r\n"
                        "HT_ALARM=xyz\r\n"
                        "X FLAGS=9\r\n"
                        "START_REC_DATE_TIME=2020/02/30 10:00:00\r\n"
                        "STOP_REC_DATE_TIME=2020/03/01 10:00\r\n"
                        "INSTR_DATE_TIME=2020/02/29 23:59:58";
    writeBytes("Partial.cnf", text);
    SetupBlock current = SampleBlock(), next = SampleBlock();
    ASSERT_TRUE(LoadCustomSettings(workspace_, "Partial", current, next, prompt_));
    // The file's bytes in memory load as the file does.
    SetupBlock currentInMemory = SampleBlock(), nextInMemory = SampleBlock();
    // The in-memory overload must give the same result as reading the same bytes from a file.
    ASSERT_TRUE(
        LoadCustomSettings(TextSource::Bytes(text), currentInMemory, nextInMemory, prompt_));
    EXPECT_EQ(FormatCustomSettings(nextInMemory), FormatCustomSettings(next));
    EXPECT_EQ(FormatCustomSettings(currentInMemory), FormatCustomSettings(current));

    // " -25 " parses after trimming the blanks.
    EXPECT_EQ(next.ltAlarm, -25);
    // 262 is 0x106; keeping its low eight bits leaves 6.
    EXPECT_EQ(next.config, 6); // 8 bits of 262
    EXPECT_EQ(next.userCode, "ABC");
    // -1 kept to eight bits gives 255.
    EXPECT_EQ(next.flagsExt, 255);
    // "7abc" gives 7, taken from its leading digits; "xyz" below has no digits and gives 0.
    EXPECT_EQ(next.sampleTime, 7);
    EXPECT_EQ(next.htAlarm, 0);
    EXPECT_EQ(next.startRecDateTime, SetupDateTime{}); // no such day
    // "10:00" without seconds still loads, with 0 seconds.
    EXPECT_EQ(next.stopRecDateTime, (SetupDateTime{2020, 3, 1, 10, 0, 0, true}));
    const SetupDateTime clock{2020, 2, 29, 23, 59, 58, true};
    // The last line, which has no line end, is still read.
    EXPECT_EQ(next.instrDateTime, clock);
    EXPECT_EQ(current.instrDateTime, clock);
    // Keys absent, or not at the start of a line, leave their fields.
    const SetupBlock before = SampleBlock();
    EXPECT_EQ(next.flags, before.flags);
    EXPECT_EQ(next.hrhAlarm, before.hrhAlarm);
    EXPECT_EQ(next.lockType, before.lockType);
    // current keeps everything except the instrument clock.
    EXPECT_EQ(current.config, before.config);
    EXPECT_EQ(current.userCode, before.userCode);
}

TEST_F(CustomSettingsTest, MissingFilesAreReported) {
    SetupBlock current = SampleBlock(), next = SampleBlock();
    // A failed load leaves next exactly as it was, as the next line checks.
    EXPECT_FALSE(LoadCustomSettings(workspace_, "Nowhere", current, next, prompt_));
    EXPECT_EQ(FormatCustomSettings(next), FormatCustomSettings(SampleBlock()));

    fs::remove(settings("ConfigFileList.inf"));
    EXPECT_TRUE(ReadSettingsList(workspace_, prompt_).empty());

    // One exclamation prompt per failure, in the order they happened.
    ASSERT_EQ(prompt_.shown.size(), 2u);
    EXPECT_EQ(prompt_.shown[0].text, "ERROR: Unable to open custom settings file");
    EXPECT_EQ(prompt_.shown[1].text, "ERROR: Unable to open custom settings file list");
    for (const auto& shown : prompt_.shown)
        EXPECT_EQ(shown.icon, PromptIcon::Exclamation);
}

TEST_F(CustomSettingsTest, SaveFailures) {
    // The list cannot take the new line: the file stays written, unlisted.
    fs::remove(settings("ConfigFileList.inf"));
    // A directory in place of the list makes the append fail after the .cnf file is already
    // written.
    fs::create_directories(settings("ConfigFileList.inf"));
    SaveResult r = SaveCustomSettings(workspace_, "Summer", SampleBlock());
    EXPECT_EQ(r.status, SaveStatus::NotListed);
    EXPECT_STREQ(r.message, "ERROR: Unable to open custom settings file list");
    EXPECT_TRUE(fs::exists(settings("Summer.cnf")));

    // A link planted in place of the list, to a file outside: refused, never appended through.
    fs::remove_all(settings("ConfigFileList.inf"));
    const fs::path outside = dir_ / "outside.inf";
    // The link points at a file that does not exist yet, so if the append followed the link it
    // would create that file.
    fs::create_symlink(outside, settings("ConfigFileList.inf"));
    r = SaveCustomSettings(workspace_, "Autumn", SampleBlock());
    EXPECT_EQ(r.status, SaveStatus::NotListed);
    EXPECT_FALSE(fs::exists(outside));
    fs::remove(settings("ConfigFileList.inf"));

    // No folder to write in: nothing is listed.
    fs::remove_all(dir_ / "CustomSettings");
    r = SaveCustomSettings(workspace_, "Winter", SampleBlock());
    EXPECT_EQ(r.status, SaveStatus::FileNotCreated);
    EXPECT_STREQ(r.message, "ERROR: Unable to create custom settings file");
    // Saving does not create the missing folder.
    EXPECT_FALSE(fs::exists(dir_ / "CustomSettings"));
}

TEST_F(CustomSettingsTest, DeleteRemovesFileAndLineOnly) {
    // "B.cnf  " has trailing blanks and still matches B. "B.cnfx" and "plant.v2.cnf" must not
    // match. The last line has no CRLF.
    writeBytes("ConfigFileList.inf", "A.cnf\r\nB.cnf  \r\nplant.v2.cnf\r\nB.cnfx\r\nC.cnf");
    for (const char* f : {"A.cnf", "B.cnf", "C.cnf"})
        writeBytes(f, "USER_CODE=x\r\n");

    // A "no" answer returns Declined and leaves both the file and the list untouched.
    prompt_.answers = {false};
    EXPECT_EQ(DeleteCustomSettings(workspace_, "B", prompt_), DeleteResult::Declined);
    EXPECT_TRUE(fs::exists(settings("B.cnf")));

    prompt_.answers = {true};
    EXPECT_EQ(DeleteCustomSettings(workspace_, "B", prompt_), DeleteResult::Deleted);
    // The first prompt is the declined question from above; the second asks again and gets "yes".
    ASSERT_EQ(prompt_.shown.size(), 2u);
    EXPECT_EQ(prompt_.shown[1].text, "Confirm deleting B settings");
    EXPECT_TRUE(prompt_.shown[1].question);
    // Only the matching line goes. The other lines, including the last one without a line end,
    // keep their exact bytes.
    EXPECT_EQ(readBytes("ConfigFileList.inf"),
              "A.cnf\r\nplant.v2.cnf\r\nB.cnfx\r\nC.cnf"); // other lines unchanged
    EXPECT_EQ(folder(), (std::set<std::string>{"A.cnf", "C.cnf", "ConfigFileList.inf"}));
    EXPECT_EQ(readBytes("A.cnf"), "USER_CODE=x\r\n");
}

TEST_F(CustomSettingsTest, DeleteFailureKeepsTheList) {
    const std::string list = "A.cnf\r\nB.cnf\r\n";
    writeBytes("ConfigFileList.inf", list);
    writeBytes("B.cnf", "USER_CODE=x\r\n");
    prompt_.defaultAnswer = true;
    {
        // The new list cannot be written beside the old one.
        test::FullDisk full;
        // The file is removed before the list rewrite fails, and that removal is not undone.
        EXPECT_EQ(DeleteCustomSettings(workspace_, "B", prompt_), DeleteResult::ListNotUpdated);
    }
    EXPECT_EQ(readBytes("ConfigFileList.inf"), list);
    EXPECT_FALSE(fs::exists(settings("B.cnf"))); // the user asked for it gone
    ASSERT_EQ(prompt_.shown.size(), 2u);
    // This message differs in case from the load message, and it shows no icon.
    EXPECT_EQ(prompt_.shown[1].text, "ERROR: Unable to open custom Settings list file");
    EXPECT_EQ(prompt_.shown[1].icon, PromptIcon::None);

    // No list at all: nothing is made up in its place.
    fs::remove(settings("ConfigFileList.inf"));
    // With no list at all, deletion reports ListNotUpdated and does not create an empty list.
    EXPECT_EQ(DeleteCustomSettings(workspace_, "A", prompt_), DeleteResult::ListNotUpdated);
    EXPECT_FALSE(fs::exists(settings("ConfigFileList.inf")));
}

TEST(SettingsOutOfRange, OnlyValuesThatWouldBeSentAreChecked) {
    // Each case changes next from the sample block, with a kind number whose meaning the case text
    // names. SettingsOutOfRange returns, per field, the key, the value as text, and the allowed
    // range.
    struct Case {
        const char* what;
        int kind;
        void (*change)(SetupBlock&);
        std::vector<SettingOutOfRange> expected;
    };
    const Case cases[] = {
        {"the typing rules' limits pass",
         0,
         [](SetupBlock& b) {
             // These are the largest values the input rules allow: thresholds up to ±9999, sample
             // time 10, lock and display type 2, and a sixteen-character user code.
             b.htAlarm = 9999;
             b.ltAlarm = -9999;
             b.sampleTime = 10;
             b.lockType = 2;
             b.displayType = 2;
             b.userCode = "1234567890123456";
         },
         {}},
        {"thresholds beyond them",
         0,
         [](SetupBlock& b) {
             b.htAlarm = 65536;
             b.lrhAlarm = -10000;
         },
         {{"HT_ALARM", "65536", "-9999 to 9999"}, {"LRH_ALARM", "-10000", "-9999 to 9999"}}},
        {"the second temperature of a KX410",
         3,
         [](SetupBlock& b) { b.lt2Alarm = 12000; },
         {{"LT2_ALARM", "12000", "-9999 to 9999"}}},
        {"a threshold the kind never sends", 0, [](SetupBlock& b) { b.lt2Alarm = 12000; }, {}},
        {"codes the pages do not offer",
         0,
         [](SetupBlock& b) {
             b.startType = 2;
             b.sampleTime = -1;
             b.lockType = 3;
             b.displayType = 5;
         },
         {{"START_TYPE", "2", "0 to 1"},
          {"STAMPLE_TIME", "-1", "0 to 10"},
          {"LOCK_TYPE", "3", "0 to 2"},
          {"DISPLAY_TYPE", "5", "0 to 2"}}},
        {"no display on a KX440", 4, [](SetupBlock& b) { b.displayType = 7; }, {}},
        {"a user code too long, a year the logger cannot hold",
         0,
         [](SetupBlock& b) {
             b.userCode = "12345678901234567";
             b.stopRecDateTime = {1999, 12, 31, 23, 0, 0, true};
             // An unset date is skipped, while a year before 2000 is reported.
             b.startRecDateTime = {}; // never set: nothing to send
         },
         {{"USER_CODE", "12345678901234567", "at most 16 characters"},
          {"STOP_REC_DATE_TIME", "1999/12/31 23:00:00", "a date from 2000 to 2255"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SetupBlock current = SampleBlock();
        SetupBlock next = current;
        c.change(next);
        EXPECT_EQ(SettingsOutOfRange(current, next, c.kind), c.expected);
    }
    // A value the instrument already holds is not sent, so it is not refused either.
    SetupBlock odd = SampleBlock();
    odd.htAlarm = 20000;
    // Values are checked only where next differs from current, so even 20000 passes when the
    // instrument already holds it.
    EXPECT_TRUE(SettingsOutOfRange(odd, odd, 0).empty());
}

TEST(SettingsList, NamesAreTheTextBeforeTheFirstDot) {
    // Blank lines and the dotless "notes" give no name. ".cnf" gives an empty name. The last line
    // is read without a line end.
    EXPECT_EQ(SettingsNamesOfList("Summer.cnf\n\nnotes\nplant.v2.cnf\n.cnf\nLast.cnf"),
              (std::vector<std::string>{"Summer", "plant", "", "Last"}));
}

} // namespace
} // namespace qv7
