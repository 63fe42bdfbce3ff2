/*
 * These tests drive a ContinuousDump through an InstrumentLink whose port is a FakeLinkPort, on a
 * simulated clock. Each test answers the link's serial commands one at a time with scripted
 * replies and pages. It then checks the commands written, the views, events and outcomes reported
 * through the dump's callbacks, and the dump, memo and history files left in a temporary
 * workspace. The fixture routes the link's listener events into the dump through Forwarder and
 * fixes the dump's local time so file names are predictable. Most tests call registerInstrument,
 * then startAndReadPointers, then feed pages and a closing "#".
 */
#include "storage/ContinuousDump.h"
#include "TempDir.h"

#include "MemoryPageBuilder.h"
#include "comm/InstrumentLink.h"
#include "common/AtomicFile.h"
#include "common/ScriptedPrompt.h"
#include "common/TextStream.h"
#include "analysis/AppState.h"
#include "analysis/DownloadCompletion.h"
#include "storage/InstrumentRegistry.h"
#include "storage/SampleRecords.h"

#include "FakeLinkPort.h"
#include <gtest/gtest.h>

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

// Passes each dump-related link event straight on to the dump; SetUp points dump at the fixture's
// dump before the link is connected, so no event arrives while it is null.
struct Forwarder : LinkListener {
    ContinuousDump* dump = nullptr;
    void linkRingStatusRead() override { dump->onRingStatusRead(); }
    void linkMemoryPage(int number, const std::string& page) override {
        dump->onMemoryPage(number, page);
    }
    void linkDumpEnded() override { dump->onDumpEnded(); }
    void linkDumpInterrupted() override { dump->onDumpInterrupted(); }
};

