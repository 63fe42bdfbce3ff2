// Downloads played against the simulator: "KD" and "KN" with the raw pages after their
// reply lines, the end line, the filler and bad-checksum options, the memory counters,
// the continuous memory's commands, and samples that keep coming while it records.

#include "sim/GeneratedMemory.h"
#include "sim/LoggerSimulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace qv7::sim {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

constexpr sys_seconds kPcTime = sys_days{year{2024} / 6 / 15} + 10h + 20min + 30s;

constexpr std::string_view kAck = "&\r\n";
constexpr std::string_view kEnd = "#\r\n";

// A reply split into its line and the page after it.
struct PageReply {
    std::string line;
    std::string page;
};

PageReply Split(const std::string& reply) {
    const std::size_t end = reply.find("\r\n");
    if (end == std::string::npos)
        return {reply, {}};
    return {reply.substr(0, end + 2), reply.substr(end + 2)};
}

std::uint8_t Byte(const std::string& page, std::size_t offset) {
    return static_cast<std::uint8_t>(page.at(offset));
}

bool ChecksumHolds(const std::string& page) {
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < page.size(); ++i)
        sum ^= i == 1 ? 0 : Byte(page, i);
    return sum == Byte(page, 1);
}

class Download : public ::testing::Test {
  protected:
    // A KX420-2 at the PC time, its memory filled as the plan says.
    LoggerSimulator& logger(std::uint8_t flags = 0, MemoryPlan plan = {}) {
        LoggerState state = FactoryState(*FindLoggerModel("KX420-2"));
        state.flags = flags;
        FillMemory(state, plan, now_);
        simulator_.emplace(std::move(state), FaultPlan{}, [this] { return now_; });
        return *simulator_;
    }

    // The page types of a whole download, with every line checked on the way.
    std::vector<std::uint8_t> download(const char* first = "KD") {
        std::vector<std::uint8_t> types;
        std::string command = first;
        for (int guard = 0; guard < 5000; ++guard) {
            const PageReply reply = Split(simulator_->reply(command));
            command = "KN";
            if (reply.line == kEnd && reply.page.empty())
                return types;
            EXPECT_EQ(reply.line, kAck);
            if (reply.page.empty())
                continue; // a continuous memory acknowledges "KD" alone
            EXPECT_EQ(reply.page.size(), 264u);
            EXPECT_TRUE(ChecksumHolds(reply.page)) << "page " << types.size() + 1;
            types.push_back(Byte(reply.page, 0));
        }
        ADD_FAILURE() << "the download never ended";
        return types;
    }

    sys_seconds now_ = kPcTime;
    std::optional<LoggerSimulator> simulator_;
};

TEST_F(Download, NormalMemorySendsEveryPageThenTheEndLine) {
    MemoryPlan plan;
    plan.samples = 100;
    LoggerSimulator& sim = logger(0, plan);
    EXPECT_EQ(sim.reply("RM"), "&0004\r\n");
    EXPECT_EQ(download(), (std::vector<std::uint8_t>{0xA5, 0x5A, 0xA5, 0x5A}));
    // The end line again for a "KN" too many, and a new download from the start.
    EXPECT_EQ(sim.reply("KN"), kEnd);
    EXPECT_EQ(download().size(), 4u);
    // The first page's header: the report's start and one sample a minute.
    const std::string page = Split(sim.reply("KD")).page;
    EXPECT_EQ(Byte(page, 10), 5);
    EXPECT_EQ(Byte(page, 3), 0x06);
    // The download leaves the memory as it was.
    EXPECT_EQ(sim.reply("RM"), "&0004\r\n");
}

TEST_F(Download, AnEmptyMemoryEndsAtOnce) {
    MemoryPlan plan;
    plan.reports = 0;
    LoggerSimulator& sim = logger(0, plan);
    EXPECT_EQ(sim.reply("RM"), "&0000\r\n");
    EXPECT_EQ(sim.reply("KD"), kEnd);
    EXPECT_EQ(sim.reply("KN"), kEnd);
    EXPECT_EQ(sim.reply("KR"), kEnd);
}

