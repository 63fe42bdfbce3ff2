#include "storage/NormalDownload.h"

#include "MemoryPageBuilder.h"
#include "app/AppState.h"
#include "app/WorkspaceNames.h"
#include "comm/InstrumentLink.h"
#include "common/ScriptedPrompt.h"
#include "common/TextStream.h"
#include "sim/GeneratedMemory.h"
#include "sim/LoggerModel.h"
#include "sim/LoggerSimulator.h"
#include "storage/InstrumentRegistry.h"

#include "FakeLinkPort.h"
#include "TempDir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv7 {
namespace {

using namespace std::chrono_literals;
using test::CountingWords;
using test::MemoryPage;
namespace pt = page_types;

using FakePort = test::FakeLinkPort;

// The front end: passes the link's events on to the download.
struct Forwarder : LinkListener {
    NormalDownload* download = nullptr;
    void linkDownloadRequested(bool continuous) override {
        download->onDownloadRequested(continuous);
    }
    void linkMemoryPage(int number, const std::string& page) override {
        download->onMemoryPage(number, page);
    }
    void linkDumpEnded() override { download->onDumpEnded(); }
    void linkDumpInterrupted() override { download->onDumpInterrupted(); }
};

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class NormalDownloadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = test::UniqueTempDir(std::string("qv7-download-") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        app_.workspace = Workspace(dir_.string());
        forwarder_.download = &download_;
        download_.onStatusShow = [this] { events_.push_back("show"); };
        download_.onStatusClose = [this] { events_.push_back("close"); };
        download_.onFinished = [this](const DownloadOutcome& o) { outcomes_.push_back(o); };
        link_.connected(1, now_);
        link_.clearQueue(); // no identification: the tests answer only what they ask
        path_ = DumpFilePath(app_.workspace, 1);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void run(std::chrono::milliseconds by) {
        const auto end = now_ + by;
        while (now_ < end) {
            now_ += 5ms;
            link_.advance(now_);
        }
    }
    // Lets the next command go out and answers it; a page lined up goes with the reply.
    void answer(const std::string& reply) {
        const std::size_t before = port_.written.size();
        for (int i = 0; i < 100 && port_.written.size() == before; ++i)
            run(5ms);
        ASSERT_GT(port_.written.size(), before) << "nothing was sent to answer";
        link_.onReply(reply + "\r\n", now_);
    }
    void answerPage(const std::string& page) {
        port_.pages.push_back(page);
        answer("&");
    }
    void startAndAnswerStatus(const std::string& status = "00") {
        ASSERT_TRUE(download_.start(identity_, path_));
        answer("&" + status);
    }

    std::filesystem::path dir_;
    AppState app_;
    ScriptedPrompt prompt_;
    FakePort port_;
    Forwarder forwarder_;
    InstrumentLink link_{app_, prompt_, port_, forwarder_};
    NormalDownload download_{link_, prompt_};
    InstrumentLink::TimePoint now_{};
    DumpFileIdentity identity_{0, "KX420-2", "12345678", "Cold room", "Store 4"};
    std::string path_;
    std::vector<std::string> events_;
    std::vector<DownloadOutcome> outcomes_;
};

TEST_F(NormalDownloadTest, TheDumpFileIsNamedAfterThePort) {
    EXPECT_EQ(std::filesystem::path(DumpFilePath(app_.workspace, 12)), dir_ / "dump_file.dlg12");
}

TEST_F(NormalDownloadTest, AWholeDownloadWritesTheDumpFileAsTheWindowsProgramDid) {
    startAndAnswerStatus();
    EXPECT_TRUE(download_.isDumping());
    EXPECT_TRUE(link_.isBusy());
    EXPECT_EQ(link_.pendingOperation(), kPendingNone);

    MemoryPage single{.type = pt::kReportSingle, .used = 8, .words = {235, 455, 0xFFFB, 0x7200}};
    answerPage(single.bytes()); // KD
    EXPECT_EQ(download_.reportCount(), 1);
    EXPECT_EQ(download_.sampleCount(), 2);
    EXPECT_EQ(download_.progressTitle(), "Dump progress 2");
    answerPage(MemoryPage{.type = pt::kFiller}.bytes()); // KN
    answer("#");

    EXPECT_EQ(port_.written, (std::vector<std::string>{"RH", "KD", "KN", "KN"}));
    const std::string expected = "********** Quorvana7 KX420-2   matr:12345678  Instr ID:Cold room "
                                 "Location:Store 4***********\r\r\n\r\r\n\r\r\n"
                                 "  DATE      TIME    TEMP   REL HUMID\r\r\n\r\r\n"
                                 "Report1\r\r\n---------------------------------\r\r\n"
                                 "2024/03/05 10:00:00;23.5 \xB0"
                                 "C;45.5 %\r\r\n"
                                 "2024/03/05 10:01:00;-0.5 \xB0"
                                 "C;_err %\r\r\n"
                                 "\r\r\n\r\r\n";
    EXPECT_EQ(FileBytes(path_), expected);

    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].end, DownloadOutcome::End::Finished);
    EXPECT_EQ(outcomes_[0].dumpFilePath, path_);
    EXPECT_EQ(outcomes_[0].reports, 1);
    EXPECT_TRUE(outcomes_[0].sealingInForce);
    EXPECT_TRUE(outcomes_[0].shouldLoad());
    EXPECT_EQ(events_, (std::vector<std::string>{"show", "close"}));
    EXPECT_EQ(prompt_.texts(), std::vector<std::string>{"Dump finished"});
    EXPECT_FALSE(link_.isBusy());
    EXPECT_FALSE(download_.isDumping());
}