// The lines of a text file as a text-mode reader gives them.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    TextFileReader reader;
    // A file that cannot be opened gives an empty list, which the tests' size and emptiness
    // assertions then catch.
    if (!reader.open(path.string()))
        return lines;
    std::string line;
    while (reader.readLine(line)) {
        // Strips every trailing CR and LF, however many, so a line ending in "\r\r\n" compares
        // equal to its bare text.
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Keeps only lines that begin with a digit, that is the dated samples; '#' headers and blank lines
// are dropped.
std::vector<std::string> SampleLines(const std::filesystem::path& path) {
    std::vector<std::string> samples;
    for (const auto& line : Lines(path))
        if (!line.empty() && line[0] >= '0' && line[0] <= '9')
            samples.push_back(line);
    return samples;
}

// A full page of 60 two-column samples from hour:00, one a minute, and a last page.
MemoryPage FullPage(int hour, int base) {
    // The start fields give year 24, month 3, day 5 and the hour, which the dump prints as
    // "2024/03/05 10:00:00" for hour 10.
    return {.type = pt::kRingFull,
            .start = {24, 3, 5, static_cast<std::uint8_t>(hour), 0, 0},
            .words = CountingWords(60, {base, 500})};
}
// The used byte is four times the sample count, e.g. 8 for a last page of 2 samples.
MemoryPage LastPage(int hour, int count, int base) {
    return {.type = pt::kRingLast,
            .used = static_cast<std::uint8_t>(4 * count),
            .start = {24, 3, 5, static_cast<std::uint8_t>(hour), 0, 0},
            .words = CountingWords(count, {base, 500})};
}

class ContinuousDumpTest : public ::testing::Test {
  protected:
    // Each test gets its own temporary directory, named after the test, with both memory folders,
    // and the workspace is rooted there.
    void SetUp() override {
        dir_ = test::UniqueTempDir(std::string("qv7-ring-") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "ContMemoryFiles");
        std::filesystem::create_directories(dir_ / "NormalMemoryFiles");
        app_.workspace = Workspace(dir_.string());
        forwarder_.dump = &dump_;
        // tm_year counts from 1900 and tm_mon from 0, so this is 2024-03-05 14:07:09; it yields
        // the dump file name 12345678_Cdump_20240305140709.txt and its header.
        dump_.localNow = [] {
            std::tm t{};
            t.tm_year = 124, t.tm_mon = 2, t.tm_mday = 5, t.tm_hour = 14, t.tm_min = 7,
            t.tm_sec = 9;
            return t;
        };
        // Records every choice view and answers with choice_; std::nullopt stands for cancelling
        // the window.
        dump_.onChoose = [this](const RingChoiceView& view) {
            views_.push_back(view);
            return choice_;
        };
        dump_.onStatusShow = [this] { events_.push_back("show"); };
        dump_.onStatusClose = [this] { events_.push_back("close"); };
        dump_.onRegisterInstrument = [this](const DumpFileIdentity& id) {
            events_.push_back("register " + id.serialNumber);
        };
        dump_.onFinished = [this](const RingDumpOutcome& o) { outcomes_.push_back(o); };
        // Clearing the queue after connecting leaves only the commands each test triggers, so
        // port_.written starts at the dump's first read.
        link_.connected(1, now_);
        link_.clearQueue();
        // The instrument's folder, named by its serial number, where the history, memo and dump
        // files are written.
        folder_ = dir_ / "ContMemoryFiles" / "12345678";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Creates the instrument's history file "12345678_HistoryFile.dlg" in folder_; the prompts
    // shown while registering are cleared so tests see only later ones.
    void registerInstrument() {
        ASSERT_TRUE(RegisterInstrument(
            app_.workspace, {"KX420-2", "12345678", "Cold room", "Store 4", "12345678_HistoryFile"},
            prompt_));
        prompt_.shown.clear();
    }
    // Advances the clock in 5 ms steps, letting the link act on each one; run(3000ms) is 600
    // steps, enough for an unanswered command to time out.
    void run(std::chrono::milliseconds by) {
        const auto end = now_ + by;
        while (now_ < end) {
            now_ += 5ms;
            link_.advance(now_);
        }
    }
    // Waits up to 100 steps (500 ms simulated) for a new command to be written, then replies to it
    // with CRLF appended; the assertion fails the test if nothing was sent.
    void answer(const std::string& reply) {
        const std::size_t before = port_.written.size();
        for (int i = 0; i < 100 && port_.written.size() == before; ++i)
            run(5ms);
        ASSERT_GT(port_.written.size(), before) << "nothing was sent to answer";
        link_.onReply(reply + "\r\n", now_);
    }
    // Queues the page bytes on the fake port, then acknowledges the command with "&".
    void answerPage(const std::string& page) {
        port_.pages.push_back(page);
        answer("&");
    }
    // Starts a dump and answers the clock, settings, pointers and status reads.
    void startAndReadPointers(int recovery, int read, int write, int status) {
        ASSERT_EQ(dump_.start(identity_), ContinuousDump::StartResult::Started);
        // Eight bytes hold the longest reply, "&" plus four hex digits and the terminator.
        char text[8];
        answer("&180305100000"); // FA
        answer("&05");           // RA: one minute
        answer("&06");           // RC: both channels stored
        // The three pointers answer RN, RR and RM in that order, as four upper-case hex digits,
        // e.g. 1990 becomes "&07C6".
        for (int pointer : {recovery, read, write}) {
            std::snprintf(text, sizeof text, "&%04X", pointer);
            answer(text);
        }
        // The status byte answers RQ as two hex digits, e.g. 0x02 becomes "&02".
        std::snprintf(text, sizeof text, "&%02X", status);
        answer(text);
    }
    // What was sent from the index from on.
    std::vector<std::string> sentSince(std::size_t from) const {
        return {port_.written.begin() + static_cast<std::ptrdiff_t>(from), port_.written.end()};
    }

    std::filesystem::path dir_;
    std::filesystem::path folder_;
    AppState app_;
    ScriptedPrompt prompt_;
    FakePort port_;
    Forwarder forwarder_;
    InstrumentLink link_{app_, prompt_, port_, forwarder_};
    ContinuousDump dump_{link_, app_.workspace, app_, prompt_};
    InstrumentLink::TimePoint now_{};
    DumpFileIdentity identity_{0, "KX420-2", "12345678", "Cold room", "Store 4"};
    std::optional<int> choice_ = 1;
    std::vector<RingChoiceView> views_;
    std::vector<std::string> events_;
    std::vector<RingDumpOutcome> outcomes_;
};

TEST_F(ContinuousDumpTest, AnUnregisteredInstrumentIsSentToTheInstrumentManager) {
    // Without a registered instrument the start is refused at once, the user is asked to register,
    // and no command is queued.
    EXPECT_EQ(dump_.start(identity_), ContinuousDump::StartResult::NotRegistered);
    EXPECT_EQ(prompt_.texts().back(),
              "ERROR: Instrument not registered.Please register your instrument and retry");
    EXPECT_EQ(events_, std::vector<std::string>{"register 12345678"});
    EXPECT_EQ(link_.queuedCount(), 0u);
}

TEST_F(ContinuousDumpTest, AHistoryOverTheSizeLimitMustBeArchivedFirst) {
    registerInstrument();
    const auto history = folder_ / "12345678_HistoryFile.dlg";
    // One byte over kHistoryFileSizeLimit is enough to refuse the dump before any command or memo
    // entry is written.
    std::filesystem::resize_file(history, kHistoryFileSizeLimit + 1);
    EXPECT_EQ(dump_.start(identity_), ContinuousDump::StartResult::Refused);
    EXPECT_EQ(prompt_.texts(),
              std::vector<std::string>{
                  "WARNING: History file too large.Now you must archive it  before dumping new "
                  "data"});
    EXPECT_EQ(link_.queuedCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "Memo_DumpFiles.txt"));

    std::filesystem::remove(history);
    EXPECT_EQ(dump_.start(identity_), ContinuousDump::StartResult::Refused);
    // rfind with position 0 checks only that the message starts with this text, since the error
    // code that follows may vary.
    EXPECT_EQ(prompt_.texts().back().rfind("ERROR: Unable to open History file. (Code ", 0), 0u);
}

TEST_F(ContinuousDumpTest, NewPagesGoToTheDumpFileAndThenToTheSealedHistory) {
    registerInstrument();
    // A read pointer of 1990 against a write pointer of 10 is offered as 20 pages.
    startAndReadPointers(0, 1990, 10, 0x00);
    // Seven reads come before the choice: clock, interval, configuration, the three pointers and
    // the status.
    EXPECT_EQ(port_.written, (std::vector<std::string>{"FA", "RA", "RC", "RN", "RR", "RM", "RQ"}));
    ASSERT_EQ(views_.size(), 1u);
    EXPECT_EQ(views_[0].pages, "Pages to dump: 20");
    EXPECT_TRUE(link_.isDumpRunning());
    EXPECT_TRUE(link_.isBusy());

    // KD is answered with no page; every page after it answers a KN.
    answer("&"); // KD: no page
    answerPage(FullPage(10, 200).bytes());
    // An empty page is reported as "Empty page" but is not counted, so pageCount is 2 after the
    // full and the last page.
    answerPage(MemoryPage{.type = pt::kRingEmpty}.bytes());
    EXPECT_EQ(dump_.recordsText(), "Empty page");
    answerPage(LastPage(11, 2, 300).bytes());
    EXPECT_EQ(dump_.pageCount(), 2);
    EXPECT_EQ(dump_.recordsText(), "2");
    // "#" answers the fourth KN and ends the dump.
    answer("#");

    // The last "KN" is answered by the end of the dump.
    EXPECT_EQ(sentSince(7), (std::vector<std::string>{"KD", "KN", "KN", "KN", "KN"}));
    ASSERT_EQ(outcomes_.size(), 1u);
    const RingDumpOutcome& outcome = outcomes_[0];
    EXPECT_EQ(outcome.end, RingDumpOutcome::End::Finished);
    EXPECT_EQ(events_, (std::vector<std::string>{"show", "close"}));
    EXPECT_FALSE(link_.isDumpRunning());
    EXPECT_FALSE(link_.isBusy());

    const auto dumpFile = folder_ / "12345678_Cdump_20240305140709.txt";
    EXPECT_EQ(std::filesystem::path(outcome.dumpFilePath), dumpFile);
    const auto dumpLines = Lines(dumpFile);
    ASSERT_FALSE(dumpLines.empty());
    EXPECT_EQ(dumpLines[0], "#12345678 - 2024/03/05 14:07:09");
    const auto samples = SampleLines(dumpFile);
    // 60 samples from the full page plus 2 from the last page.
    ASSERT_EQ(samples.size(), 62u);
    EXPECT_EQ(samples[0].substr(0, 19), "2024/03/05 10:00:00");
    EXPECT_EQ(samples[59].substr(0, 19), "2024/03/05 10:59:00");
    EXPECT_EQ(samples[60].substr(0, 19), "2024/03/05 11:00:00"); // its own page's start
    EXPECT_EQ(Lines(folder_ / "Memo_DumpFiles.txt"),
              std::vector<std::string>{"12345678_Cdump_20240305140709.txt"});

    EXPECT_EQ(outcome.append.status, AppendResult::Status::Appended);
    EXPECT_EQ(outcome.append.appendedSamples, 62);
    EXPECT_TRUE(outcome.compliance.sealing);
    EXPECT_TRUE(VerifySeal(outcome.historyPath).valid());
    const auto history = Lines(outcome.historyPath);
    EXPECT_NE(std::find(history.begin(), history.end(), "#### 12345678 - 2024/03/05 14:07:09 ####"),
              history.end());
    // The history was empty before, so its samples are exactly the dump file's.
    EXPECT_EQ(SampleLines(outcome.historyPath), samples);
    // "Dump finished" tells how many came and where; a history is not saved under a name
    // of the user's, so nothing more is offered.
    const auto finished =
        std::find_if(prompt_.shown.begin(), prompt_.shown.end(),
                     [](const ScriptedPrompt::Shown& s) { return s.text == "Dump finished"; });
    ASSERT_NE(finished, prompt_.shown.end());
    EXPECT_EQ(finished->details, "Samples downloaded: 62\nDump file: " + dumpFile.string() +
                                     "\nAdded to the history file: " + outcome.historyPath);
    EXPECT_EQ(finished->action, "");

    COverrunSummary events;
    // Completing the dump opens the sealed history as the current file, compliant, with no archive
    // needed.
    const CompletedRingDump done = CompleteRingDump(app_, outcome, events, prompt_);
    EXPECT_TRUE(done.loaded);
    EXPECT_EQ(app_.openFilePath, outcome.historyPath);
    EXPECT_TRUE(app_.compliant);
    EXPECT_FALSE(done.archiveNeeded);
}

TEST_F(ContinuousDumpTest, CancelOrAChoiceTheWindowRefusesSendsNothing) {
    registerInstrument();
    // Each case is one full start: cancel, the emergency choice while it is disabled, and a "None"
    // choice the window does not accept.
    for (auto [choice, write] : {std::pair<std::optional<int>, int>{std::nullopt, 20},
                                 {2, 20},    // "Dump all memory" while the emergency is off
                                 {1, 10}}) { // "None" to dump and not recording: OK is off
        choice_ = choice;
        const std::size_t sent = port_.written.size();
        startAndReadPointers(0, 10, write, 0x00);
        run(500ms);
        // Only the seven reads are written, and no dump command follows within 500 ms.
        EXPECT_EQ(port_.written.size(), sent + 7);
        EXPECT_FALSE(link_.isDumpRunning());
        EXPECT_EQ(dump_.state(), ContinuousDump::State::Idle);
    }
}

TEST_F(ContinuousDumpTest, DumpAllMemoryIsAskedAndNeverStaysEnabled) {
    registerInstrument();
    choice_ = 2;
    // The first answer enables the emergency dump; the second declines the warning shown after
    // choice 2.
    prompt_.answers = {true, false}; // enable it; then No to the dump itself
    EXPECT_TRUE(dump_.toggleEmergencyDump());
    startAndReadPointers(0, 10, 20, 0x00);
    EXPECT_TRUE(views_.back().choice2Enabled);
    EXPECT_EQ(prompt_.shown.back().text,
              "WARNING: Dump all instrument memory is an emergency operation.\nYou can loose all "
              "data already stored on History File.\nDo you want to continue?");
    run(500ms);
    // Declining leaves only the seven reads of this start, and the emergency option is disabled
    // again.
    EXPECT_EQ(port_.written.size(), 7u);
    EXPECT_FALSE(link_.isDumpRunning());
    EXPECT_FALSE(dump_.emergencyEnabled());

    // This time both are confirmed, so the dump goes ahead.
    prompt_.answers = {true, true};
    dump_.toggleEmergencyDump();
    startAndReadPointers(0, 10, 20, 0x00);
    answer("&"); // KG
    answer("&"); // KD
    // After two starts of seven reads each, KG is sent before KD; the emergency option is off
    // again once used.
    EXPECT_EQ(sentSince(14), (std::vector<std::string>{"KG", "KD"}));
    EXPECT_FALSE(dump_.emergencyEnabled());
    EXPECT_TRUE(dump_.isDumping());

    // Enabled, the menu turns it off without asking.
    prompt_.answers = {true};
    dump_.toggleEmergencyDump();
    const std::size_t asked = prompt_.shown.size();
    // Toggling while enabled returns false and shows no prompt.
    EXPECT_FALSE(dump_.toggleEmergencyDump());
    EXPECT_EQ(prompt_.shown.size(), asked);
}

TEST_F(ContinuousDumpTest, AnImminentOverrunCanStopTheRecordingFirst) {
    registerInstrument();
    link_.setRecording(true);
    // With recording on, a read pointer one page past the write pointer is an imminent overrun;
    // the recording is stopped with K8 before KD.
    startAndReadPointers(0, 11, 10, 0x00);
    EXPECT_EQ(views_.back().situation, RingSituation::ImminentOverrun);
    EXPECT_FALSE(link_.isRecording());
    answer("&"); // K8
    answer("&"); // KD
    EXPECT_EQ(sentSince(7), (std::vector<std::string>{"K8", "KD"}));
}

TEST_F(ContinuousDumpTest, StopDownloadAndATimeOutStoreThePagesThatCame) {
    registerInstrument();
    startAndReadPointers(0, 0, 5, 0x00);
    answer("&");
    answerPage(FullPage(10, 200).bytes());
    prompt_.answers = {true};
    // Stopping, confirmed by the prompt, stores the one page that came (60 samples) and leaves
    // nothing queued or running.
    EXPECT_TRUE(dump_.stop());
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].end, RingDumpOutcome::End::Stopped);
    EXPECT_EQ(outcomes_[0].append.appendedSamples, 60);
    EXPECT_TRUE(outcomes_[0].shouldLoad());
    EXPECT_EQ(link_.queuedCount(), 0u);
    EXPECT_EQ(link_.currentCommand(), nullptr);

    startAndReadPointers(0, 0, 5, 0x00);
    answer("&");
    answerPage(FullPage(11, 300).bytes());
    // The unanswered KN times out within 3 s simulated; the page already received is stored and
    // the dump ends as Interrupted.
    run(3000ms); // the next "KN" is never answered
    ASSERT_EQ(outcomes_.size(), 2u);
    EXPECT_EQ(outcomes_[1].end, RingDumpOutcome::End::Interrupted);
    EXPECT_EQ(outcomes_[1].append.appendedSamples, 60);
    // The history holds the 60 samples of each run.
    EXPECT_EQ(SampleLines(outcomes_[1].historyPath).size(), 120u);
    EXPECT_FALSE(link_.isDumpRunning());
}

