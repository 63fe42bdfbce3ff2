/*
 * Tests NormalDownload driven through InstrumentLink over a fake port. The fixture connects and
 * answers a KX420-2's identification, then forgets it. Each test starts a download, answers the
 * status read RH, and hands pages built with MemoryPage as the replies to KD and the KNs that
 * follow, until a "#" reply ends the dump. The Forwarder passes the link's events on to the
 * download. Each test records and checks the outcome, the status window events, the prompts, and
 * the dump file or its partial file. Progress text and a run of every model against the logger
 * simulator are tested as well.
 */
#include "storage/NormalDownload.h"

#include "MemoryPageBuilder.h"
#include "analysis/AppState.h"
#include "comm/InstrumentLink.h"
#include "common/ScriptedPrompt.h"
#include "common/TextStream.h"
#include "common/WorkspaceNames.h"
#include "sim/GeneratedMemory.h"
#include "sim/LoggerModel.h"
#include "sim/LoggerSimulator.h"
#include "storage/DownloadProgress.h"
#include "storage/InstrumentRegistry.h"
#include "storage/Seal.h"

#include "FakeLinkPort.h"
#include "TempDir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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
    // Must be set before the link can raise any event, since every handler below goes straight
    // through it.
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

// Reads in binary mode so that the CR CR LF line ends and the seal bytes compare as stored.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class NormalDownloadTest : public ::testing::Test {
  protected:
    // The forwarder is wired to the download and the outcome hooks are installed before identify()
    // drives the link. The dump path uses port 1, the same port the link is connected on.
    void SetUp() override {
        dir_ = test::UniqueTempDir(std::string("qv7-download-") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        app_.workspace = Workspace(dir_.string());
        forwarder_.download = &download_;
        download_.onStatusShow = [this] { events_.push_back("show"); };
        download_.onStatusClose = [this] { events_.push_back("close"); };
        download_.onFinished = [this](const DownloadOutcome& o) { outcomes_.push_back(o); };
        path_ = DumpFilePath(app_.workspace, 1);
        identify();
    }
    // Connects to a KX420-2 and answers its identification: whole, or with the replies
    // given by command name instead ("" for none), then forgets what was sent and shown,
    // so that the tests see only their own exchanges.
    void identify(const std::map<std::string, std::string>& replacing = {}) {
        // Replies are looked up with at() by the two-character command name, so any command
        // missing from this table throws and fails the test.
        std::map<std::string, std::string> replies = {
            {"G2", "&      Cold room"}, {"G0", "&KX420-2   "}, {"G3", "&V1.20   "},
            {"G4", "&2016/02/01"},      {"RP", "&00"},         {"RC", "&06"},
            {"G1", "&12345678"},        {"RH", "&00"},         {"WC", "&"}};
        for (const auto& [command, reply] : replacing)
            replies[command] = reply;
        link_.connected(1, now_);
        // Runs until the link sends nothing for 500 ms, which ends the identification.
        while (sendNext()) {
            const std::string& reply = replies.at(port_.written.back().substr(0, 2));
            if (reply.empty())
                run(600ms); // its time-out
            else
                link_.onReply(reply + "\r\n", now_);
        }
        port_.written.clear();
        port_.events.clear();
        prompt_.shown.clear();
    }
    // Runs the link until it sends a command; false when it has nothing to send.
    bool sendNext() {
        const std::size_t before = port_.written.size();
        for (int i = 0; i < 100 && port_.written.size() == before; ++i)
            run(5ms);
        return port_.written.size() > before;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Advances in 5 ms steps, calling advance() on each, so each time-out fires at the step that
    // passes it.
    void run(std::chrono::milliseconds by) {
        const auto end = now_ + by;
        while (now_ < end) {
            now_ += 5ms;
            link_.advance(now_);
        }
    }
    // Lets the next command go out and answers it; a page lined up goes with the reply.
    void answer(const std::string& reply) {
        ASSERT_TRUE(sendNext()) << "nothing was sent to answer";
        // The "reply" event marks in the port's log when a reply was handed to the link, which the
        // reception test reads.
        port_.events.push_back("reply");
        link_.onReply(reply + "\r\n", now_);
    }
    void answerPage(const std::string& page) {
        port_.pages.push_back(page);
        answer("&");
    }
    void startAndAnswerStatus(const std::string& status = "00") {
        // start() must accept; its first command is the status read RH, answered with "&" and the
        // status code.
        ASSERT_TRUE(download_.start(identity_, path_));
        answer("&" + status);
    }

    std::filesystem::path dir_;
    AppState app_;
    ScriptedPrompt prompt_;
    FakePort port_;
    Forwarder forwarder_;
    // Declared after forwarder_, and download_ after link_, because each is built from the members
    // above it.
    InstrumentLink link_{app_, prompt_, port_, forwarder_};
    NormalDownload download_{link_, prompt_};
    InstrumentLink::TimePoint now_{};
    // Model type 0, model, serial, user code and location, matching the identification answered in
    // identify().
    DumpFileIdentity identity_{0, "KX420-2", "12345678", "Cold room", "Store 4"};
    std::string path_;
    std::vector<std::string> events_;
    std::vector<DownloadOutcome> outcomes_;
};

TEST_F(NormalDownloadTest, TheDumpFileIsNamedAfterThePort) {
    EXPECT_EQ(std::filesystem::path(DumpFilePath(app_.workspace, 12)), dir_ / "dump_file.dlg12");
}

// One single-report page and a filler page make the whole memory. The commands are RH, KD for the
// first page, KN for the filler, and a last KN whose "#" reply ends the dump.
TEST_F(NormalDownloadTest, AWholeDownloadWritesTheDumpFileAsTheWindowsProgramDid) {
    startAndAnswerStatus();
    EXPECT_TRUE(download_.isDumping());
    EXPECT_TRUE(link_.isBusy());
    // Nothing is pending on the link while the dump keeps it busy.
    EXPECT_EQ(link_.pendingOperation(), kPendingNone);

    // used = 8 sample bytes are four words, that is two samples of two columns. 235 and 455 read
    // 23.5 °C and 45.5 %. 0xFFFB, which is -5 as a signed 16-bit word, reads -0.5 °C, and 0x7200
    // prints as _err. The second sample is one interval later, at 10:01:00.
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
    // The dump file is put in place sealed, and nothing is left beside it.
    const std::string bytes = FileBytes(path_);
    EXPECT_EQ(bytes.substr(0, expected.size()), expected);
    // The seal follows the text directly and starts with the four bytes QV07.
    EXPECT_EQ(bytes.substr(expected.size(), 4), "QV07");
    EXPECT_TRUE(VerifySeal(path_).valid());
    EXPECT_FALSE(std::filesystem::exists(PartialDumpFilePath(path_)));

    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].end, DownloadOutcome::End::Finished);
    EXPECT_EQ(outcomes_[0].dumpFilePath, path_);
    EXPECT_EQ(outcomes_[0].dataFilePath, path_);
    EXPECT_EQ(outcomes_[0].reports, 1);
    EXPECT_TRUE(outcomes_[0].sealingInForce);
    EXPECT_TRUE(outcomes_[0].complete);
    EXPECT_TRUE(outcomes_[0].sealed);
    // A finished, complete and sealed download is one the caller should load, and its data file is
    // the dump file itself.
    EXPECT_TRUE(outcomes_[0].shouldLoad());
    EXPECT_EQ(events_, (std::vector<std::string>{"show", "close"}));
    EXPECT_EQ(prompt_.texts(), std::vector<std::string>{"Dump finished"});
    EXPECT_FALSE(link_.isBusy());
    EXPECT_FALSE(download_.isDumping());
}