TEST_F(NormalDownloadTest, TwoReportsOfTwoTemperaturesAndAPageThatDidNotArriveWhole) {
    identity_ = {4, "KX440", "87654321", "Van", ""};
    prompt_.answers = {true}; // download without a location
    startAndAnswerStatus();
    MemoryPage first{.config = 0x0A, .words = CountingWords(60, {100, 300})};
    MemoryPage last{.type = pt::kReportLast,
                    .used = 160,
                    .config = 0x0A,
                    .words = CountingWords(40, {160, 360})};
    MemoryPage second{.type = pt::kReportSingle, .used = 4, .config = 0x0B, .words = {700, 0}};
    second.start = {24, 4, 1, 0, 0, 0};
    answerPage(first.bytes());
    answerPage(last.bytes().substr(0, 200)); // lost on the way: dropped
    answerPage(last.bytes());
    answerPage(second.bytes());
    answer("#");

    EXPECT_EQ(port_.written, (std::vector<std::string>{"RH", "KD", "KN", "KN", "KN", "KN"}));
    std::string text;
    ASSERT_TRUE(ReadTextFile(path_, text));
    EXPECT_NE(text.find("  DATE      TIME    T INT  T EXT    \r\n"), std::string::npos);
    EXPECT_NE(text.find("Report1\r\n"), std::string::npos);
    EXPECT_NE(text.find("2024/03/05 11:39:00;19.9 \xB0"
                        "C;39.9 \xB0"
                        "C\r\n\r\n\r\nReport2\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("2024/04/01 00:00:00;70.0 \xB0"
                        "F;0.0 \xB0"
                        "F\r\n\r\n\r\n"),
              std::string::npos);
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].reports, 2);
    EXPECT_FALSE(outcomes_[0].sealingInForce) << "no location, no seal";
}

TEST_F(NormalDownloadTest, ARecordingLoggerLeavesTheDumpFileAlone) {
    { std::ofstream(path_, std::ios::binary) << "previous download"; }
    startAndAnswerStatus("02");
    run(500ms);
    EXPECT_EQ(port_.written, std::vector<std::string>{"RH"});
    EXPECT_EQ(FileBytes(path_), "previous download");
    EXPECT_EQ(prompt_.texts(),
              std::vector<std::string>{
                  "WARNING: Instrument is recording.Stop current operation and retry"});
    EXPECT_FALSE(link_.isBusy());
    EXPECT_TRUE(outcomes_.empty());

    std::filesystem::remove(path_);
    startAndAnswerStatus("02");
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(NormalDownloadTest, ARingMemoryLoggerIsNotThisDownloads) {
    startAndAnswerStatus("04");
    run(500ms);
    EXPECT_EQ(port_.written, std::vector<std::string>{"RH"});
    EXPECT_EQ(download_.state(), NormalDownload::State::Idle);
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(NormalDownloadTest, ATimeOutEndsTheDownloadWithThePagesSoFar) {
    startAndAnswerStatus();
    MemoryPage first{.words = CountingWords(60, {100, 300})};
    answerPage(first.bytes());
    run(2500ms); // "KN" goes unanswered
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].end, DownloadOutcome::End::Interrupted);
    EXPECT_TRUE(outcomes_[0].shouldLoad());
    EXPECT_EQ(outcomes_[0].samples, 60);
    EXPECT_EQ(prompt_.texts(), (std::vector<std::string>{"Command 6 : Timeout Expired",
                                                         "Dump Interrupted", "Dump finished"}));
    std::string text;
    ASSERT_TRUE(ReadTextFile(path_, text));
    EXPECT_NE(text.find("2024/03/05 10:59:00;15.9 \xB0"
                        "C;35.9 %\r\n"),
              std::string::npos);
    EXPECT_FALSE(link_.isBusy());
    EXPECT_FALSE(download_.isDumping());
}

