// The installation as a user or a script makes it: `cmake --install` lays out the tree,
// quorvana7-setup installs from it into a folder of the user's, the uninstaller takes it
// away again; and the Debian package holds what it should.

#include "ChildProcess.h"
#include "TempDir.h"

#include "common/Sha1.h"
#include "installer/InstallNames.h"
#include "installer/UninstallList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace qv7::setup {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, so a check on
// it fails instead of throwing.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Tries each PATH folder in order and returns the first full path at which `name` is executable.
// Empty entries are skipped rather than read as the current folder, and an unset PATH or no match
// gives an empty string, which the Debian test takes as its reason to skip.
std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((fs::path(folder) / name).c_str(), X_OK) == 0)
            return (fs::path(folder) / name).string();
    return {};
}

// One installed tree for the whole suite: laying it out is the slow part.
class Installation : public ::testing::Test {
  protected:
    // Lays out the build with `cmake --install` into root/prefix once for every test, allowing
    // five minutes. root_ is allocated here and freed in TearDownTestSuite. A failed ASSERT only
    // leaves this function, so SetUp checks for a recorded failure before each test.
    static void SetUpTestSuite() {
        root_ = new fs::path(test::UniqueTempDir("qv7_setup_e2e"));
        const auto r = test::Run(
            QV7_CMAKE, {"--install", QV7_BUILD_DIR, "--prefix", (*root_ / "prefix").string()}, {},
            std::chrono::minutes(5));
        ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
        // As from read-only media: the attribute step must make the copies writable.
        for (const auto& entry : fs::recursive_directory_iterator(*root_ / "prefix" / "share"))
            if (entry.is_regular_file())
                fs::permissions(entry.path(),
                                fs::perms::owner_write | fs::perms::group_write |
                                    fs::perms::others_write,
                                fs::perm_options::remove);
    }
    // Removes the prefix and every test's home folder together after the last test.
    static void TearDownTestSuite() {
        fs::remove_all(*root_);
        delete root_;
    }

    // Each test gets the home folder root/<test name>, so the installs, launchers and XDG folders
    // of different tests never share a place.
    void SetUp() override {
        ASSERT_FALSE(HasFailure());
        home_ = *root_ / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(home_);
    }

    // The installer with a home of the test's own, so that the shortcuts land there.
    test::RunResult setup(const fs::path& program, const std::vector<std::string>& arguments) {
        // Points HOME and the XDG data and config folders into the test's home so that menu
        // entries and the desktop shortcut land there. It waits up to two minutes, fails the test
        // on a sanitizer report in stderr, and still returns the result for the caller's own
        // checks.
        test::ChildProcess child;
        child.setEnvironment("HOME", home_.string());
        child.setEnvironment("XDG_DATA_HOME", (home_ / "data").string());
        child.setEnvironment("XDG_CONFIG_HOME", (home_ / "config").string());
        EXPECT_TRUE(child.start(program.string(), arguments));
        test::RunResult result;
        result.exitCode = child.wait(std::chrono::minutes(2));
        result.output = child.output();
        result.errors = child.errors();
        EXPECT_FALSE(test::HasSanitizerReport(result.errors)) << result.errors;
        return result;
    }
    // The program named by names::kUninstaller in the installed prefix's bin. The tests run this
    // same program to install and, with --uninstall, to remove.
    static fs::path installer() { return *root_ / "prefix" / "bin" / names::kUninstaller; }

    static fs::path* root_;
    fs::path home_;
};

// Null until SetUpTestSuite sets it.
fs::path* Installation::root_ = nullptr;

