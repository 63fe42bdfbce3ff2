// The event thread: how received bytes become reply lines, and when the thread leaves
// bytes alone. A pseudo-terminal master plays the logger.

#include "comm/CSerialWnd.h"
#include "comm/PseudoTerminal.h"
#include "comm/SerialLineQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace qv7 {
namespace {

using namespace std::chrono_literals;
namespace err = serial_error;

// Waits that end early when the awaited thing happens; long only when something is wrong.
constexpr auto kGenerous = 2000ms;
// How long to watch for something that must not happen.
constexpr auto kQuiet = 300ms;

// Keeps what the thread hands over, plus the details the line queue drops.
class RecordingSink : public SerialLineQueue {
  public:
    void onSerialLine(std::string line, std::uint32_t event, std::uint32_t userValue) override {
        lastEvent.store(event);
        lastUserValue.store(userValue);
        SerialLineQueue::onSerialLine(std::move(line), event, userValue);
    }
    void onSerialDisconnected() override {
        {
            std::lock_guard lock(mutex_);
            ++disconnects_;
        }
        changed_.notify_all();
    }
    int waitForDisconnects(int atLeast, std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, timeout, [&] { return disconnects_ >= atLeast; });
        return disconnects_;
    }

    std::atomic<std::uint32_t> lastEvent{0};
    std::atomic<std::uint32_t> lastUserValue{0};

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int disconnects_ = 0;
};

double processCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

class SerialEventThreadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pty.open());
        ASSERT_EQ(port.Open(pty.slavePath(), &sink, 7, 2048, 2048), err::kSuccess);
    }

    void send(const std::string& bytes) {
        ASSERT_EQ(::write(pty.masterFd(), bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
    }

    std::string takeLine() {
        auto item = sink.take(kGenerous);
        if (!item)
            return "<nothing>";
        return item->kind == SerialLineQueue::Item::FormatError ? "<format error>" : item->line;
    }

    // A waiting thread costs next to nothing; a spinning one burns a whole core.
    void expectIdleFor(std::chrono::milliseconds window) {
        const double before = processCpuSeconds();
        EXPECT_FALSE(sink.take(window).has_value());
        const double window_s = std::chrono::duration<double>(window).count();
        EXPECT_LT(processCpuSeconds() - before, window_s / 2);
    }

    PseudoTerminal pty;
    RecordingSink sink;
    CSerialWnd port; // declared last: stops its thread before the sink goes
};

TEST_F(SerialEventThreadTest, ReplyInPiecesIsHandedOverOnce) {
    port.SetReceiveEnabled(true);
    send("&");
    EXPECT_FALSE(sink.take(50ms).has_value());
    send("\r");
    EXPECT_FALSE(sink.take(50ms).has_value());
    send("\n");
    EXPECT_EQ(takeLine(), "&\r\n");
    EXPECT_EQ(sink.lastEvent.load() & 0xFFFF, serial_event::kReceive);
    EXPECT_EQ(sink.lastUserValue.load(), 7u);
    EXPECT_FALSE(port.IsReceiveEnabled());
    EXPECT_FALSE(sink.take(kQuiet).has_value());
}

TEST_F(SerialEventThreadTest, LineFeedWithoutCarriageReturnIsAFormatError) {
    port.SetReceiveEnabled(true);
    for (const std::string bad : {"ab\n", "\n", "&\r \n"}) {
        SCOPED_TRACE(bad);
        // The bytes behind the bad line end are purged with it.
        send(bad + "stale");
        EXPECT_EQ(takeLine(), "<format error>");
        EXPECT_TRUE(port.IsReceiveEnabled());
    }
    send("&\r\n");
    EXPECT_EQ(takeLine(), "&\r\n");
}

TEST_F(SerialEventThreadTest, LinesAroundTheLengthLimit) {
    struct Case {
        std::string received;
        std::string handedOver;
    };
    const Case cases[] = {
        // 255 characters with CR LF: the longest line that survives.
        {std::string(253, 'x') + "\r\n", std::string(253, 'x') + "\r\n"},
        // The LF is the 256th character: the line is lost before its end is checked.
        {std::string(254, 'x') + "\r\n", "<format error>"},
        // 300 bytes without LF: the first 256 go, the other 44 start the next line.
        {std::string(300, 'y') + "&\r\n", std::string(44, 'y') + "&\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.received.size());
        port.SetReceiveEnabled(true);
        send(c.received);
        EXPECT_EQ(takeLine(), c.handedOver);
    }
    EXPECT_FALSE(sink.take(kQuiet).has_value());
}

TEST_F(SerialEventThreadTest, BytesAfterAReplyWaitUntilReceptionIsEnabled) {
    port.SetReceiveEnabled(true);
    // A page command's reply: the raw page that follows it is for the page reader.
    const std::string page("\x01\x02\n\r\x00\xFF", 6);
    send("&\r\n" + page);
    EXPECT_EQ(takeLine(), "&\r\n");
    ASSERT_EQ(port.WaitEvent(2000), err::kSuccess);
    char buf[264];
    std::size_t count = 0;
    ASSERT_EQ(port.Read(buf, sizeof buf, &count), err::kSuccess);
    EXPECT_EQ(std::string(buf, count), page);

    send("&02\r\n");
    expectIdleFor(kQuiet);
    port.SetReceiveEnabled(true);
    EXPECT_EQ(takeLine(), "&02\r\n");
}

TEST_F(SerialEventThreadTest, NothingIsReadBeforeReceptionIsEnabled) {
    send("&\r\n");
    expectIdleFor(kQuiet);
    port.SetReceiveEnabled(true);
    EXPECT_EQ(takeLine(), "&\r\n");
}

TEST_F(SerialEventThreadTest, SendersPurgeAndClearDropAPartialLine) {
    port.SetReceiveEnabled(true);
    send("&partial");
    EXPECT_FALSE(sink.take(100ms).has_value());
    // What the sender does before each command.
    ASSERT_EQ(port.Purge(), err::kSuccess);
    port.ClearLineBuffer();
    send("&ok\r\n");
    EXPECT_EQ(takeLine(), "&ok\r\n");
}

TEST_F(SerialEventThreadTest, CloseEndsAThreadThatNeverReceivedAnything) {
    EXPECT_EQ(port.Close(), err::kSuccess);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.Close(), err::kSuccess);

    // The port opens again with a fresh thread.
    ASSERT_EQ(port.Open(pty.slavePath(), &sink), err::kSuccess);
    EXPECT_EQ(port.Open(pty.slavePath(), &sink), err::kAlreadyInitialized);
    port.SetReceiveEnabled(true);
    send("&\r\n");
    EXPECT_EQ(takeLine(), "&\r\n");
}

TEST_F(SerialEventThreadTest, VanishedDeviceIsReportedOnceWithoutSpinning) {
    for (bool receiving : {true, false}) {
        SCOPED_TRACE(receiving);
        RecordingSink own;
        CSerialWnd other;
        PseudoTerminal device;
        ASSERT_TRUE(device.open());
        ASSERT_EQ(other.Open(device.slavePath(), &own), err::kSuccess);
        other.SetReceiveEnabled(receiving);

        device.close();
        EXPECT_EQ(own.waitForDisconnects(1, kGenerous), 1);
        const double before = processCpuSeconds();
        EXPECT_EQ(own.waitForDisconnects(2, kQuiet), 1);
        EXPECT_LT(processCpuSeconds() - before, 0.15);
        // Enabling reception again does not bring the dead device back into the wait.
        other.SetReceiveEnabled(true);
        EXPECT_EQ(own.waitForDisconnects(2, kQuiet), 1);
        EXPECT_EQ(other.Close(), err::kSuccess);
    }
}

} // namespace
} // namespace qv7