TEST_F(Download, FillerPagesAndABadChecksumOnTheLine) {
    MemoryPlan plan;
    plan.samples = 100;
    plan.fillerPages = 3;
    LoggerSimulator& sim = logger(0, plan);
    EXPECT_EQ(sim.reply("RM"), "&0007\r\n");
    sim.corruptChecksumOfPage(2);
    const PageReply first = Split(sim.reply("KD"));
    const PageReply second = Split(sim.reply("KN"));
    EXPECT_EQ(Byte(first.page, 0), 0xA5);
    EXPECT_TRUE(ChecksumHolds(first.page));
    EXPECT_EQ(Byte(second.page, 0), 0x84);
    EXPECT_FALSE(ChecksumHolds(second.page)) << "the second page sent is spoiled";
    // "KR" sends the stored page again, whole.
    const PageReply again = Split(sim.reply("KR"));
    EXPECT_EQ(again.line, kAck);
    EXPECT_TRUE(ChecksumHolds(again.page));
    EXPECT_EQ(again.page.substr(2), second.page.substr(2));
    EXPECT_EQ(download("KN"), (std::vector<std::uint8_t>{0x5A, 0x84, 0xA5, 0x84, 0x5A}));
}

TEST_F(Download, ClearingEmptiesTheMemory) {
    LoggerSimulator& sim = logger();
    EXPECT_EQ(sim.reply("RM"), "&000A\r\n");
    EXPECT_EQ(sim.reply("K5"), kAck);
    EXPECT_EQ(sim.reply("K6"), kAck);
    EXPECT_EQ(sim.reply("RM"), "&0000\r\n");
    EXPECT_EQ(sim.reply("KD"), kEnd);

    LoggerSimulator& ring = logger(kFlagContinuousMemory);
    EXPECT_EQ(ring.reply("RR"), "&07CE\r\n");
    EXPECT_EQ(ring.reply("K5"), kAck);
    EXPECT_EQ(ring.reply("K6"), kAck);
    for (const char* read : {"RM", "RN", "RR"})
        EXPECT_EQ(ring.reply(read), "&0000\r\n") << read;
    EXPECT_EQ(ring.reply("RQ"), "&00\r\n");
}

TEST_F(Download, SamplesKeepComingWhileRecording) {
    MemoryPlan plan;
    plan.reports = 0;
    LoggerSimulator& sim = logger(0, plan);
    EXPECT_EQ(sim.reply("K7"), kAck);
    EXPECT_EQ(sim.reply("RM"), "&0001\r\n");
    // Sixty one-minute samples fill the first page; the sixty-first needs another.
    now_ += 59min;
    EXPECT_EQ(sim.reply("RM"), "&0001\r\n");
    now_ += 1min;
    EXPECT_EQ(sim.reply("RM"), "&0002\r\n");
    EXPECT_EQ(sim.reply("K8"), kAck);
    now_ += 10h;
    EXPECT_EQ(sim.reply("RM"), "&0002\r\n") << "nothing is recorded once stopped";
    EXPECT_EQ(sim.state().memory.normal.reports.at(0).sampleCount(), 61);

    // The last page of the running report ends at the latest sample.
    EXPECT_EQ(sim.reply("K7"), kAck);
    now_ += 3min;
    const std::vector<std::uint8_t> types = download();
    EXPECT_EQ(types, (std::vector<std::uint8_t>{0xA5, 0x5A, 0x3C}));
    EXPECT_EQ(sim.state().memory.normal.reports.at(1).sampleCount(), 4);
}