TEST_F(Installation, UnattendedInstallThenUninstallLeavesNothingListed) {
    // The Strumenti parent does not exist yet, so the installer must create the whole chain of
    // folders.
    const fs::path target = home_ / "Strumenti" / "Quorvana7";
    const auto installed = setup(installer(), {"--unattended", "--lang", "it", "--target",
                                               target.string(), "--desktop-shortcut"});
    ASSERT_EQ(installed.exitCode, 0) << installed.errors;

    // The uninstall list must name each of these by full path, including a help page inside a
    // subfolder.
    const auto listed = ReadUninstallList(target / names::kUninstallList);
    for (const char* name :
         {"quorvana7-setup", "quorvana7", "quorvana7-cli", "libqv7graphimage.so", "Quorvana7.ini",
          "port.ini", "MFC_42.DLL", "Instr_ContMem.txt", "Help_Quorvana7/HomeQV7.htm"})
        EXPECT_NE(std::find(listed.begin(), listed.end(), target / name), listed.end()) << name;
    const fs::path menu = home_ / "data" / "applications" / names::kMenuFolder;
    const fs::path desktop = home_ / "Desktop" / names::kProgramShortcut;
    EXPECT_EQ(listed.back(), desktop) << "the desktop shortcut is added at the end";
    // Each listed path must be owner-writable, even though SetUpTestSuite removed every write bit
    // from the share tree.
    for (const auto& path : listed) {
        const auto perms = fs::status(path).permissions();
        EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none) << path;
    }
    EXPECT_NE(fs::status(target / "quorvana7").permissions() & fs::perms::owner_exec,
              fs::perms::none);

    // The menu starts the program in its folder, which is its workspace; the uninstaller
    // speaks the installation's language.
    const std::string entry = ReadAll(menu / names::kProgramShortcut);
    // The trailing newline is part of the match, so a longer value with the same prefix does not
    // pass.
    EXPECT_NE(entry.find("Exec=" + (target / "quorvana7").string() + "\n"), std::string::npos)
        << entry;
    EXPECT_NE(entry.find("Path=" + target.string() + "\n"), std::string::npos) << entry;
    EXPECT_NE(ReadAll(menu / names::kUninstallShortcut)
                  .find(" --uninstall " + target.string() + " --lang it\n"),
              std::string::npos);
    EXPECT_EQ(ReadAll(desktop), entry);
    // The Italian welcome text and the default password: "trivolka", unlocked.
    const std::string password = ReadAll(target / "MFC_42.DLL");
    EXPECT_EQ(password.substr(0, 40), Sha1Hex("trivolka"));
    EXPECT_EQ(password.substr(64, 42), "\r\n" + Sha1Hex("lock = 574"));
    EXPECT_EQ(password.size(), 132u);
    EXPECT_EQ(password.substr(130), "\r\n");

    // The installed command line runs from its new folder.
    const auto help = test::Run((target / "quorvana7-cli").string(), {"--help"});
    // Exit code 0 shows that the copied command line starts from the target folder.
    EXPECT_EQ(help.exitCode, 0) << help.errors;

    // What the program made there is the user's; the uninstaller leaves it.
    fs::create_directories(target / "NormalMemoryFiles");
    // The installer never listed this file, so the uninstaller must leave it and the folder
    // holding it.
    std::ofstream(target / "NormalMemoryFiles" / "dump_file.dlg1") << "data";

    // Uses the uninstaller copied into the target. That copy is itself on the list, so it removes
    // itself too.
    const auto removed =
        setup(target / names::kUninstaller, {"--uninstall", target.string(), "--unattended"});
    EXPECT_EQ(removed.exitCode, 0) << removed.errors;
    for (const auto& path : listed)
        EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path;
    EXPECT_FALSE(fs::exists(menu));
    EXPECT_FALSE(fs::exists(target / "Help_Quorvana7"));
    EXPECT_FALSE(fs::exists(target / names::kUninstallList));
    EXPECT_TRUE(fs::exists(target / "NormalMemoryFiles" / "dump_file.dlg1"));

    // With the list gone, a second uninstall finds nothing and exits with 2.
    fs::remove_all(target / "NormalMemoryFiles");
    EXPECT_EQ(setup(installer(), {"--uninstall", target.string(), "--unattended"}).exitCode, 2)
        << "no list, nothing to uninstall";
}