TEST_F(NormalDownloadTest, StopDownloadAsksThenKeepsThePartialFileUnloaded) {
    startAndAnswerStatus();
    answerPage(MemoryPage{.words = CountingWords(60, {1, 2})}.bytes());
    const std::string partial = FileBytes(path_);

    prompt_.answers = {false, true};
    EXPECT_FALSE(download_.stop()) << "No goes on";
    EXPECT_TRUE(download_.isDumping());
    EXPECT_TRUE(download_.stop());
    EXPECT_EQ(prompt_.texts(), (std::vector<std::string>{"Confirm stop downloading ?",
                                                         "Confirm stop downloading ?"}));
    EXPECT_EQ(link_.queuedCount(), 0u);
    EXPECT_EQ(link_.currentCommand(), nullptr);
    EXPECT_FALSE(link_.isBusy());
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].end, DownloadOutcome::End::Stopped);
    EXPECT_FALSE(outcomes_[0].shouldLoad());

    // The logger's late answer changes nothing.
    link_.onReply("#\r\n", now_);
    run(3000ms);
    EXPECT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(FileBytes(path_), partial);
}

TEST_F(NormalDownloadTest, WithoutALocationTheUserDecides) {
    identity_.location.clear();
    prompt_.answers = {false};
    EXPECT_FALSE(download_.start(identity_, path_));
    run(500ms);
    EXPECT_TRUE(port_.written.empty());
    ASSERT_EQ(prompt_.shown.size(), 1u);
    EXPECT_TRUE(prompt_.shown[0].question);
    EXPECT_EQ(prompt_.shown[0].icon, PromptIcon::Exclamation);
    EXPECT_EQ(prompt_.shown[0].text.rfind("WARNING:\nYour instrument have Instrument Location "
                                          "Field not set.",
                                          0),
              0u);

    identity_.location = kNotRegistered; // a location was looked up: nothing to ask
    EXPECT_TRUE(download_.start(identity_, path_));
    EXPECT_EQ(prompt_.shown.size(), 1u);
}

TEST_F(NormalDownloadTest, ADumpFileThatCannotBeWrittenIsReportedAndItsPagesDropped) {
    path_ = (dir_ / "no-such-folder" / "dump_file.dlg1").string();
    startAndAnswerStatus();
    answerPage(MemoryPage{.words = CountingWords(60, {1, 2})}.bytes());
    EXPECT_EQ(download_.reportCount(), 0) << "a dropped page is not counted";
    answer("#");
    EXPECT_EQ(prompt_.texts(),
              (std::vector<std::string>{"ERROR: Unable to open dump file",
                                        "ERROR:Unable to open DUMP_FILE", "Dump finished"}));
    EXPECT_EQ(port_.written, (std::vector<std::string>{"RH", "KD", "KN"}))
        << "the download goes on";
}

// The simulated logger on the other end of the link: each command goes to it, its reply
// line comes back through the dispatcher and the page after the line is read raw.
struct SimulatorPort : LinkPort {
    explicit SimulatorPort(sim::LoggerSimulator& logger) : logger(logger) {}
    sim::LoggerSimulator& logger;
    std::deque<std::string> lines;
    std::string pageBytes;
    void purge() override { pageBytes.clear(); }
    void clearLineBuffer() override {}
    bool write(const std::string& text) override {
        const std::string reply = logger.reply(text.substr(0, text.size() - 2));
        const std::size_t end = reply.find("\r\n");
        if (end == std::string::npos)
            return true; // silent
        lines.push_back(reply.substr(0, end + 2));
        pageBytes = reply.substr(end + 2);
        return true;
    }
    void setReceiveEnabled(bool) override {}
    std::string readPage(std::size_t size, std::chrono::milliseconds) override {
        std::string page = pageBytes.substr(0, size);
        pageBytes.clear();
        return page;
    }
};

