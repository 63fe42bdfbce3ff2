// The installer's work apart from its window: launcher lines, its command line, the
// welcome text, the user's folders and what the uninstaller removes or keeps.

#include "TempDir.h"

#include "installer/DesktopEntry.h"
#include "installer/InstallCopier.h"
#include "installer/InstallNames.h"
#include "installer/SetupOptions.h"
#include "installer/UninstallList.h"
#include "installer/UserFolders.h"
#include "installer/WelcomeText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qv7::setup {
namespace {

namespace fs = std::filesystem;

TEST(DesktopEntry, ExecArgumentsSurviveTheLaunchersQuotingAndEscapes) {
    const struct {
        const char* argument;
        const char* exec;
    } cases[] = {
        {"/opt/Quorvana7/quorvana7", "/opt/Quorvana7/quorvana7"},
        {"/home/ann/My Loggers/quorvana7", "\"/home/ann/My Loggers/quorvana7\""},
        // Inside quotes $ ` " and \ need a backslash; the value's own escape then doubles
        // every backslash.
        {"/home/ann/$HOME/q", "\"/home/ann/\\\\$HOME/q\""},
        {"/a\"b", "\"/a\\\\\"b\""},
        {"C:\\q", "\"C:\\\\\\\\q\""},
        // A % would start a field code.
        {"/data/100%/q", "/data/100%%/q"},
        {"", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExecArgument(c.argument), c.exec) << c.argument;
}

// Each argument goes through ExecArgument, so the spaced paths are quoted while --uninstall stays
// bare. Path and Icon are written as given, without quoting, and the keys come in a fixed order.
TEST(DesktopEntry, LauncherStartsTheProgramInItsFolder) {
    const std::string text =
        DesktopEntryText({"Quorvana7",
                          {"/home/ann/Q 7/quorvana7-setup", "--uninstall", "/home/ann/Q 7"},
                          "/home/ann/Q 7",
                          "/home/ann/Q 7/quorvana7.svg"});
    EXPECT_EQ(text, "[Desktop Entry]\n"
                    "Type=Application\n"
                    "Version=1.0\n"
                    "Name=Quorvana7\n"
                    "Exec=\"/home/ann/Q 7/quorvana7-setup\" --uninstall \"/home/ann/Q 7\"\n"
                    "Path=/home/ann/Q 7\n"
                    "Icon=/home/ann/Q 7/quorvana7.svg\n"
                    "Terminal=false\n"
                    "Categories=Science;Utility;\n");
}

// With no arguments the result is the English wizard, and options may come in any order. Errors
// are: an unknown language; --unattended without both --lang and --target; --target or --lang
// without --unattended; --target with no value; --uninstall with --target or --desktop-shortcut;
// and --help with anything else. --help alone only sets help.
TEST(SetupOptions, TheThreeUsagesAndTheirMistakes) {
    using Mode = SetupOptions::Mode;
    const struct {
        std::vector<std::string> arguments;
        Mode mode;
        Language language;
        std::string target;
        bool desktop;
        bool error;
    } cases[] = {
        {{}, Mode::Wizard, Language::English, "", false, false},
        {{"--unattended", "--lang", "it", "--target", "/t"},
         Mode::Unattended,
         Language::Italian,
         "/t",
         false,
         false},
        {{"--desktop-shortcut", "--target", "/t", "--lang", "en", "--unattended"},
         Mode::Unattended,
         Language::English,
         "/t",
         true,
         false},
        {{"--uninstall", "/t"}, Mode::Uninstall, Language::English, "/t", false, false},
        {{"--uninstall", "/t", "--lang", "it", "--unattended"},
         Mode::Uninstall,
         Language::Italian,
         "/t",
         false,
         false},
        {{"--unattended", "--lang", "fr", "--target", "/t"},
         Mode::Wizard,
         Language::English,
         "",
         false,
         true},
        {{"--unattended", "--target", "/t"}, Mode::Unattended, {}, "", false, true},
        {{"--unattended", "--lang", "it"}, Mode::Unattended, {}, "", false, true},
        {{"--target", "/t", "--lang", "it"}, Mode::Wizard, {}, "", false, true},
        {{"--unattended", "--lang", "it", "--target"}, Mode::Wizard, {}, "", false, true},
        {{"--uninstall", "/t", "--target", "/u"}, Mode::Uninstall, {}, "", false, true},
        {{"--uninstall", "/t", "--desktop-shortcut"}, Mode::Uninstall, {}, "", false, true},
        {{"--help", "--unattended"}, Mode::Wizard, {}, "", false, true},
    };
    for (const auto& c : cases) {
        std::string line;
        // The arguments joined with spaces, so that a failure message shows the case.
        for (const auto& a : c.arguments)
            line += a + " ";
        const SetupOptions options = ParseSetupOptions(c.arguments);
        EXPECT_EQ(!options.error.empty(), c.error) << line << options.error;
        // For an error case only the error is checked; the other fields are not defined then.
        if (c.error)
            continue;
        EXPECT_EQ(options.mode, c.mode) << line;
        EXPECT_EQ(options.language, c.language) << line;
        EXPECT_EQ(options.target, c.target) << line;
        EXPECT_EQ(options.desktopShortcut, c.desktop) << line;
    }
    EXPECT_TRUE(ParseSetupOptions({"--help"}).help);
}

class InstallerFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = test::UniqueTempDir("qv7_installer");
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Gives the owner full rights on the folder itself again, so remove_all can enter it
        // whatever a test changed.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    // Creates the missing parent folders and returns the path, so that it can be used inside
    // initializer lists.
    fs::path write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path dir_;
};

// CR LF becomes LF, and the 130-character line is cut into 127 and 3 characters. The last line,
// which has no line end, gets "\n". A file that does not exist gives nullopt.
TEST_F(InstallerFolder, WelcomeTextDropsLineEndsAndCutsLongLines) {
    const std::string longLine(130, 'x');
    const auto file = write(dir_ / "Welcome.txt", "Welcome\r\n\r\n" + longLine + "\nend");
    EXPECT_EQ(ReadWelcomeText(file),
              "Welcome\n\n" + std::string(127, 'x') + "\n" + std::string(3, 'x') + "\nend\n");
    EXPECT_EQ(ReadWelcomeText(dir_ / "missing.txt"), std::nullopt);
}

// Without user-dirs.dirs the desktop is HOME/Desktop. A relative XDG_DATA_HOME is ignored, so the
// applications folder falls back to HOME/.local/share/applications. A $HOME in XDG_DESKTOP_DIR is
// expanded, an absolute value is used as is, and a # comment line is passed over.
TEST_F(InstallerFolder, DesktopFolderFollowsTheUsersDirectories) {
    const std::string home = (dir_ / "home").string();
    const std::string config = (dir_ / "config").string();
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(DesktopFolder(), dir_ / "home" / "Desktop");
    EXPECT_EQ(ApplicationsFolder(), dir_ / "home" / ".local/share/applications");
    EXPECT_EQ(DefaultInstallFolder(), dir_ / "home" / "Quorvana7");
    write(dir_ / "config" / "user-dirs.dirs",
          "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Scrivania\"\n");
    EXPECT_EQ(DesktopFolder(), dir_ / "home" / "Scrivania");
    write(dir_ / "config" / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"/srv/desk\"\n");
    EXPECT_EQ(DesktopFolder(), fs::path("/srv/desk"));
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
}

// The copier's observer, recording each caption, each failure message and the number of advanced
// steps.
class RecordedCopy : public InstallObserver {
  public:
    void copying(const std::string& caption) override { captions.push_back(caption); }
    void advanced() override { ++steps; }
    void failed(const std::string& message) override { failures.push_back(message); }
    std::vector<std::string> captions;
    std::vector<std::string> failures;
    int steps = 0;
};

// HOME points into dir_ so that the menu entry lands under dir_/home. The source tree has only the
// pieces the copier needs: bin, lib, data and the English help.
TEST_F(InstallerFolder, CopyGoesOnWithoutItsUninstallList) {
    ::setenv("HOME", (dir_ / "home").c_str(), 1);
    for (const char* name : {names::kUninstaller, names::kProgram, names::kCommandLine})
        write(dir_ / "bin" / name, "program");
    write(dir_ / "lib" / names::kGraphModule, "module");
    for (const char* name :
         {"Quorvana7.ini", "port.ini", "MFC_42.DLL", "Instr_ContMem.txt", names::kIcon})
        write(dir_ / "data" / name, name);
    write(dir_ / "data" / "ENG" / "Help_Quorvana7" / "HomeQV7.htm", "<html></html>");
    const fs::path target = dir_ / "Q";
    // Where the list would go there is a folder.
    fs::create_directories(target / names::kUninstallList);

    InstallCopier copier({dir_ / "bin", dir_ / "lib", dir_ / "data"}, target, Language::English);
    RecordedCopy recorded;
    // The returned count is 1, matching the single failure message. Every step still advances, so
    // the progress reaches stepCount.
    EXPECT_EQ(copier.copy(recorded), 1);
    EXPECT_EQ(recorded.failures,
              std::vector<std::string>{"Error : unable to open UnInstall_Quorvana7.txt"});
    EXPECT_EQ(recorded.steps, copier.stepCount());
    // Captions begin with a space, and the first one names the program.
    EXPECT_EQ(recorded.captions.front(), " quorvana7");
    EXPECT_EQ(std::count(recorded.captions.begin(), recorded.captions.end(), " MFC_42.DLL"), 0)
        << "the password file leaves the caption as it was";
    for (const char* name :
         {"quorvana7", "MFC_42.DLL", "libqv7graphimage.so", "Help_Quorvana7/HomeQV7.htm"})
        EXPECT_TRUE(fs::exists(target / name)) << name;
    // The launcher is written to the menu folder under HOME's applications folder even though the
    // list could not be written.
    EXPECT_TRUE(
        fs::exists(dir_ / "home" / ".local/share/applications/Brenwick" / names::kProgramShortcut));
}

// The list mixes CR LF and LF line ends and has a blank line. It names three paths outside the
// installation, one of them reached through "..", and one file that was never copied. All four
// files of the installation go, and folders left empty go with them.
TEST_F(InstallerFolder, UninstallRemovesWhatIsListedAndKeepsTheRest) {
    const fs::path folder = dir_ / "Quorvana7";
    const fs::path menu = dir_ / "applications" / names::kMenuFolder;
    const fs::path elsewhere = write(dir_ / "elsewhere.txt", "not ours");
    const fs::path otherLauncher = write(dir_ / "applications" / "editor.desktop", "theirs");
    const fs::path listed[] = {
        write(folder / "quorvana7", "program"),
        write(folder / "Help_Quorvana7" / "Images" / "Image001.jpg", "picture"),
        write(menu / "Quorvana7.desktop", "[Desktop Entry]\n"),
        folder / "Help_Quorvana7" / "Image099.jpg", // listed but never copied
    };
    const fs::path userFile = write(folder / "NormalMemoryFiles" / "dump.dlg", "data");
    std::ofstream list(folder / names::kUninstallList, std::ios::binary);
    for (const auto& path : listed)
        list << path.string() << "\r\n";
    list << "\n"
         << elsewhere.string() << "\n"
         << otherLauncher.string() << "\n"
         << (folder / ".." / "elsewhere.txt").string() << "\n";
    list.close();

    const UninstallOutcome outcome = Uninstall(folder);
    ASSERT_TRUE(outcome.listFound);
    for (const auto& path : listed)
        EXPECT_FALSE(fs::exists(path)) << path;
    EXPECT_FALSE(fs::exists(folder / "Help_Quorvana7")) << "emptied folders go";
    EXPECT_FALSE(fs::exists(menu));
    // Listed paths outside the installation stay, and so does another launcher in the same
    // applications folder, while the program's own menu entry goes. Three problems are reported,
    // the first for elsewhere.txt, so the list stays for another try.
    EXPECT_TRUE(fs::exists(elsewhere)) << "only files of the installation are removed";
    EXPECT_TRUE(fs::exists(userFile));
    EXPECT_TRUE(fs::exists(otherLauncher));
    ASSERT_EQ(outcome.problems.size(), 3u);
    EXPECT_EQ(outcome.problems[0].path, elsewhere);
    EXPECT_TRUE(fs::exists(folder / names::kUninstallList)) << "kept for another try";
}

// Once everything listed is gone, the list and the emptied folder go too, and no problem is
// reported. A folder with no list gives listFound false.
TEST_F(InstallerFolder, UninstallOfAWholeInstallationLeavesNoFolder) {
    const fs::path folder = dir_ / "Q";
    const fs::path file = write(folder / "port.ini", "COM= COM1\r\n");
    write(folder / names::kUninstallList, file.string() + "\n");
    const UninstallOutcome outcome = Uninstall(folder);
    EXPECT_TRUE(outcome.listFound);
    EXPECT_TRUE(outcome.problems.empty());
    EXPECT_FALSE(fs::exists(folder));

    EXPECT_FALSE(Uninstall(dir_ / "none").listFound);
}

// The listed path is now a folder that is not empty. It stays and is reported as the only problem,
// the user's file is kept, and so is the list.
TEST_F(InstallerFolder, UninstallKeepsTheListWhileAListedPathStays) {
    // Where the installation put a file the user now keeps a folder of his own.
    const fs::path folder = dir_ / "Q";
    const fs::path help = write(folder / "Help_Quorvana7" / "notes" / "mine.txt", "x");
    write(folder / names::kUninstallList, (folder / "Help_Quorvana7" / "notes").string() + "\n");
    const UninstallOutcome outcome = Uninstall(folder);
    ASSERT_EQ(outcome.problems.size(), 1u);
    EXPECT_EQ(outcome.problems[0].path, folder / "Help_Quorvana7" / "notes");
    EXPECT_TRUE(fs::exists(help));
    EXPECT_TRUE(fs::exists(folder / names::kUninstallList));
}

} // namespace
} // namespace qv7::setup