// The folder already holds a file the installer would copy. An unattended install then refuses: it
// exits with 2, leaves the file's bytes alone, and writes neither a list nor anything under the
// XDG data folder.
TEST_F(Installation, UnattendedInstallDoesNotOverwriteAnInstallation) {
    const fs::path target = home_ / "Quorvana7";
    fs::create_directories(target);
    std::ofstream(target / "Instr_ContMem.txt") << "12345678;Cold room 3\n";
    const auto r =
        setup(installer(), {"--unattended", "--lang", "en", "--target", target.string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("Nothing was installed"), std::string::npos) << r.errors;
    EXPECT_EQ(ReadAll(target / "Instr_ContMem.txt"), "12345678;Cold room 3\n");
    EXPECT_FALSE(fs::exists(target / names::kUninstallList));
    EXPECT_FALSE(fs::exists(home_ / "data"));
}

// The setup run here has exit code 1: some steps failed but the rest were installed. Each missing
// piece is reported and the total of failed steps is given.
TEST_F(Installation, MissingPiecesAreReportedAndTheRestInstalled) {
    // An installation tree that lost its password file and English handbook.
    const fs::path data = *root_ / "prefix" / "share" / "quorvana7" / "data";
    const fs::path aside = home_ / "aside";
    fs::create_directories(aside);
    // Moves the password file and the English handbook out of the shared tree. They go back right
    // after the run and before any check, so later tests see a whole tree.
    fs::rename(data / "MFC_42.DLL", aside / "MFC_42.DLL");
    fs::rename(data / "ENG" / "Help_Quorvana7", aside / "Help_Quorvana7");
    const fs::path target = home_ / "Q";
    const auto r =
        setup(installer(), {"--unattended", "--lang", "en", "--target", target.string()});
    fs::rename(aside / "MFC_42.DLL", data / "MFC_42.DLL");
    fs::rename(aside / "Help_Quorvana7", data / "ENG" / "Help_Quorvana7");
    EXPECT_EQ(r.exitCode, 1) << r.errors;
    // The missing password file is reported with "(instrument.ini)" in its message.
    EXPECT_NE(r.errors.find("(instrument.ini)"), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("ERRPR: unable to copy Quorvana7 help"), std::string::npos);
    EXPECT_NE(r.errors.find("Installation incomplete: 2 step(s) failed"), std::string::npos);
    EXPECT_TRUE(fs::exists(target / "quorvana7"));
    EXPECT_TRUE(fs::exists(target / "Instr_ContMem.txt"));
}

// Builds the .deb with cpack into a temp folder, allowing ten minutes, and takes a .deb found
// there. It lists the package with `dpkg-deb -c` and looks for each expected path. The test is
// skipped when dpkg-deb is not on PATH.
TEST(DebianPackage, HoldsTheProgramsHandbookLauncherAndNotes) {
    const std::string dpkgDeb = FindProgram("dpkg-deb");
    if (dpkgDeb.empty())
        GTEST_SKIP() << "dpkg-deb is not installed";
    const fs::path out = test::UniqueTempDir("qv7_deb");
    const auto made =
        test::Run(QV7_CPACK,
                  {"-G", "DEB", "--config", std::string(QV7_BUILD_DIR) + "/CPackConfig.cmake", "-B",
                   out.string()},
                  {}, std::chrono::minutes(10));
    ASSERT_EQ(made.exitCode, 0) << made.output << made.errors;
    fs::path deb;
    for (const auto& entry : fs::directory_iterator(out))
        if (entry.path().extension() == ".deb")
            deb = entry.path();
    ASSERT_FALSE(deb.empty()) << made.output;

    const auto contents = test::Run(dpkgDeb, {"-c", deb.string()});
    ASSERT_EQ(contents.exitCode, 0) << contents.errors;
    // Most entries end with "\n" so that each must be a whole listed name. The graph module is
    // matched from "/quorvana7/" on, whatever folder it sits in. The man page has no line end, so
    // a suffix after its name also passes.
    for (const char* path :
         {"./usr/bin/quorvana7\n", "./usr/bin/quorvana7-cli\n", "./usr/bin/quorvana7-sim\n",
          "./usr/bin/quorvana7-setup\n", "./usr/bin/quorvana7-workspace\n",
          "/quorvana7/libqv7graphimage.so\n", "./usr/share/applications/quorvana7.desktop\n",
          "./usr/share/icons/hicolor/scalable/apps/quorvana7.svg\n",
          "./usr/share/man/man1/quorvana7-cli.1", "./usr/share/quorvana7/udev/60-quorvana7.rules\n",
          "./usr/share/quorvana7/data/MFC_42.DLL\n", "./usr/share/quorvana7/data/Quorvana7.ini\n",
          "./usr/share/quorvana7/data/port.ini\n", "./usr/share/quorvana7/data/Instr_ContMem.txt\n",
          "./usr/share/quorvana7/data/ITA/Welcome.txt\n",
          "./usr/share/quorvana7/data/ENG/Help_Quorvana7/HomeQV7.htm\n"})
        EXPECT_NE(contents.output.find(path), std::string::npos) << path << contents.output;

    // The Depends field must name the Qt 6 widgets package. The Description and the postinst
    // script must both mention the dialout group.
    const auto depends = test::Run(dpkgDeb, {"-f", deb.string(), "Depends"});
    EXPECT_NE(depends.output.find("libqt6widgets6"), std::string::npos) << depends.output;
    const auto description = test::Run(dpkgDeb, {"-f", deb.string(), "Description"});
    EXPECT_NE(description.output.find("dialout"), std::string::npos) << description.output;
    const auto postinst = test::Run(dpkgDeb, {"-I", deb.string(), "postinst"});
    EXPECT_NE(postinst.output.find("dialout"), std::string::npos) << postinst.output;
    fs::remove_all(out);
}

} // namespace
} // namespace qv7::setup