TEST_F(ContinuousDumpTest, RecoveringAnInterruptedDumpStoresNoSampleTwice) {
    registerInstrument();
    startAndReadPointers(0, 0, 5, 0x00);
    answer("&");
    answerPage(FullPage(10, 200).bytes());
    run(3000ms); // interrupted after one page
    ASSERT_EQ(outcomes_.size(), 1u);

    // The logger offers the whole interrupted dump again.
    startAndReadPointers(0, 1, 2, 0x02);
    const std::size_t sent = port_.written.size();
    EXPECT_EQ(views_.back().choice1, "Recover prev dump (2 pages)");
    answer("&"); // KF
    EXPECT_TRUE(dump_.recovering());
    // The first page repeats the one already stored, so only the last page's 3 samples are
    // appended: 60 + 3 = 63 in the history.
    answerPage(FullPage(10, 200).bytes());
    answerPage(LastPage(11, 3, 300).bytes());
    answer("#");
    EXPECT_EQ(sentSince(sent), (std::vector<std::string>{"KF", "KN", "KN", "KN"}));
    ASSERT_EQ(outcomes_.size(), 2u);
    EXPECT_EQ(outcomes_[1].append.appendedSamples, 3);
    EXPECT_EQ(SampleLines(outcomes_[1].historyPath).size(), 63u);
    EXPECT_FALSE(dump_.recovering());
}

