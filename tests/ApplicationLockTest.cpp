/*
 * Tests the application lock against a two-line password file in a scratch workspace. Line one
 * holds a password digest plus a suffix, and line two holds a state digest plus a suffix. Each
 * test writes that file, or an older plain file, in its disk text form and calls start. It then
 * drives lock, unlock or changePassword through a ScriptedPrompt that supplies yes/no answers and
 * records every text shown. Results are checked by the returned enum, by isUnlocked and by the
 * exact lines left on disk, and every test calls start first because that is where the state line
 * is read.
 */
#include "extras/ApplicationLock.h"
#include "TempDir.h"
#include "common/ScriptedPrompt.h"
#include "common/TextStream.h"
#include "common/Workspace.h"
#include "extras/LockTexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace qv7 {
namespace {

namespace fs = std::filesystem;

// The digests, worked out once by another SHA-1 tool: a table a reader can check.
constexpr char kTrivolka[] = "84D507135A85DB234765FCA6A9913A1CFF9664BA";
constexpr char kEmpty[] = "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709";
constexpr char kUnlockedDigest[] = "F058CF560EC34D91580B55BEC1752ED912F5D601"; // "lock = 574"
constexpr char kLockedDigest[] = "C14FB6F9C436B5D6B855E8CD216458FAC691218B";   // "lock = 86"
constexpr char kSuffixPassword[] = "9397D4CE63C34599D47B7C03";                 // mzkq...
constexpr char kSuffixChange[] = "16172E5E8C45EB19BD940FFC";                   // vbqm...
constexpr char kSuffixUnlock[] = "3E13FEE375BE403FA6A85FCD";                   // pwlx...

// Joins a digest and its suffix into one file line without a line end, so expectations can be
// built from the table above.
std::string Line(const char* digest, const char* suffix) {
    return std::string(digest) + suffix;
}

// Gives each test its own folder, named after the test, so one test's password file never reaches
// another, and removes the folder afterwards; workspace_ points the lock at that folder.
class ApplicationLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = test::UniqueTempDir(std::string("qv7-lock-") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        workspace_ = Workspace(dir_.string());
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Binary mode writes the bytes untouched, so tests can plant LF-only files or any other exact
    // content.
    void writeRaw(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    // Returns the stored bytes as they are; for a missing file nothing is read, so the result is
    // an empty string.
    std::string readRaw(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The password file as the program writes it: text mode, CR LF on disk.
    void writePasswordFile(const std::string& line1, const std::string& line2) {
        // ToDiskText turns each "\n" into the on-disk line end, so the lock reads exactly what its
        // own writes would leave.
        writeRaw("MFC_42.DLL", ToDiskText(line1 + "\n" + line2 + "\n"));
    }
    // Undoes the disk conversion, so expectations can be written with plain "\n" line ends.
    std::string passwordFile() const { return FromDiskText(readRaw("MFC_42.DLL")); }

    fs::path dir_;
    Workspace workspace_;
    // Shared by tests that carry one answer list across several calls; LinesWrittenByEachOperation
    // makes a fresh prompt per case instead.
    ScriptedPrompt prompt_;
};

// Both the text the code produces and the file that ships with the build must be the default
// password in the unlocked state.
TEST_F(ApplicationLockTest, InstalledFileIsTheDefaultPasswordUnlocked) {
    EXPECT_EQ(DefaultPasswordFileText(), Line(kTrivolka, kSuffixPassword) + "\n" +
                                             Line(kUnlockedDigest, kSuffixChange) + "\n");
    // The copy the build and the installation carry is that very file, CR LF line ends.
    std::ifstream in(QV7_DEFAULT_PASSWORD_FILE, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Comparing raw bytes, not converted text, also checks the CR LF line ends themselves.
    EXPECT_EQ(bytes.str(), ToDiskText(DefaultPasswordFileText()));
}

// Only the leading digest of the state line decides the state. The upper-case unlocked digest
// means unlocked, whatever follows it, and anything else means locked, including a lower-case
// digest, an empty line or no file at all.
TEST_F(ApplicationLockTest, StartUpStateComesFromTheStateLine) {
    struct Case {
        const char* name;
        std::string line2; // "-": no password file at all
        bool unlocked;
    };
    const Case cases[] = {
        {"unlocked marker", Line(kUnlockedDigest, kSuffixUnlock), true},
        {"suffix is never checked", std::string(kUnlockedDigest) + "anything at all", true},
        {"trailing blanks do not count", std::string(kUnlockedDigest) + "   ", true},
        {"locked marker", Line(kLockedDigest, kSuffixPassword), false},
        {"lower-case digest", "f058cf560ec34d91580b55bec1752ed912f5d601", false},
        {"empty state line", "", false},
        {"no password file", "-", false},
    };
    for (const Case& c : cases) {
        // Removed first so that a file left by the previous case cannot leak into the "no password
        // file" case.
        fs::remove(dir_ / "MFC_42.DLL");
        if (c.line2 != "-")
            writePasswordFile(Line(kTrivolka, kSuffixPassword), c.line2);
        // A fresh lock each round, so the state seen comes only from this case's file through
        // start.
        ApplicationLock lock;
        lock.start(workspace_);
        EXPECT_EQ(lock.isUnlocked(), c.unlocked) << c.name;
    }
}

// On start, an old plain file is converted into the digest file, deleted, and its state is taken
// over. The second case shows that trailing blanks and tabs are cut from both lines first, giving
// the same password line as the first case. The third case shows that an empty first line becomes
// the digest of the empty text.
TEST_F(ApplicationLockTest, OldPlainFileIsConvertedAndRemoved) {
    struct Case {
        const char* name;
        std::string oldFile; // as on disk
        std::string line1, line2;
        bool unlocked;
    };
    const Case cases[] = {
        {"unlocked, CR LF", "akloviRT\r\nlock = 574\r\n", DigestText("TRivolka") + kSuffixPassword,
         Line(kUnlockedDigest, kSuffixChange), true},
        {"trailing blanks go from both lines", "akloviRT  \nlock = 86 \t\n",
         DigestText("TRivolka") + kSuffixPassword, Line(kLockedDigest, kSuffixChange), false},
        {"empty password", "\nlock = 574\n", Line(kEmpty, kSuffixPassword),
         Line(kUnlockedDigest, kSuffixChange), true},
    };
    for (const Case& c : cases) {
        // A current file is already present, and the expected lines show the conversion replaces
        // it rather than being skipped.
        writePasswordFile("old", "old");
        writeRaw("user_psw.txt", c.oldFile);
        ApplicationLock lock;
        lock.start(workspace_);
        EXPECT_EQ(passwordFile(), c.line1 + "\n" + c.line2 + "\n") << c.name;
        EXPECT_EQ(lock.isUnlocked(), c.unlocked) << c.name;
        EXPECT_FALSE(fs::exists(dir_ / "user_psw.txt")) << c.name;
    }
}

// When the new file cannot be written, the old file stays byte for byte and the lock stays locked.
TEST_F(ApplicationLockTest, OldFileStaysWhenThePasswordCannotBeStored) {
    writeRaw("user_psw.txt", "drowssap\nlock = 574\n");
    fs::create_directory(dir_ / "MFC_42.DLL"); // nothing can be written in its place
    ApplicationLock lock;
    lock.start(workspace_);
    EXPECT_FALSE(lock.isUnlocked());
    EXPECT_EQ(readRaw("user_psw.txt"), "drowssap\nlock = 574\n");
}

// Each operation from the same start: the file's lines afterwards, and the state.
TEST_F(ApplicationLockTest, LinesWrittenByEachOperation) {
    // The user's own password line; unlike the default password, locking with it asks only the
    // confirmation question.
    const std::string own = Line(DigestText("Secret1").c_str(), kSuffixPassword);
    struct Case {
        const char* name;
        std::string startLine1;
        bool startUnlocked;
        // Runs the operation on the started lock, first setting the prompt's answers when the
        // operation asks yes/no questions.
        std::function<void(ApplicationLock&, const Workspace&, ScriptedPrompt&)> run;
        std::string line1, line2;
        bool unlocked;
        // Every text the prompt must have shown, questions and messages alike, in order.
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"lock, own password",
         own,
         true,
         [](ApplicationLock& l, const Workspace& w, ScriptedPrompt& p) {
             p.answers = {true};
             // One yes to the confirmation locks: the state line becomes the locked digest with
             // the password suffix, and line one is left alone.
             EXPECT_EQ(l.lock(w, p), ApplicationLock::LockResult::Locked);
         },
         own,
         Line(kLockedDigest, kSuffixPassword),
         false,
         {texts::kConfirmLock}},
        {"lock declined",
         own,
         true,
         [](ApplicationLock& l, const Workspace& w, ScriptedPrompt& p) {
             p.answers = {false};
             // Declining leaves the file exactly as the setup wrote it, and the lock stays open.
             EXPECT_EQ(l.lock(w, p), ApplicationLock::LockResult::Declined);
         },
         own,
         Line(kUnlockedDigest, kSuffixChange),
         true,
         {texts::kConfirmLock}},
        {"lock with the default password, change accepted",
         Line(kTrivolka, kSuffixPassword),
         true,
         [](ApplicationLock& l, const Workspace& w, ScriptedPrompt& p) {
             p.answers = {true, true};
             // With the default password a second question follows; a yes returns
             // ChangePasswordAccepted and neither locks nor touches the file.
             EXPECT_EQ(l.lock(w, p), ApplicationLock::LockResult::ChangePasswordAccepted);
         },
         Line(kTrivolka, kSuffixPassword),
         Line(kUnlockedDigest, kSuffixChange),
         true,
         {texts::kConfirmLock, texts::kDefaultPasswordQuestion}},
        {"lock with the default password, change declined",
         Line(kTrivolka, kSuffixPassword),
         true,
         [](ApplicationLock& l, const Workspace& w, ScriptedPrompt& p) {
             p.answers = {true, false};
             // Declining the change still locks, keeping the default password.
             EXPECT_EQ(l.lock(w, p), ApplicationLock::LockResult::Locked);
         },
         Line(kTrivolka, kSuffixPassword),
         Line(kLockedDigest, kSuffixPassword),
         false,
         {texts::kConfirmLock, texts::kDefaultPasswordQuestion}},
        {"unlock, right password, any suffix",
         DigestText("Secret1") + "ZZZZ",
         false,
         [](ApplicationLock& l, const Workspace& w, ScriptedPrompt& p) {
             // The tail of line one is ignored when checking. A successful unlock rewrites line
             // one with the password suffix and the state line with the unlock suffix.
             EXPECT_EQ(l.unlock(w, "Secret1", p), ApplicationLock::UnlockResult::Unlocked);
         },
         own,
         Line(kUnlockedDigest, kSuffixUnlock),
         true,
         {}},
        {"unlock, case counts",
         own,
         false,
         [](ApplicationLock& l, const Workspace& w, ScriptedPrompt& p) {
             // The check compares digests, so a difference in case alone fails; the file stays
             // untouched and kPasswordIncorrect is shown.
             EXPECT_EQ(l.unlock(w, "SECRET1", p), ApplicationLock::UnlockResult::Incorrect);
         },
         own,
         Line(kLockedDigest, kSuffixPassword),
         false,
         {texts::kPasswordIncorrect}},
        {"unlock, empty text against an empty password",
         Line(kEmpty, kSuffixPassword),
         false,
         [](ApplicationLock& l, const Workspace& w, ScriptedPrompt& p) {
             // An empty entry matches a stored empty-password digest and unlocks.
             EXPECT_EQ(l.unlock(w, "", p), ApplicationLock::UnlockResult::Unlocked);
         },
         Line(kEmpty, kSuffixPassword),
         Line(kUnlockedDigest, kSuffixUnlock),
         true,
         {}},
        {"change password, state in memory unchanged",
         own,
         false,
         [](ApplicationLock& l, const Workspace& w, ScriptedPrompt& p) {
             // The file gets the new digest and an unlocked state line, yet the lock in memory
             // stays locked. A later start would read that file as unlocked.
             EXPECT_EQ(l.changePassword(w, "new", "new", p),
                       ApplicationLock::ChangeResult::Changed);
         },
         Line(DigestText("new").c_str(), kSuffixPassword),
         Line(kUnlockedDigest, kSuffixChange),
         false,
         {}},
        {"change password, retyped differs",
         own,
         true,
         [](ApplicationLock& l, const Workspace& w, ScriptedPrompt& p) {
             // A retyped text that differs, here only in case, writes nothing and shows
             // kPasswordsDiffer.
             EXPECT_EQ(l.changePassword(w, "new", "New", p),
                       ApplicationLock::ChangeResult::Mismatch);
         },
         own,
         Line(kUnlockedDigest, kSuffixChange),
         true,
         {texts::kPasswordsDiffer}},
    };
    for (const Case& c : cases) {
        // Names the case in every failure from this iteration, including the expectations inside
        // the lambdas.
        SCOPED_TRACE(c.name);
        // The open start state uses the change suffix, as the installed file does.
        writePasswordFile(c.startLine1, c.startUnlocked ? Line(kUnlockedDigest, kSuffixChange)
                                                        : Line(kLockedDigest, kSuffixPassword));
        ApplicationLock lock;
        lock.start(workspace_);
        // ASSERT so that a wrong start state stops the case before the operation muddies the
        // result.
        ASSERT_EQ(lock.isUnlocked(), c.startUnlocked);
        ScriptedPrompt prompt;
        c.run(lock, workspace_, prompt);
        EXPECT_EQ(passwordFile(), c.line1 + "\n" + c.line2 + "\n");
        EXPECT_EQ(lock.isUnlocked(), c.unlocked);
        EXPECT_EQ(prompt.texts(), c.shown);
    }
}

// With no password file, unlock reports OpenFailed and the lock stays locked. The expected texts
// show the shown messages and their order, and neither call creates the file.
TEST_F(ApplicationLockTest, MissingPasswordFile) {
    ApplicationLock lock;
    lock.start(workspace_);
    ASSERT_FALSE(lock.isUnlocked());
    EXPECT_EQ(lock.unlock(workspace_, kDefaultPassword, prompt_),
              ApplicationLock::UnlockResult::OpenFailed);
    EXPECT_FALSE(lock.isUnlocked());
    // The confirmation is asked before the file is opened, so this yes is used up even though lock
    // then reports OpenFailed.
    prompt_.answers = {true};
    EXPECT_EQ(lock.lock(workspace_, prompt_), ApplicationLock::LockResult::OpenFailed);
    EXPECT_TRUE(lock.isUnlocked());
    EXPECT_EQ(prompt_.texts(),
              (std::vector<std::string>{texts::kUnlockOpenError, texts::kConfirmLock,
                                        texts::kLockOpenError}));
    EXPECT_FALSE(fs::exists(dir_ / "MFC_42.DLL"));
}

} // namespace
} // namespace qv7