TEST_F(Download, ContinuousMemoryConversation) {
    MemoryPlan plan;
    plan.samples = 150; // two full pages and half of the one being written
    LoggerSimulator& sim = logger(kFlagContinuousMemory | kFlagRecording, plan);
    // Read 1998, write 0: the new pages wrap round the end of the ring.
    const std::pair<const char*, const char*> before[] = {
        {"RH", "&06"}, {"RN", "&07CE"}, {"RR", "&07CE"}, {"RM", "&0000"}, {"RQ", "&00"}};
    for (const auto& [command, reply] : before)
        EXPECT_EQ(sim.reply(command), std::string(reply) + "\r\n") << command;

    EXPECT_EQ(download(), (std::vector<std::uint8_t>{0x77, 0x77, 0x99}));
    EXPECT_EQ(sim.reply("RR"), "&0000\r\n");
    EXPECT_EQ(sim.reply("RN"), "&07CE\r\n");

    // A dump that stops halfway leaves the interrupted state, and "KF" starts it again.
    now_ += 2h;
    EXPECT_EQ(sim.reply("RM"), "&0002\r\n");
    EXPECT_EQ(sim.reply("KD"), kAck);
    EXPECT_EQ(Split(sim.reply("KN")).page.size(), 264u);
    EXPECT_EQ(sim.reply("RQ"), "&02\r\n");
    EXPECT_EQ(sim.reply("RN"), "&0000\r\n");
    EXPECT_EQ(sim.reply("RR"), "&0001\r\n");
    EXPECT_EQ(sim.reply("KF"), kAck);
    EXPECT_EQ(download("KN"), (std::vector<std::uint8_t>{0x77, 0x77, 0x99}));
    EXPECT_EQ(sim.reply("RQ"), "&00\r\n");

    // "KE" ends a dump where it got to, as finished.
    EXPECT_EQ(sim.reply("KD"), kAck);
    EXPECT_EQ(sim.reply("KE"), kAck);
    EXPECT_EQ(sim.reply("RQ"), "&00\r\n");
    EXPECT_EQ(sim.reply("KN"), kEnd);

    // "K8" closes the page being written; then nothing is new.
    EXPECT_EQ(sim.reply("K8"), kAck);
    EXPECT_EQ(sim.reply("RM"), "&0003\r\n");
    EXPECT_EQ(download(), (std::vector<std::uint8_t>{0x99}));
    EXPECT_EQ(sim.reply("RR"), "&0003\r\n");
    EXPECT_EQ(download(), (std::vector<std::uint8_t>{}));

    // "KG": the next dump takes the whole ring, never-written pages included.
    EXPECT_EQ(sim.reply("KG"), kAck);
    EXPECT_EQ(sim.reply("RR"), "&0004\r\n");
    EXPECT_EQ(download().size(), 1999u);
}

TEST_F(Download, OverrunIsReportedUntilADumpIsFinished) {
    MemoryPlan plan;
    plan.ringSituation = RingSituation::Overrun;
    LoggerSimulator& sim = logger(kFlagContinuousMemory, plan);
    EXPECT_EQ(sim.reply("RQ"), "&01\r\n");
    EXPECT_EQ(sim.reply("RM"), "&07BC\r\n");
    EXPECT_EQ(sim.reply("RR"), "&07BD\r\n");
    const std::vector<std::uint8_t> types = download();
    EXPECT_EQ(types.size(), 1999u);
    EXPECT_EQ(types.back(), 0x99);
    EXPECT_EQ(sim.reply("RQ"), "&00\r\n");
}

TEST_F(Download, PageCommandsOfTheContinuousMemoryAreRefusedOnANormalOne) {
    LoggerSimulator& sim = logger();
    for (const char* command : {"KE", "KF", "KG", "KDX"})
        EXPECT_EQ(sim.reply(command), "?\r\n") << command;
    EXPECT_EQ(sim.reply("RQ"), "&00\r\n");
    EXPECT_EQ(sim.reply("RN"), "&0000\r\n");
}

} // namespace
} // namespace qv7::sim
