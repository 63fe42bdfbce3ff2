// A program killed while it holds the simulated logger's device leaves the device marked
// for exclusive use; the simulator takes the mark away, so that the next program (run by
// a user other than root, whom the mark stops) does not find the logger busy.
#include "comm/CSerial.h"
#include "comm/PseudoTerminal.h"
#include "sim/LoggerModel.h"
#include "sim/LoggerSimulator.h"
#include "sim/LoggerState.h"
#include "sim/SimulatorPort.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qv7 {
namespace {

using namespace std::chrono_literals;

// Whether the device is marked for exclusive use, seen through a descriptor opened before
// the mark was set (as any user may).
bool MarkedExclusive(int fd) {
    int exclusive = -1;
    EXPECT_EQ(::ioctl(fd, TIOCGEXCL, &exclusive), 0);
    return exclusive != 0;
}

// A program that opens the port as the real one does and then waits to be killed.
pid_t ProgramHoldingThePort(const std::string& device) {
    int opened[2];
    if (::pipe(opened) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(opened[0]);
        CSerial port;
        const char answer = port.Open(device) == serial_error::kSuccess ? 'y' : 'n';
        [[maybe_unused]] const auto written = ::write(opened[1], &answer, 1);
        for (;;)
            ::pause();
    }
    ::close(opened[1]);
    char answer = 'n';
    pollfd ready{opened[0], POLLIN, 0};
    if (child < 0 || ::poll(&ready, 1, 10000) != 1 || ::read(opened[0], &answer, 1) != 1 ||
        answer != 'y') {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        ::close(opened[0]);
        return -1;
    }
    ::close(opened[0]);
    return child;
}

void Kill(pid_t child) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

class ExclusiveUseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(terminal.open());
        watcher = ::open(terminal.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(watcher, 0);
    }
    void TearDown() override {
        if (watcher >= 0)
            ::close(watcher);
    }

    PseudoTerminal terminal;
    int watcher = -1;
};

TEST_F(ExclusiveUseTest, TheMarkOfALivingProgramStaysAndAKilledOnesGoes) {
    const pid_t program = ProgramHoldingThePort(terminal.slavePath());
    ASSERT_GT(program, 0);
    ASSERT_TRUE(MarkedExclusive(watcher));
    EXPECT_FALSE(terminal.releaseAbandonedExclusiveUse());
    EXPECT_TRUE(MarkedExclusive(watcher));

    Kill(program);
    EXPECT_TRUE(MarkedExclusive(watcher)); // the kernel keeps it: the device is still open
    EXPECT_TRUE(terminal.releaseAbandonedExclusiveUse());
    EXPECT_FALSE(MarkedExclusive(watcher));
    EXPECT_FALSE(terminal.releaseAbandonedExclusiveUse());

    // A program that closes the port takes its mark away itself.
    CSerial port;
    ASSERT_EQ(port.Open(terminal.slavePath()), serial_error::kSuccess);
    EXPECT_TRUE(MarkedExclusive(watcher));
    port.Close();
    EXPECT_FALSE(MarkedExclusive(watcher));
}

TEST_F(ExclusiveUseTest, TheServingSimulatorTakesAKilledProgramsMarkAway) {
    sim::LoggerSimulator logger(sim::FactoryState(*sim::FindLoggerModel("KX420-2")));
    sim::SimulatorPort port(terminal, logger, sim::LinePacing{});
    std::atomic<bool> stop = false;
    std::thread serving([&] { port.serve([&] { return stop.load(); }); });

    const pid_t program = ProgramHoldingThePort(terminal.slavePath());
    ASSERT_GT(program, 0);
    Kill(program);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (MarkedExclusive(watcher) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(MarkedExclusive(watcher)) << "the mark of the killed program stayed";

    stop = true;
    serving.join();
}

} // namespace
} // namespace qv7
