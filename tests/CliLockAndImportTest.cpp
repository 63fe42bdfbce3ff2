// quorvana7-cli's application lock and handheld import, run as a user runs them.

#include "CliWorkspaceFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv7 {
namespace {

namespace fs = std::filesystem;

class CliLockAndImport : public test::CliWorkspaceFixture {
  protected:
    CliLockAndImport() : CliWorkspaceFixture("qv7-cli-extras-") {}

    std::string passwordFile() const {
        std::ifstream in(workspace_ / "MFC_42.DLL", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The state line's digest: "lock = 86" locked, "lock = 574" unlocked.
    bool fileSaysLocked() const {
        return passwordFile().find("\r\nC14FB6F9C436B5D6B855E8CD216458FAC691218B") !=
               std::string::npos;
    }
};

TEST_F(CliLockAndImport, LockRefusesTheGatedCommandsUntilUnlocked) {
    const std::string installed = passwordFile();
    // Declined, and with the default password the offer to change it is taken: not locked.
    EXPECT_EQ(cli({"--no", "lock"}).exitCode, 1);
    const auto offered = cli({"--yes", "lock"});
    EXPECT_EQ(offered.exitCode, 1);
    EXPECT_NE(offered.errors.find("passwd --new"), std::string::npos) << offered.errors;
    EXPECT_EQ(passwordFile(), installed);

    // The password is asked for before it is changed.
    EXPECT_EQ(cli({"passwd", "--new", "Secret1", "--password", "wrong"}).exitCode, 1);
    EXPECT_EQ(passwordFile(), installed);
    EXPECT_EQ(cli({"passwd", "--new", "Longer than 8", "--password", "trivolka"}).exitCode, 2);
    ASSERT_EQ(cli({"passwd", "--new", "Secret1", "--password", "trivolka"}).exitCode, 0);
    const auto locked = cli({"--yes", "lock"});
    ASSERT_EQ(locked.exitCode, 0) << locked.errors;
    EXPECT_TRUE(fileSaysLocked());
    const std::string lockedFile = passwordFile();

    // No logger is needed to be told no: nothing is sent to one.
    const std::vector<std::vector<std::string>> gated = {
        {"start-recording"},
        {"stop-recording"},
        {"setup", "apply", "Cold"},
        {"register", "Hall"},
        {"download", "--emergency"},
        {"lock"},
        {"passwd", "--new", "x", "--password", "Secret1"},
    };
    for (const auto& command : gated) {
        const auto refused = cli(command);
        EXPECT_EQ(refused.exitCode, 1) << command[0];
        EXPECT_NE(refused.errors.find("disabled while the program is locked"), std::string::npos)
            << command[0] << ": " << refused.errors;
    }
    EXPECT_EQ(passwordFile(), lockedFile);

    // Case counts; no password on a closed standard input is the empty one.
    EXPECT_EQ(cli({"unlock", "--password", "SECRET1"}).exitCode, 1);
    EXPECT_EQ(cli({"unlock"}).exitCode, 1);
    EXPECT_EQ(passwordFile(), lockedFile);
    const auto unlocked = cli({"unlock", "--password", "Secret1"});
    EXPECT_EQ(unlocked.exitCode, 0) << unlocked.errors;
    EXPECT_FALSE(fileSaysLocked());
    EXPECT_EQ(cli({"unlock", "--password", "Secret1"}).exitCode, 1); // not locked
}

TEST_F(CliLockAndImport, ImportsTheStoreTheSimulatorWrote) {
    const fs::path store = workspace_ / "handheld";
    for (const std::vector<std::string>& logger :
         {std::vector<std::string>{"--serial", "77000001"},
          std::vector<std::string>{"--serial", "77000002", "--ring-memory"}}) {
        std::vector<std::string> arguments = logger;
        arguments.insert(arguments.end(), {"--handheld-store", store.string()});
        const auto written = test::Run(QV7_SIM_BINARY, arguments);
        ASSERT_EQ(written.exitCode, 0) << written.errors;
    }
    // The ring logger's history is the one of its registration.
    startSimulator({"--serial", "77000002", "--ring-memory"});
    ASSERT_EQ(cli({"register", "Freezer"}).exitCode, 0);

    const auto imported = cli({"import-handheld", store.string()});
    EXPECT_EQ(imported.exitCode, 0) << imported.errors;
    EXPECT_NE(imported.output.find("77000001_1: imported into"), std::string::npos)
        << imported.output;
    EXPECT_NE(imported.output.find("new samples appended"), std::string::npos) << imported.output;
    EXPECT_TRUE(fs::exists(workspace_ / "PPC_Import" / "77000001_1.dlg"));

    // A name from the list that would leave the store is refused; a name not listed is
    // a usage error.
    const fs::path hostile = workspace_ / "hostile";
    fs::create_directories(hostile);
    std::ofstream(hostile / "PPCFileList.txt")
        << "../handheld/77000001_1;KX420-2;77000001;u;N;d\r\n";
    const auto refused = cli({"import-handheld", hostile.string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.errors.find("not a file name of the store folder"), std::string::npos)
        << refused.errors;
    EXPECT_EQ(cli({"import-handheld", store.string(), "--select", "nothere"}).exitCode, 2);
}

} // namespace
} // namespace qv7