TEST_F(NormalDownloadTest, DumpFinishedSaysWhereTheSamplesAreAndHowManyAndOffersSaveAs) {
    struct Case {
        const char* name;
        bool cutShort; // the logger stops answering after the first page
        bool chooseSaveAs;
    };
    // The whole case sends a full page of 60 samples plus a last page of 8 bytes, two more
    // samples, for 62. The cut-short case gets no reply for 2500 ms after the first page, keeps
    // 60, and points at the partial file. Both cases offer Save as, and the outcome records
    // whether it was chosen.
    const Case cases[] = {{"whole, saved as", false, true}, {"cut short, kept", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        outcomes_.clear();
        prompt_.shown.clear();
        prompt_.offerAnswers = {c.chooseSaveAs};
        startAndAnswerStatus();
        answerPage(MemoryPage{.words = CountingWords(60, {100, 300})}.bytes()); // KD
        if (c.cutShort) {
            run(2500ms);
        } else {
            answerPage(MemoryPage{.type = pt::kReportLast, .used = 8, .words = {1, 2, 3, 4}}
                           .bytes()); // KN
            answer("#");
        }
        const auto finished =
            std::find_if(prompt_.shown.begin(), prompt_.shown.end(),
                         [](const ScriptedPrompt::Shown& s) { return s.text == "Dump finished"; });
        ASSERT_NE(finished, prompt_.shown.end());
        const std::string where = c.cutShort ? PartialDumpFilePath(path_) : path_;
        EXPECT_EQ(finished->details,
                  std::string(c.cutShort ? "Samples downloaded: 60" : "Samples downloaded: 62") +
                      "\nData file: " + where);
        EXPECT_EQ(finished->action, "Save as...");
        ASSERT_EQ(outcomes_.size(), 1u);
        EXPECT_EQ(outcomes_[0].dataFilePath, where);
        EXPECT_EQ(outcomes_[0].saveAsRequested, c.chooseSaveAs);
    }
}

TEST_F(NormalDownloadTest, TwoReportsOfTwoTemperaturesAndAPageThatDidNotArriveWhole) {
    identity_ = {4, "KX440", "87654321", "Van", ""};
    prompt_.answers = {true}; // download without a location
    startAndAnswerStatus();
    // A KX440 memory of two reports. The first spans a full page of 60 samples and a last page
    // whose 160 used bytes are 80 words, or 40 samples. The second report is one sample on a
    // single page with 4 used bytes. A copy of the last page cut to 200 bytes arrives before the
    // whole one.
    MemoryPage first{.config = 0x0A, .words = CountingWords(60, {100, 300})};
    MemoryPage last{.type = pt::kReportLast,
                    .used = 160,
                    .config = 0x0A,
                    .words = CountingWords(40, {160, 360})};
    MemoryPage second{.type = pt::kReportSingle, .used = 4, .config = 0x0B, .words = {700, 0}};
    second.start = {24, 4, 1, 0, 0, 0};
    { std::ofstream(path_, std::ios::binary) << "previous download"; }
    answerPage(first.bytes());
    answerPage(last.bytes().substr(0, 200)); // lost on the way: dropped, and counted
    answerPage(last.bytes());
    answerPage(second.bytes());
    answer("#");

    // KD fetches the first page; a KN follows for each of the three later pages and one more for
    // the final "#".
    EXPECT_EQ(port_.written, (std::vector<std::string>{"RH", "KD", "KN", "KN", "KN", "KN"}));
    // A download with a hole is no dump: the previous one stays, this one stays aside.
    const std::string partial = PartialDumpFilePath(path_);
    EXPECT_EQ(FileBytes(path_), "previous download");
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].end, DownloadOutcome::End::Finished);
    EXPECT_EQ(outcomes_[0].lostPages, 1);
    EXPECT_FALSE(outcomes_[0].complete);
    EXPECT_EQ(outcomes_[0].dataFilePath, partial);
    EXPECT_TRUE(outcomes_[0].shouldLoad());
    const auto texts = prompt_.texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.end()), // after the location
              (std::vector<std::string>{
                  "Dump finished",
                  "WARNING: 1 memory pages did not arrive whole: their samples are missing "
                  "from this download.",
                  "WARNING: The download is not complete. What came is kept in " + partial +
                      ", not sealed; the dump file " + path_ + " is unchanged."}));
    std::string text;
    ASSERT_TRUE(ReadTextFile(partial, text));
    EXPECT_EQ(text.find("QV07"), std::string::npos);
    EXPECT_NE(text.find("  DATE      TIME    T INT  T EXT    \r\n"), std::string::npos);
    EXPECT_NE(text.find("Report1\r\n"), std::string::npos);
    // The first report's last sample is its 100th, 99 minutes after 10:00, with words 160+39 and
    // 360+39, which read 19.9 and 39.9.
    EXPECT_NE(text.find("2024/03/05 11:39:00;19.9 \xB0"
                        "C;39.9 \xB0"
                        "C\r\n\r\n\r\nReport2\r\n"),
              std::string::npos);
    // The second report's single sample, words 700 and 0, is printed in °F, unlike the first
    // report.
    EXPECT_NE(text.find("2024/04/01 00:00:00;70.0 \xB0"
                        "F;0.0 \xB0"
                        "F\r\n\r\n\r\n"),
              std::string::npos);
    EXPECT_EQ(outcomes_[0].reports, 2);
    EXPECT_FALSE(outcomes_[0].sealingInForce) << "no location, no seal";
    // What the progress shows: the pages that came whole, the samples of both reports.
    EXPECT_EQ(download_.pagesReceived(), 3);
    EXPECT_EQ(download_.samplesStored(), 60 + 40 + 1);
}

