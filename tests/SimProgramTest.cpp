// The real quorvana7-sim binary, reached the way the program reaches a logger: through
// the device path it prints, opened as a raw serial line.

#include "common/Workspace.h"
#include "comm/ComPortMap.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace qv7 {
namespace {

using namespace std::chrono_literals;

// Generous: a loaded machine or a sanitizer build may be slow; nothing here measures speed.
constexpr auto kTimeout = 10s;

// Reads until count bytes came or the time-out passed; returns what came.
std::string ReadBytes(int fd, std::size_t count, std::chrono::milliseconds timeout) {
    std::string bytes;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (bytes.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= 0ms)
            break;
        pollfd watched{fd, POLLIN, 0};
        if (::poll(&watched, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, count - bytes.size()));
        if (n > 0)
            bytes.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    return bytes;
}

// The device opened as the program opens its serial port: raw, no controlling tty.
class RawLine {
  public:
    explicit RawLine(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY)) {
        termios tio{};
        if (fd_ >= 0 && ::tcgetattr(fd_, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::tcsetattr(fd_, TCSANOW, &tio);
        }
    }
    ~RawLine() { close(); }
    RawLine(const RawLine&) = delete;
    RawLine& operator=(const RawLine&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    void close() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    bool send(const std::string& bytes) {
        return ::write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    // Sends one command with its CR LF and returns the reply line, CR LF included.
    std::string exchange(const std::string& command, std::size_t replyLength) {
        if (!send(command + "\r\n"))
            return "(write failed)";
        return ReadBytes(fd_, replyLength, kTimeout);
    }
    // Whatever arrives within the wait: the probe counts any extra byte as no answer.
    std::string straggler() { return ReadBytes(fd_, 1, 300ms); }

    // Whether the line is hung up, as a serial port whose device was unplugged: a
    // hang-up, an end of file or EIO where more bytes were awaited.
    bool hungUp() {
        pollfd watched{fd_, POLLIN, 0};
        if (::poll(&watched, 1, static_cast<int>(kTimeout / 1ms)) <= 0)
            return false;
        if (watched.revents & (POLLHUP | POLLERR))
            return true;
        char byte;
        const ssize_t n = ::read(fd_, &byte, 1);
        return n == 0 || (n < 0 && errno == EIO);
    }

  private:
    int fd_;
};

class SimulatorProcess : public ::testing::Test {
  protected:
    void TearDown() override {
        if (pid_ > 0)
            stop(SIGTERM);
        if (!workspace_.empty())
            std::filesystem::remove_all(workspace_);
    }

    // Starts quorvana7-sim and reads the first line it prints, the device path.
    void start(std::vector<std::string> arguments) {
        int out[2];
        int err[2];
        ASSERT_EQ(::pipe(out), 0);
        ASSERT_EQ(::pipe(err), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        arguments.insert(arguments.begin(), QV7_SIM_BINARY);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int spawned =
            ::posix_spawn(&pid_, QV7_SIM_BINARY, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);
        stdout_ = out[0];
        stderr_ = err[0];
        ASSERT_EQ(spawned, 0) << QV7_SIM_BINARY;

        while (devicePath_.empty() || devicePath_.back() != '\n') {
            const std::string byte = ReadBytes(stdout_, 1, kTimeout);
            if (byte.empty())
                break;
            devicePath_ += byte;
        }
        if (!devicePath_.empty() && devicePath_.back() == '\n')
            devicePath_.pop_back();
    }

    // Sends the signal and waits for the exit; the exit status, or -1 on no clean exit.
    int stop(int signal) {
        ::kill(pid_, signal);
        return waitForExit();
    }

    int waitForExit() {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + kTimeout;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                pid_ = -1;
                return -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        pid_ = -1;
        ::close(stdout_);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string errorOutput() { return ReadBytes(stderr_, 64 * 1024, 1s); }

    std::string makeWorkspace() {
        std::string folder =
            (std::filesystem::temp_directory_path() / "qv7-sim-test-XXXXXX").string();
        if (::mkdtemp(folder.data()))
            workspace_ = folder;
        return workspace_;
    }

    pid_t pid_ = -1;
    int stdout_ = -1;
    int stderr_ = -1;
    std::string devicePath_;
    std::string workspace_;
};

TEST_F(SimulatorProcess, AnswersThePresenceCheckWithExactlyThreeBytes) {
    start({});
    ASSERT_FALSE(devicePath_.empty()) << errorOutput();
    RawLine line(devicePath_);
    ASSERT_TRUE(line.isOpen()) << devicePath_;
    EXPECT_EQ(line.exchange("P0", 3), "&\r\n");
    EXPECT_EQ(line.straggler(), "");
    EXPECT_EQ(line.exchange("G0", 13), "&KX420-2   \r\n");
    EXPECT_EQ(line.exchange("KZ", 3), "?\r\n");
    EXPECT_EQ(stop(SIGINT), 0) << "an interrupted simulator exits cleanly";
}

TEST_F(SimulatorProcess, SendsTheRawPageRightAfterThePageCommandsReply) {
    // One report that fits one page; paced like the real line.
    start({"--samples", "30", "--reports", "1", "--filler-pages", "1"});
    RawLine line(devicePath_);
    ASSERT_TRUE(line.isOpen()) << devicePath_;
    EXPECT_EQ(line.exchange("RM", 7), "&0002\r\n");
    const std::string first = line.exchange("KD", 3 + 264);
    ASSERT_EQ(first.size(), 3u + 264);
    EXPECT_EQ(first.substr(0, 3), "&\r\n");
    EXPECT_EQ(first[3], '<');
    EXPECT_EQ(static_cast<unsigned char>(first[5]), 120) << "30 samples of two words";
    EXPECT_EQ(line.straggler(), "") << "exactly 264 bytes after the line";
    const std::string filler = line.exchange("KN", 3 + 264);
    ASSERT_EQ(filler.size(), 3u + 264);
    EXPECT_EQ(filler.substr(0, 3), "&\r\n");
    EXPECT_EQ(static_cast<unsigned char>(filler[3]), 0x84);
    EXPECT_EQ(line.straggler(), "");
    EXPECT_EQ(line.exchange("KN", 3), "#\r\n");
}

TEST_F(SimulatorProcess, KeepsServingWhenTheProgramClosesAndReopensTheDevice) {
    start({"--model", "KX410-1", "--serial", "4711", "--recording", "--no-pacing"});
    ASSERT_FALSE(devicePath_.empty()) << errorOutput();
    {
        RawLine first(devicePath_);
        EXPECT_EQ(first.exchange("P0", 3), "&\r\n");
        // Closed with half a command sent: the next connection must not inherit it.
        first.send("G");
    }
    std::this_thread::sleep_for(1s);
    RawLine second(devicePath_);
    ASSERT_TRUE(second.isOpen());
    EXPECT_EQ(second.exchange("G0", 13), "&KX410-1   \r\n");
    EXPECT_EQ(second.exchange("G1", 11), "&4711    \r\n");
    EXPECT_EQ(second.exchange("RH", 5), "&02\r\n");
    EXPECT_EQ(stop(SIGTERM), 0);
}

TEST_F(SimulatorProcess, OnceEndsWhenTheProgramClosesTheDevice) {
    start({"--once"});
    ASSERT_FALSE(devicePath_.empty()) << errorOutput();
    {
        RawLine line(devicePath_);
        EXPECT_EQ(line.exchange("P0", 3), "&\r\n");
    }
    EXPECT_EQ(waitForExit(), 0);
}

TEST_F(SimulatorProcess, VanishesAfterTheGivenNumberOfCommands) {
    // A silent command counts too; the last reply still reaches the program before the
    // line goes dead.
    start({"--close-after", "3", "--no-pacing", "--reject", "RH", "--silent-on", "G0"});
    ASSERT_FALSE(devicePath_.empty()) << errorOutput();
    RawLine line(devicePath_);
    ASSERT_TRUE(line.isOpen());
    EXPECT_EQ(line.exchange("P0", 3), "&\r\n");
    ASSERT_TRUE(line.send("G0\r\n"));
    EXPECT_EQ(line.straggler(), "");
    EXPECT_EQ(line.exchange("RH", 3), "?\r\n");
    EXPECT_TRUE(line.hungUp());
    EXPECT_EQ(waitForExit(), 0);
}

TEST_F(SimulatorProcess, MapsTheProgramsComPortToTheDevice) {
    const std::string folder = makeWorkspace();
    ASSERT_FALSE(folder.empty());
    start({"--com", "3", "--workspace", folder});
    ASSERT_FALSE(devicePath_.empty()) << errorOutput();
    EXPECT_TRUE(devicePath_.starts_with("/dev/")) << devicePath_;
    const ComPortMap ports = ComPortMap::Load(Workspace(folder));
    EXPECT_TRUE(ports.isConfigured(3));
    EXPECT_EQ(ports.devicePath(3), devicePath_);
}

TEST_F(SimulatorProcess, RefusesABadCommandLineWithExitCodeTwo) {
    const std::vector<std::string> bad[] = {{"--model", "KX999"}, {"--frobnicate"}};
    for (const std::vector<std::string>& arguments : bad) {
        start(arguments);
        EXPECT_EQ(devicePath_, "") << "no device may be announced";
        EXPECT_EQ(waitForExit(), 2) << arguments.front();
        EXPECT_NE(errorOutput().find("quorvana7-sim: "), std::string::npos);
        ::close(stderr_);
    }
}

} // namespace
} // namespace qv7