TEST(NormalDownloadSimulatorTest, EveryModelDownloadsItsReportsFromTheSimulator) {
    using namespace std::chrono;
    const sys_seconds pcTime = sys_days{year{2024} / 6 / 15} + 10h;
    const sys_seconds firstStart = sys_days{year{2024} / 6 / 1} + 8h;
    struct Case {
        const char* model;
        int modelType;
        std::uint8_t config;
        int fields; // after the time stamp
        const char* titles;
    };
    const Case cases[] = {
        {"KX420-2", 0, 0x06, 2, kColumnTitlesTemperatureHumidity},
        {"KX430", 1, 0x07, 2, kColumnTitlesTwoTemperatures},
        {"KX440", 4, 0x0A, 2, kColumnTitlesTwoTemperatures},
        {"KX410-2", 3, 0x2E, 3, kColumnTitlesThreeChannels},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        sim::LoggerState state = sim::FactoryState(*sim::FindLoggerModel(c.model));
        state.config = c.config;
        sim::FillMemory(state,
                        {.reports = 2, .samples = 300, .fillerPages = 1, .firstStart = firstStart},
                        pcTime);
        sim::LoggerSimulator logger(std::move(state), {}, [&] { return pcTime; });
        logger.corruptChecksumOfPage(3); // a middle page of the first report

        const auto dir = test::UniqueTempDir("qv7-download-sim");
        std::filesystem::create_directories(dir);
        AppState app;
        app.workspace = Workspace(dir.string());
        ScriptedPrompt prompt;
        SimulatorPort port(logger);
        Forwarder forwarder;
        InstrumentLink link(app, prompt, port, forwarder);
        NormalDownload download(link, prompt);
        forwarder.download = &download;
        std::vector<DownloadOutcome> outcomes;
        download.onFinished = [&](const DownloadOutcome& o) { outcomes.push_back(o); };

        InstrumentLink::TimePoint now{};
        link.connected(1, now);
        link.clearQueue();
        const std::string path = DumpFilePath(app.workspace, 1);
        ASSERT_TRUE(download.start({c.modelType, c.model, "00000042", "Lab", "Bench"}, path));
        for (int i = 0; i < 200000 && outcomes.empty(); ++i) {
            now += 5ms;
            link.advance(now);
            if (!port.lines.empty()) {
                const std::string line = port.lines.front();
                port.lines.pop_front();
                link.onReply(line, now);
            }
        }
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].end, DownloadOutcome::End::Finished);
        EXPECT_EQ(outcomes[0].reports, 2);
        EXPECT_EQ(prompt.texts(), std::vector<std::string>{"Dump finished"});

        std::string text;
        ASSERT_TRUE(ReadTextFile(path, text));
        std::istringstream in(text);
        std::string line;
        int samples = 0, reports = 0, badFields = 0;
        std::string first;
        while (std::getline(in, line)) {
            if (line.rfind("Report", 0) == 0)
                ++reports;
            if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0])))
                continue;
            if (first.empty())
                first = line;
            ++samples;
            // Every column was recorded: each has a value and a unit.
            if (std::count(line.begin(), line.end(), ';') != c.fields ||
                line.find(names::kNotRecorded) != std::string::npos)
                ++badFields;
        }
        EXPECT_NE(text.find(std::string(c.titles) + "\r\n"), std::string::npos);
        EXPECT_EQ(reports, 2);
        EXPECT_EQ(badFields, 0);
        EXPECT_EQ(first.substr(0, 20), "2024/06/01 08:00:00;");
        // The page spoiled on the line is lost with its samples; every other one arrives.
        const int perPage = 240 / (2 * c.fields);
        EXPECT_EQ(samples, 600 - perPage);
        std::filesystem::remove_all(dir);
    }
}

} // namespace
} // namespace qv7