// Each progress holds pages done, pages in all, samples and baud. The time left counts ten line
// bits per byte of a page: 2000 × 271 × 10 / 9600 is 564.6 s, shown as 9:25. A single page left
// takes under a third of a second yet still shows 0:01. With a total of zero, only pages and
// samples are shown.
TEST(DownloadProgressTest, TheTimeLeftIsThatOfTheRemainingPagesOnTheLine) {
    struct Case {
        DownloadProgress progress;
        const char* shown;
    };
    const Case cases[] = {
        // 2000 pages of 271 bytes at 9600 baud: about nine and a half minutes.
        {{0, 2000, 0, 9600}, "Pages: 0 of 2000  Samples: 0  Time left: 9:25 "},
        {{1999, 2000, 119940, 9600}, "Pages: 1999 of 2000  Samples: 119940  Time left: 0:01 "},
        {{2000, 2000, 120000, 38400}, "Pages: 2000 of 2000  Samples: 120000  Time left: 0:00 "},
        {{12, 0, 720, 9600}, "Pages: 12  Samples: 720 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDownloadProgress(c.progress), c.shown);
    EXPECT_DOUBLE_EQ(LineSecondsForPages(2000, 9600), 2000.0 * 271 * 10 / 9600);
}

TEST_F(NormalDownloadTest, ARecordingLoggerLeavesTheDumpFileAlone) {
    { std::ofstream(path_, std::ios::binary) << "previous download"; }
    // Status "02" stops the download after RH with a warning and no outcome. An existing dump file
    // is kept, and when there is none, none is created.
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
    // Status "04" leaves the download idle after RH and creates no file.
    startAndAnswerStatus("04");
    run(500ms);
    EXPECT_EQ(port_.written, std::vector<std::string>{"RH"});
    EXPECT_EQ(download_.state(), NormalDownload::State::Idle);
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(NormalDownloadTest, ATimeOutOrARefusedPageCommandEndsTheDownloadWithThePagesSoFar) {
    struct Case {
        const char* reply; // to the second "KN"; none: no reply at all
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {nullptr, {"Command 6 : Timeout Expired", "Dump Interrupted"}},
        {"?", {"WARNING : Command not recognized", "Dump Interrupted"}},
        {"!", {"WARNING: Lost syncronysm", "Dump Interrupted"}},
        {"%$@", {"Curr command 6.Unknow message received %$@.", "Dump Interrupted"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply ? c.reply : "time-out");
        outcomes_.clear();
        prompt_.shown.clear();
        { std::ofstream(path_, std::ios::binary) << "previous download"; }
        // In each case two full pages arrive, 120 samples, before the second KN fails. The
        // download then ends as interrupted but still loadable from the partial file, with the
        // dump file unchanged.
        startAndAnswerStatus();
        answerPage(MemoryPage{.words = CountingWords(60, {100, 300})}.bytes()); // KD
        answerPage(MemoryPage{.type = pt::kReportMiddle, .words = CountingWords(60, {160, 360})}
                       .bytes()); // KN
        if (c.reply)
            answer(c.reply);
        else
            run(2500ms);
        ASSERT_EQ(outcomes_.size(), 1u);
        EXPECT_EQ(outcomes_[0].end, DownloadOutcome::End::Interrupted);
        EXPECT_TRUE(outcomes_[0].shouldLoad());
        EXPECT_FALSE(outcomes_[0].complete);
        EXPECT_FALSE(outcomes_[0].sealed);
        EXPECT_EQ(outcomes_[0].samples, 120);
        const std::string partial = PartialDumpFilePath(path_);
        std::vector<std::string> texts = c.texts;
        texts.insert(texts.end(),
                     {"Dump finished",
                      "WARNING: The download is not complete. What came is kept in " + partial +
                          ", not sealed; the dump file " + path_ + " is unchanged."});
        EXPECT_EQ(prompt_.texts(), texts);
        EXPECT_EQ(FileBytes(path_), "previous download");
        EXPECT_EQ(outcomes_[0].dataFilePath, partial);
        EXPECT_FALSE(link_.isBusy());
        EXPECT_FALSE(download_.isDumping());
        run(3000ms);
        EXPECT_EQ(link_.queuedCount(), 0u) << "nothing more is asked for";
    }
    // The partial file is rewritten in each case, so this reads the last one's. Its first page
    // ends at 10:59:00 with words 159 and 359.
    std::string text;
    ASSERT_TRUE(ReadTextFile(PartialDumpFilePath(path_), text));
    EXPECT_EQ(text.find("QV07"), std::string::npos);
    EXPECT_NE(text.find("2024/03/05 10:59:00;15.9 \xB0"
                        "C;35.9 %\r\n"),
              std::string::npos);
    EXPECT_FALSE(link_.isBusy());
    EXPECT_FALSE(download_.isDumping());
}

TEST_F(NormalDownloadTest, StopDownloadAsksThenKeepsThePartialFileUnloaded) {
    startAndAnswerStatus();
    answerPage(MemoryPage{.words = CountingWords(60, {1, 2})}.bytes());
    const std::string partialPath = PartialDumpFilePath(path_);
    const std::string partial = FileBytes(partialPath);

    // The first "No" keeps the download going. The second prompt is answered "Yes", after which
    // the partial file's path is reported and the link is left idle.
    prompt_.answers = {false, true};
    EXPECT_FALSE(download_.stop()) << "No goes on";
    EXPECT_TRUE(download_.isDumping());
    EXPECT_TRUE(download_.stop());
    EXPECT_EQ(prompt_.texts(),
              (std::vector<std::string>{"Confirm stop downloading ?", "Confirm stop downloading ?",
                                        "The pages downloaded so far are kept in " + partialPath +
                                            "; the dump file " + path_ + " is unchanged."}));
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
    EXPECT_EQ(FileBytes(partialPath), partial);
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(NormalDownloadTest, WithoutALocationTheUserDecides) {
    identity_.location.clear();
    // Without a location, start() first asks a warning question, and "No" returns false before any
    // command is written.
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

TEST_F(NormalDownloadTest, AFileThatCannotBeWrittenEndsTheDownload) {
    // No folder for the files at all: the download ends before the first page.
    const std::string dumpPath = path_;
    path_ = (dir_ / "no-such-folder" / "dump_file.dlg1").string();
    // The dump file cannot be opened in a missing folder, so the download ends right after the
    // status read with WriteFailed and is not to be loaded.
    startAndAnswerStatus();
    run(500ms);
    EXPECT_EQ(port_.written, std::vector<std::string>{"RH"});
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].end, DownloadOutcome::End::WriteFailed);
    EXPECT_FALSE(outcomes_[0].shouldLoad());
    EXPECT_EQ(prompt_.texts().front(), "ERROR: Unable to open dump file");
    EXPECT_FALSE(link_.isBusy());

    // A page that cannot be appended (the partial file became a folder): the download
    // ends there, and the previous dump file stays as it was.
    path_ = dumpPath;
    outcomes_.clear();
    prompt_.shown.clear();
    port_.written.clear();
    { std::ofstream(path_, std::ios::binary) << "previous download"; }
    startAndAnswerStatus();
    answerPage(MemoryPage{.words = CountingWords(60, {1, 2})}.bytes());
    std::filesystem::remove(PartialDumpFilePath(path_));
    std::filesystem::create_directory(PartialDumpFilePath(path_));
    answerPage(MemoryPage{.type = pt::kReportMiddle, .words = CountingWords(60, {1, 2})}.bytes());
    run(3000ms);
    // No command follows the KN whose page could not be written.
    EXPECT_EQ(port_.written, (std::vector<std::string>{"RH", "KD", "KN"}));
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].end, DownloadOutcome::End::WriteFailed);
    EXPECT_FALSE(outcomes_[0].shouldLoad());
    // This failure has its own error text, distinct from the one for a file that cannot be opened
    // at the start.
    EXPECT_EQ(prompt_.texts().front(), "ERROR:Unable to open DUMP_FILE");
    EXPECT_EQ(FileBytes(path_), "previous download");
}

TEST_F(NormalDownloadTest, AnIdentityNotReadWholeDownloadsNothing) {
    // Each entry replaces one identification reply. An empty one means no reply until the
    // time-out; the others are error, garbled or unknown-model replies. identify() reconnects each
    // time, so the entry always applies to the identity just read.
    const std::map<std::string, std::string> faults[] = {
        {{"G0", ""}},
        {{"G1", ""}},
        {{"G2", ""}},
        {{"G0", "?"}},
        {{"G1", "!"}},
        {{"G2", "%$@"}},
        {{"G0", "&ZZZZZZZZZZ"}}, // no model this program knows
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.begin()->first + " -> " + fault.begin()->second);
        identify(fault);
        EXPECT_FALSE(download_.start(identity_, path_));
        EXPECT_EQ(prompt_.texts(), std::vector<std::string>{
                                       "ERROR: The instrument's model, serial number or user code "
                                       "could not be read.\nConnect again and retry: nothing is "
                                       "downloaded."});
        // Nothing at all is sent after the refused start, not even the status read.
        run(500ms);
        EXPECT_TRUE(port_.written.empty());
    }
    identify(); // read whole at the next connection
    EXPECT_TRUE(download_.start(identity_, path_));
}

TEST_F(NormalDownloadTest, AFailedStatusReadEndsTheChain) {
    // An empty entry means no reply at all; the others are an error, a bare "&", and replies that
    // carry no usable status.
    for (const char* reply : {"", "?", "&", "&ZZ", "%$@"}) {
        SCOPED_TRACE(reply);
        ASSERT_TRUE(download_.start(identity_, path_));
        ASSERT_TRUE(sendNext());
        if (*reply)
            link_.onReply(std::string(reply) + "\r\n", now_);
        else
            run(600ms); // no reply: its time-out
        EXPECT_EQ(link_.pendingOperation(), kPendingNone);
        EXPECT_EQ(link_.queuedCount(), 0u);
        EXPECT_EQ(link_.currentCommand(), nullptr);
        // The minute poll's status does not start the download behind the user's back.
        const std::size_t sent = port_.written.size();
        // Up to 13000 steps of 5 ms, 65 s in all, leave room for the minute poll to send its own
        // status read.
        for (int i = 0; i < 13000 && port_.written.size() == sent; ++i)
            run(5ms);
        if (port_.written.size() > sent) // the poll stops after a status time-out
            link_.onReply("&00\r\n", now_);
        // The poll's "&00" is a status a download would accept, yet no dump starts and no partial
        // file appears.
        run(500ms);
        EXPECT_FALSE(download_.isDumping());
        EXPECT_FALSE(std::filesystem::exists(PartialDumpFilePath(path_)));
    }
}

TEST_F(NormalDownloadTest, ReceptionIsTurnedOnBeforeEachCommandAndNeverBetweenItAndItsReply) {
    startAndAnswerStatus();
    answerPage(MemoryPage{.words = CountingWords(60, {1, 2})}.bytes());
    answerPage(MemoryPage{.type = pt::kFiller}.bytes());
    answer("#");
    ASSERT_EQ(outcomes_.size(), 1u);
    // Turned on after a command went out, reception would let the serial thread take
    // the page that follows a reply line as another reply.
    bool on = false;
    bool waiting = false; // a command is out, its reply not yet handed over
    int writes = 0;
    // The log interleaves the port's events with the "reply" marks added by answer(). This loop
    // replays it to check that reception is on whenever a command is written and is never turned
    // on while that command awaits its reply.
    for (const auto& event : port_.events) {
        SCOPED_TRACE(event);
        if (event.rfind("write ", 0) == 0) {
            EXPECT_TRUE(on) << "reception was off when the command went out";
            waiting = true;
            ++writes;
        } else if (event == "receive on") {
            EXPECT_FALSE(waiting) << "reception turned on between a command and its reply";
            on = true;
        } else if (event == "receive off") {
            on = false;
        } else if (event == "reply") {
            waiting = false;
            on = false; // the serial thread clears it as it hands the line over
        }
    }
    // RH, KD and two KNs: one for the filler page and one answered by the final "#".
    EXPECT_EQ(writes, 4);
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
        // The last two characters, the line terminator the link appends, are cut off before the
        // simulator sees the command.
        const std::string reply = logger.reply(text.substr(0, text.size() - 2));
        const std::size_t end = reply.find("\r\n");
        if (end == std::string::npos)
            return true; // silent
        lines.push_back(reply.substr(0, end + 2));
        // Bytes after the line replace any page still held, so only the latest answer's page can
        // be read.
        pageBytes = reply.substr(end + 2);
        return true;
    }
    void setReceiveEnabled(bool) override {}
    // Returns at most size bytes and drops the rest, so a page shorter than size comes back short.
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
    // For each model the simulator's memory holds two reports, one page of which has a corrupted
    // checksum. The download must finish complete, counting that page as rejected rather than
    // lost. The file must hold both reports and 600 samples less that one page's share.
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
        // Up to 200000 steps of 5 ms; each step hands the link at most one queued reply line.
        const auto runUntil = [&](const std::function<bool()>& done) {
            for (int i = 0; i < 200000 && !done(); ++i) {
                now += 5ms;
                link.advance(now);
                if (!port.lines.empty()) {
                    const std::string line = port.lines.front();
                    port.lines.pop_front();
                    link.onReply(line, now);
                }
            }
        };
        link.connected(1, now);
        // Identification ends when the link has nothing queued and nothing in flight.
        runUntil([&] { return link.queuedCount() == 0 && !link.currentCommand(); });
        ASSERT_TRUE(link.identityComplete());
        prompt.shown.clear();
        const std::string path = DumpFilePath(app.workspace, 1);
        ASSERT_TRUE(download.start({c.modelType, c.model, "00000042", "Lab", "Bench"}, path));
        runUntil([&] { return !outcomes.empty(); });
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].end, DownloadOutcome::End::Finished);
        EXPECT_EQ(outcomes[0].reports, 2);
        EXPECT_TRUE(outcomes[0].complete) << "a page refused for its checksum is no loss";
        EXPECT_EQ(outcomes[0].rejectedPages, 1);
        EXPECT_EQ(prompt.texts(),
                  (std::vector<std::string>{"Dump finished",
                                            "Note: 1 memory pages were left out for a bad "
                                            "checksum or an unknown type, as the logger keeps "
                                            "them."}));

        std::string text;
        ASSERT_TRUE(ReadTextFile(path, text));
        std::istringstream in(text);
        std::string line;
        int samples = 0, reports = 0, badFields = 0;
        std::string first;
        while (std::getline(in, line)) {
            // Report titles are counted before the filter below, which keeps only lines starting
            // with a digit, the time-stamped samples.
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