TEST_F(ContinuousDumpTest, OverrunEventsAreFoundInTheLoadedHistory) {
    registerInstrument();
    startAndReadPointers(0, 0, 5, 0x00);
    answer("&");
    answerPage(FullPage(10, 200).bytes());
    // The full page ends at 10:59 and the last page starts at 13:00, so one overrun event is
    // found, at 10:59.
    answerPage(LastPage(13, 3, 300).bytes()); // two hours lost between the pages
    answer("#");
    ASSERT_EQ(outcomes_.size(), 1u);
    COverrunSummary events;
    const CompletedRingDump done = CompleteRingDump(app_, outcomes_[0], events, prompt_);
    EXPECT_TRUE(done.overrunEvents);
    EXPECT_EQ(prompt_.texts().back(), "WARNING: Detected Overrun events");
    ASSERT_EQ(events.count, 1);
    EXPECT_EQ(events.lines[0].substr(0, 19), "2024/03/05 10:59:00");
}

// The logger sends the settings reads something else than their values: the dump is not
// offered, so nothing can be compared with a value the logger never gave.
TEST_F(ContinuousDumpTest, SettingsThatWereNotReadStartNoDump) {
    registerInstrument();
    struct Case {
        const char* name;
        const char* ra; // nullptr: no reply, the read times out
        const char* rc;
    };
    const Case cases[] = {
        {"interval read timed out", nullptr, "&06"},
        {"interval read refused", "?", "&06"},
        {"configuration read with bad digits", "&05", "&ZZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Values seeded beforehand, to see which ones a failed read overwrites.
        app_.currentBlock.sampleTime = 7;
        app_.currentBlock.config = 0x06;
        prompt_.shown.clear();
        const std::size_t sent = port_.written.size();
        ASSERT_EQ(dump_.start(identity_), ContinuousDump::StartResult::Started);
        answer("&180305100000"); // FA
        // Replies for RA and then RC; a nullptr reply makes the read wait for its timeout, and the
        // "&06" then goes to the next read.
        for (const char* reply : {c.ra, c.rc}) {
            if (reply) {
                answer(reply);
                continue;
            }
            // Sent, never answered, and given up for the next read.
            const std::size_t until = port_.written.size() + 2;
            // Up to 2000 steps (10 s simulated) for the link to give up the read and send the next
            // one.
            for (int i = 0; i < 2000 && port_.written.size() < until; ++i)
                run(5ms);
            ASSERT_EQ(port_.written.size(), until) << "the read was not given up";
            link_.onReply("&06\r\n", now_);
            break;
        }
        // The pointers and status still get replies, so the refusal comes from the settings alone.
        for (const char* reply : {"&0000", "&0000", "&0005", "&00"})
            answer(reply);
        run(500ms);
        EXPECT_TRUE(views_.empty()) << "the choice was offered";
        // All seven reads went out and no dump command followed.
        EXPECT_EQ(port_.written.size(), sent + 7);
        EXPECT_FALSE(link_.isDumpRunning());
        EXPECT_EQ(prompt_.texts().back(),
                  "ERROR: The instrument settings could not all be read: nothing was dumped and "
                  "the History file is unchanged. Check the connection and retry");
        // What was read before stays for whoever shows it.
        EXPECT_EQ(app_.currentBlock.sampleTime, c.ra && c.ra[0] == '&' ? 5 : 7);
        EXPECT_EQ(app_.currentBlock.config, 0x06);
    }
}

// A dump the logger sent but the history never took (the program was killed, or the disk
// full, before the history was replaced) is stored before the next dump, whole or as the
// part it is.
TEST_F(ContinuousDumpTest, ADumpThatNeverReachedTheHistoryIsStoredBeforeTheNextOne) {
    for (bool lastPageCame : {true, false}) {
        SCOPED_TRACE(lastPageCame ? "whole dump" : "dump cut off");
        // Each pass starts with no instrument folder and no instrument list, so registration makes
        // a new empty history.
        std::filesystem::remove_all(dir_ / "ContMemoryFiles");
        std::filesystem::remove_all(dir_ / "Instr_ContMem.txt");
        std::filesystem::create_directories(dir_ / "ContMemoryFiles");
        registerInstrument();
        startAndReadPointers(0, 0, 5, 0x00);
        answer("&");
        answerPage(FullPage(10, 200).bytes());
        answer("#");
        ASSERT_EQ(outcomes_.size(), 1u);
        const std::string history = outcomes_[0].historyPath;

        // What a killed program leaves: the dump file listed in the memo, not in the history.
        const std::string lost = "12345678_Cdump_20240305150000.txt";
        {
            TextFileWriter file;
            ASSERT_TRUE(file.open((folder_ / lost).string()));
            file.write("#12345678 - 2024/03/05 15:00:00\r\n");
            for (int m = 0; m < 60; ++m) {
                char line[64];
                std::snprintf(line, sizeof line, "2024/03/05 11:%02d:00;%d.0 C;50.0 C\r\n", m, m);
                file.write(line);
            }
            // Only the whole dump gets the trailing blank lines, which mark a dump ending with the
            // instrument's last page.
            if (lastPageCame)
                file.write("\r\n\r\n");
            ASSERT_TRUE(file.close());
            TextFileWriter memo;
            ASSERT_TRUE(
                memo.open((folder_ / "Memo_DumpFiles.txt").string(), TextFileWriter::Mode::Append));
            memo.write(lost + "\r\n");
            ASSERT_TRUE(memo.close());
        }
        prompt_.shown.clear();
        startAndReadPointers(0, 0, 5, 0x00);
        const std::string told =
            lastPageCame
                ? "The dump " + lost +
                      " had not been stored in the History file: its 60 new samples, up to "
                      "2024/03/05 11:59:00, are stored now."
                : "WARNING: The dump " + lost +
                      " had not been stored in the History file and does not end with the "
                      "instrument's last page, so it may have been cut off: the 60 new samples it "
                      "holds, up to 2024/03/05 11:59:00, are stored now; samples recorded after "
                      "them are missing unless a later dump holds them.";
        ASSERT_FALSE(prompt_.shown.empty());
        EXPECT_EQ(prompt_.shown[0].text, told);
        EXPECT_EQ(prompt_.shown[0].icon,
                  lastPageCame ? PromptIcon::Information : PromptIcon::Exclamation);
        // The lost dump is stored and reported first, and then the new dump's choice is still
        // offered.
        EXPECT_EQ(views_.size(), 2u) << "the new dump is offered after it";
        // The first dump's 60 samples plus the lost dump's 60.
        EXPECT_EQ(SampleLines(history).size(), 120u);
        EXPECT_TRUE(VerifySeal(history).valid());

        // The new dump follows it; nothing is stored twice, and nothing asked again.
        answer("&");
        // The new dump's 2 samples from 12:00 follow the recovered 11:00 to 11:59 ones.
        answerPage(LastPage(12, 2, 400).bytes());
        answer("#");
        ASSERT_EQ(outcomes_.size(), 2u);
        const auto samples = SampleLines(history);
        ASSERT_EQ(samples.size(), 122u);
        EXPECT_EQ(samples[60].substr(0, 19), "2024/03/05 11:00:00");
        EXPECT_EQ(samples[120].substr(0, 19), "2024/03/05 12:00:00");
        prompt_.shown.clear();
        // A cancelled start must show nothing, because the lost dump is now in the history.
        choice_ = std::nullopt;
        startAndReadPointers(0, 0, 5, 0x00);
        choice_ = 1;
        EXPECT_TRUE(prompt_.shown.empty()) << prompt_.shown[0].text;
        EXPECT_EQ(SampleLines(history).size(), 122u);
        // Moves the fixed clock forward by one minute for the next pass.
        dump_.localNow = [t = dump_.localNow()]() mutable {
            ++t.tm_min; // the next case's dumps are later ones
            return t;
        };
        // Cleared so the next pass's index checks start at 0 again.
        outcomes_.clear();
        views_.clear();
    }
}

// Which dump files of the memo are missing from the history.
// The logger may end a dump on a full page; its dump file is closed all the same, so that
// only a dump file that was cut off is ever taken for one.
TEST_F(ContinuousDumpTest, AFinishedDumpFileEndsAsAWholeDumpWhateverItsLastPage) {
    registerInstrument();
    startAndReadPointers(0, 0, 5, 0x00);
    answer("&");
    answerPage(FullPage(10, 200).bytes());
    answer("#");
    ASSERT_EQ(outcomes_.size(), 1u);
    const std::string dumpFile = outcomes_[0].dumpFilePath;
    // The dump ended with "#" after a full page, yet the file still ends with the closing sequence
    // of a whole dump.
    std::ifstream in(dumpFile, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(bytes.substr(bytes.size() - 6), "\r\r\n\r\r\n");

    // Taken out of the history again, it is found as a whole dump.
    const std::string history = outcomes_[0].historyPath;
    // An empty history, with the dump file dated one second after it, makes the dump count as
    // written after the history and not stored in it.
    std::filesystem::remove(history);
    ASSERT_TRUE(WriteTextFileAtomically(history, ""));
    std::filesystem::last_write_time(dumpFile, std::filesystem::last_write_time(history) +
                                                   std::chrono::seconds(1));
    // The folder is passed with a trailing slash, and an empty current name means no dump is in
    // progress.
    const auto unstored = FindUnstoredDumps(folder_.string() + "/", history, "");
    ASSERT_EQ(unstored.size(), 1u);
    EXPECT_TRUE(unstored[0].endsWithLastPage);
}

TEST_F(ContinuousDumpTest, UnstoredDumpsAreThoseAfterTheLastStoredOne) {
    registerInstrument();
    const auto history = folder_ / "12345678_HistoryFile.dlg";
    // Writes a dump file with the given header id and up to ten samples from 10:00, one a minute.
    const auto write = [&](const std::string& name, const std::string& id, int samples) {
        TextFileWriter file;
        ASSERT_TRUE(file.open((folder_ / name).string()));
        file.write("#12345678 - " + id + "\r\n");
        for (int m = 0; m < samples; ++m)
            file.write("2024/03/05 10:0" + std::to_string(m) + ":00;1.0 C;2.0 C\r\n");
        ASSERT_TRUE(file.close());
    };
    const auto memo = [&](std::initializer_list<std::string> names) {
        TextFileWriter file;
        ASSERT_TRUE(file.open((folder_ / "Memo_DumpFiles.txt").string()));
        for (const auto& name : names)
            file.write(name + "\r\n");
        ASSERT_TRUE(file.close());
    };
    const auto found = [&](const std::string& current) {
        std::vector<std::string> names;
        for (const auto& dump :
             FindUnstoredDumps(folder_.string() + "/", history.string(), current))
            names.push_back(dump.fileName);
        return names;
    };
    write("a.txt", "A", 3); // nothing new when it came: never stored, and older
    write("b.txt", "B", 3); // stored
    write("c.txt", "C", 0); // no samples: nothing to store
    write("d.txt", "D", 3); // lost
    write("e.txt", "E", 2); // the dump being made
    std::filesystem::create_directories(dir_ / "outside");
    // A memo entry that climbs out of the folder and one for a file that does not exist are never
    // reported.
    write("../../outside/x.txt", "X", 3);
    { std::ofstream(history, std::ios::app | std::ios::binary) << "#### 12345678 - B ####\r\n"; }
    memo({"a.txt", "b.txt", "c.txt", "../../outside/x.txt", "missing.txt", "d.txt", "e.txt"});
    // a comes before the stored b, c has no samples, and e is the dump being made, which leaves d.
    EXPECT_EQ(found("e.txt"), std::vector<std::string>{"d.txt"});
    // With no matching current dump, e is reported as well.
    EXPECT_EQ(found("none"), (std::vector<std::string>{"d.txt", "e.txt"}));

    // A history that holds none of them was made after them (registered again, emptied):
    // they are not its dumps; a dump written after it is.
    ASSERT_TRUE(
        CreateHistoryFile(history.string(), {"KX420-2", "12345678", "Cold room", "Store 4"}, true));
    std::filesystem::last_write_time(history, std::filesystem::last_write_time(folder_ / "e.txt") +
                                                  std::chrono::seconds(1));
    EXPECT_TRUE(found("none").empty());
    // Once d is dated after the history, it counts as a dump written for it.
    std::filesystem::last_write_time(folder_ / "d.txt", std::filesystem::last_write_time(history) +
                                                            std::chrono::seconds(1));
    EXPECT_EQ(found("none"), std::vector<std::string>{"d.txt"});
}

} // namespace
} // namespace qv7
