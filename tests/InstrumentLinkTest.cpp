/*
 * Drives InstrumentLink with a fake port, a recording listener, a scripted prompt and a clock that
 * exists only in the test. The fixture advances time in 5 ms steps through advance() and delivers
 * replies through onReply. The tests check that commands go one at a time with a spacing between
 * them. They also cover timeouts, retries and warnings, how a status reply decides the next steps
 * of a pending operation, how page commands read from the port, what subscribers receive, and what
 * disconnect clears.
 */
#include "comm/InstrumentLink.h"
#include "TempDir.h"
#include "analysis/AppState.h"
#include "common/ScriptedPrompt.h"
#include "config/LinkControllers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace qv7 {
namespace {

using namespace std::chrono_literals;
using TimePoint = InstrumentLink::TimePoint;

// Keeps each written text, counts purges and holds the receive flag. readPage hands out up to size
// bytes of pendingPage once, returns empty after that, and records whether reception was on at the
// moment of the read.
struct FakePort : LinkPort {
    std::vector<std::string> written;
    int purges = 0;
    bool receiveEnabled = false;
    void purge() override { ++purges; }
    void clearLineBuffer() override {}
    bool write(const std::string& text) override {
        written.push_back(text);
        return true;
    }
    void setReceiveEnabled(bool enabled) override { receiveEnabled = enabled; }
    std::string pendingPage;
    bool receiveEnabledAtPageRead = true;
    std::string readPage(std::size_t size, std::chrono::milliseconds) override {
        receiveEnabledAtPageRead = receiveEnabled;
        std::string page = pendingPage.substr(0, size);
        pendingPage.clear();
        return page;
    }
};

// Each callback appends a short name. A page is recorded as "page <number> <size>" so that tests
// can compare plain strings.
struct RecordingListener : LinkListener {
    std::vector<std::string> events;
    void linkIdentified() override { events.push_back("identified"); }
    void linkShowInstrumentInfo() override { events.push_back("info"); }
    void linkProgressShow(const std::string&) override { events.push_back("progress"); }
    void linkProgressFinish() override { events.push_back("progress finish"); }
    void linkProgressClose() override { events.push_back("progress close"); }
    void linkSetupReadComplete() override { events.push_back("setup read"); }
    void linkMemoryPage(int number, const std::string& page) override {
        events.push_back("page " + std::to_string(number) + " " + std::to_string(page.size()));
    }
    void linkDumpEnded() override { events.push_back("dump end"); }
    void linkDumpInterrupted() override { events.push_back("dump interrupted"); }
    void linkRingStatusRead() override { events.push_back("ring status"); }
    void linkDownloadRequested(bool continuous) override {
        events.push_back(continuous ? "download ring" : "download normal");
    }
};

// Takes itself and others off the link at its first page, as a download that ends does.
struct LeavingListener : RecordingListener {
    // Must be set before the first page arrives.
    InstrumentLink* link = nullptr;
    std::vector<LinkListener*> alsoOff;
    // Takes listeners off while the link is still delivering this very event, which the link must
    // survive.
    void linkMemoryPage(int number, const std::string& page) override {
        RecordingListener::linkMemoryPage(number, page);
        link->unsubscribe(*this);
        for (LinkListener* other : alsoOff)
            link->unsubscribe(*other);
    }
};

// Texts as they go on the wire, without the CR LF.
std::vector<std::string> Sent(const FakePort& port) {
    std::vector<std::string> texts;
    for (const auto& t : port.written)
        texts.push_back(t.substr(0, t.size() - 2));
    return texts;
}

class InstrumentLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test gets a workspace in a temp folder named after it.
        dir_ = test::UniqueTempDir(std::string("qv7-link-") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        app_.workspace = Workspace(dir_.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the link's timers up to now + by, in small steps.
    void run(std::chrono::milliseconds by) {
        // Steps of 5 ms make the link see every 125 ms tick within 5 ms of its edge.
        const TimePoint end = now_ + by;
        while (now_ < end) {
            now_ += 5ms;
            link_.advance(now_);
        }
    }
    // Lets the next command go out and answers it.
    void answer(const std::string& reply) {
        // Runs the clock for at most 100 × 5 ms = 500 ms until something new is written. It then
        // delivers the reply with CR LF at that moment, or fails when nothing went out.
        const std::size_t before = port_.written.size();
        for (int i = 0; i < 100 && port_.written.size() == before; ++i)
            run(5ms);
        ASSERT_GT(port_.written.size(), before) << "nothing was sent to answer";
        link_.onReply(reply + "\r\n", now_);
    }
    // Connects and answers the identification of a logger.
    void identify(const std::string& model, const std::string& status) {
        // The eight replies answer, in order, G2, G0, G3, G4, RP, RC, G1 and RH, the commands the
        // connection test shows going out. The model is padded to ten characters, as the logger
        // sends it.
        link_.connected(1, now_);
        answer("&      Cold room");
        answer("&" + model);
        answer("&V1.20   ");
        answer("&2016/02/01");
        answer("&00");
        answer("&06");
        answer("&12345678");
        answer("&" + status);
    }

    std::filesystem::path dir_;
    AppState app_;
    ScriptedPrompt prompt_;
    FakePort port_;
    RecordingListener listener_;
    // Members are built in declaration order, so the link is made from the state, prompt, port and
    // listener above it. The controllers are built from the link.
    InstrumentLink link_{app_, prompt_, port_, listener_};
    LinkControllers controllers_{link_, app_.workspace, app_, prompt_};
    TimePoint now_{};
};

// Queue numbers 16, 17 and 18 go out as G0, G1 and G3. Only one command is ever outstanding. G1
// gets no reply, so after its timeout one warning names command 17 and G3 follows.
TEST_F(InstrumentLinkTest, SendsInOrderOneAtATimeAfterEachReplyOrTimeout) {
    link_.connected(1, now_);
    link_.clearQueue();
    link_.queue(16); // G0
    link_.queue(17); // G1
    link_.queue(18); // G3
    run(400ms);
    EXPECT_EQ(Sent(port_), std::vector<std::string>{"G0"}) << "waits for the reply";
    link_.onReply("&KX420-2   \r\n", now_);
    run(130ms);
    EXPECT_EQ(Sent(port_), (std::vector<std::string>{"G0", "G1"}));
    run(500ms); // G1 times out
    run(130ms);
    EXPECT_EQ(Sent(port_), (std::vector<std::string>{"G0", "G1", "G3"}));
    EXPECT_EQ(prompt_.texts(), std::vector<std::string>{"Command 17 : Timeout Expired"});
    EXPECT_GT(port_.purges, 3) << "the port is purged before every command";
}

// The first command goes at the 125 ms tick, and nothing more goes while it waits. A reply
// arriving at 425 ms makes that moment the next wake-up. A reply 10 ms after that waits until 125
// ms after the last send: at lateReply + 124 nothing goes, and at + 125 the third command does.
TEST_F(InstrumentLinkTest, TheNextCommandGoesOnceTheExchangeEndsAndTheSpacingHasPassed) {
    const TimePoint start = now_;
    link_.connected(1, start);
    link_.clearQueue();
    for (int number : {16, 17, 18})
        link_.queue(number);
    const auto sentAt = [&](TimePoint t) {
        link_.advance(t);
        return Sent(port_).size();
    };
    ASSERT_EQ(sentAt(start + 125ms), 1u);
    EXPECT_EQ(sentAt(start + 250ms), 1u);
    EXPECT_EQ(sentAt(start + 375ms), 1u);

    // A reply long after the tick edge: the next command goes with it, not a tick later.
    const TimePoint lateReply = start + 125ms + 300ms;
    link_.onReply("&KX420-2   \r\n", lateReply);
    ASSERT_EQ(link_.nextWakeUp(), lateReply);
    EXPECT_EQ(sentAt(lateReply), 2u);

    // A quick reply: still no more than one command per spacing.
    link_.onReply("&V1.20   \r\n", lateReply + 10ms);
    EXPECT_EQ(link_.nextWakeUp(), lateReply + 125ms);
    EXPECT_EQ(sentAt(lateReply + 124ms), 2u);
    EXPECT_EQ(sentAt(lateReply + 125ms), 3u);
    EXPECT_EQ(Sent(port_), (std::vector<std::string>{"G0", "G1", "G3"}));
}

// Each rejected or unknown reply shows exactly one message, and the queued command 27, sent as G2,
// goes at the next tick. The "&" then answers G2, so each case starts with nothing outstanding.
TEST_F(InstrumentLinkTest, RejectedRepliesWarnAndTheNextCommandGoes) {
    struct Case {
        const char* reply;
        const char* message;
    };
    const Case cases[] = {
        {"?", "WARNING : Command not recognized"},
        {"!", "WARNING: Lost syncronysm"},
        {"xyz", "Curr command 16.Unknow message received xyz."},
    };
    link_.connected(1, now_);
    link_.clearQueue();
    for (const auto& c : cases) {
        prompt_.shown.clear();
        link_.queue(16);
        link_.queue(27);
        answer(c.reply);
        EXPECT_EQ(prompt_.texts(), std::vector<std::string>{c.message});
        run(130ms);
        EXPECT_EQ(Sent(port_).back(), "G2") << "the next command goes at the next tick";
        link_.onReply("&\r\n", now_);
    }
}

// Command 3 goes out as S0. Each "!" makes the link resend it: four sends in all, followed by one
// error message and no further send.
TEST_F(InstrumentLinkTest, MeasurementIsRetriedThreeTimesThenReported) {
    link_.connected(1, now_);
    link_.clearQueue();
    link_.queue(3);
    for (int i = 0; i < 4; ++i)
        answer("!");
    run(500ms);
    EXPECT_EQ(Sent(port_), (std::vector<std::string>{"S0", "S0", "S0", "S0"}));
    EXPECT_EQ(prompt_.texts(), std::vector<std::string>{"ERROR in comuncation"});
}

// With status 00 the logger is idle, so the configuration write WC26 follows RH. The serial number
// is kept in both the block and the link. With an empty workspace the location is "-1" and the
// data are not compliant.
TEST_F(InstrumentLinkTest, ConnectionIdentifiesAndWritesVariantBitsOnlyWhenIdle) {
    identify("KX410-2   ", "00");
    run(130ms);
    EXPECT_EQ(Sent(port_),
              (std::vector<std::string>{"G2", "G0", "G3", "G4", "RP", "RC", "G1", "RH", "WC26"}));
    ASSERT_TRUE(app_.instrument);
    EXPECT_EQ(app_.instrument->GetKind(), kKindKX410);
    EXPECT_EQ(app_.currentBlock.serialNumber, "12345678");
    EXPECT_EQ(app_.currentBlock.model, "KX410-2");
    EXPECT_EQ(link_.serialNumberText(), "12345678");
    EXPECT_EQ(link_.pendingOperation(), kPendingNone);
    EXPECT_FALSE(link_.isRecording());
    EXPECT_EQ(listener_.events, (std::vector<std::string>{"identified", "info"}));
    // No registry yet: the location is unknown and the data not compliant.
    EXPECT_EQ(app_.location, "-1");
    EXPECT_FALSE(app_.compliant);
}

// Status 02 means recording: RH stays the last command and no WC goes.
TEST_F(InstrumentLinkTest, RecordingLoggerGetsNoConfigurationByte) {
    identify("KX420-2   ", "02");
    run(1000ms);
    EXPECT_EQ(Sent(port_).back(), "RH");
    EXPECT_TRUE(link_.isRecording());
}

// An unknown model falls back to the KX420 kind with channels T and RH, and one of the prompts
// says so.
TEST_F(InstrumentLinkTest, UnknownModelBecomesTheTwoChannelLogger) {
    identify("ZZ999     ", "00");
    ASSERT_TRUE(app_.instrument);
    EXPECT_EQ(app_.instrument->GetKind(), kKindKX420);
    EXPECT_EQ(app_.instrument->GetChannelNames(), (std::vector<std::string>{"T", "RH"}));
    EXPECT_NE(std::find(prompt_.texts().begin(), prompt_.texts().end(),
                        "ERROR: Instrument not recognized.\nSet Default Instrument (T and RH "
                        "with display)"),
              prompt_.texts().end());
}

// One case: the pending operation, the RH status answered, what must go after RH, whether the
// recording warning shows, and the recording state at the end.
struct StatusCase {
    const char* what;
    int pending;
    const char* status;
    std::vector<std::string> sentAfter;
    bool warned;
    bool recordingAfter;
};

// Start, stop and clear each send RH first, and its status decides the rest. Start on an idle
// logger sends K7, stop on a recording one sends K8, and clear on an idle one sends K5 then K6.
// The opposite state gives either the recording warning or nothing. A one-character status does
// nothing and shows nothing.
TEST_F(InstrumentLinkTest, StatusReplyDrivesThePendingOperation) {
    const StatusCase cases[] = {
        {"start, idle", kPendingStartRecording, "00", {"K7"}, false, true},
        {"start, recording", kPendingStartRecording, "02", {}, true, true},
        {"stop, recording", kPendingStopRecording, "02", {"K8"}, false, false},
        {"stop, idle", kPendingStopRecording, "00", {}, false, false},
        {"clear, idle", kPendingClearMemory, "00", {"K5", "K6"}, false, false},
        {"clear, recording", kPendingClearMemory, "02", {}, true, true},
        {"short status", kPendingStartRecording, "0", {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh connection with an empty port record and no messages.
        link_.disconnect();
        port_.written.clear();
        prompt_.shown.clear();
        link_.connected(1, now_);
        link_.clearQueue();
        if (c.pending == kPendingStartRecording)
            link_.startRecording();
        else if (c.pending == kPendingStopRecording)
            link_.stopRecording();
        else
            link_.clearMemory();
        answer(std::string("&") + c.status);
        // Answers up to three follow-up commands with "&". The 4 s run then passes the pause after
        // K7, so any command that would follow has had its chance to go.
        for (int i = 0; i < 3; ++i) {
            run(130ms);
            if (link_.currentCommand())
                link_.onReply("&\r\n", now_);
        }
        run(4000ms); // past the pause after K7
        std::vector<std::string> after = Sent(port_);
        // Drops RH, the first command sent, so that only what the status reply caused is compared.
        after.erase(after.begin());
        EXPECT_EQ(after, c.sentAfter);
        EXPECT_EQ(!prompt_.shown.empty(), c.warned);
        if (c.warned) {
            EXPECT_EQ(prompt_.texts()[0],
                      "WARNING: Instrument is recording.Stop current operation and retry");
        }
        EXPECT_EQ(link_.isRecording(), c.recordingAfter);
        // Answered or not, the chain is over: a later status poll does not take its step.
        EXPECT_EQ(link_.pendingOperation(), kPendingNone);
    }
}

// A status digit that is not hexadecimal is reported as an unknown message for command 32, which
// is RH, and nothing follows it.
TEST_F(InstrumentLinkTest, StatusWithDigitsThatAreNotHexadecimalIsReported) {
    link_.connected(1, now_);
    link_.clearQueue();
    link_.startRecording();
    answer("&Z0");
    run(500ms);
    EXPECT_EQ(Sent(port_), std::vector<std::string>{"RH"}) << "no K7 on a garbled status";
    EXPECT_EQ(prompt_.texts(), std::vector<std::string>{"Curr command 32.Unknow message "
                                                        "received &Z0."});
}

// Command 20 is K7. After its reply, RH is held back: it has not gone 2.9 s later and has gone
// within the next 0.3 s.
TEST_F(InstrumentLinkTest, StartRecordingPausesTheQueueWhileTheLoggerStarts) {
    link_.connected(1, now_);
    link_.clearQueue();
    link_.queue(20);
    link_.queue(32);
    answer("&");
    run(2900ms);
    EXPECT_EQ(Sent(port_), std::vector<std::string>{"K7"});
    run(300ms);
    EXPECT_EQ(Sent(port_), (std::vector<std::string>{"K7", "RH"}));
}

// G0 getting no reply during a setup read aborts the whole chain. Two messages show, the queue is
// emptied, nothing stays pending, and the progress window is finished.
TEST_F(InstrumentLinkTest, TimeoutDuringSetupAbortsAndEmptiesTheQueue) {
    link_.connected(1, now_);
    link_.clearQueue();
    link_.readSetup();
    answer("&      Cold room");
    run(1000ms); // G0 gets no answer
    EXPECT_EQ(prompt_.texts(), (std::vector<std::string>{"Comunication error: setup abort",
                                                         "Command 16 : Timeout Expired"}));
    EXPECT_EQ(link_.queuedCount(), 0u);
    EXPECT_EQ(link_.pendingOperation(), kPendingNone);
    EXPECT_EQ(listener_.events, (std::vector<std::string>{"progress", "progress finish"}));
}

// The setup read sends 23 commands: 22 answered with "&0000" and the last with "&00". When nothing
// was changed, writing the setup sends only the WC command and then closes the progress window.
TEST_F(InstrumentLinkTest, SetupReadOpensThePagesAndApplyAllDrainsTheProgressWindow) {
    identify("KX420-2   ", "00");
    answer("&"); // WC
    listener_.events.clear();
    port_.written.clear();
    link_.readSetup();
    for (int i = 0; i < 22; ++i)
        answer("&0000");
    answer("&00");
    EXPECT_EQ(Sent(port_).size(), 23u);
    EXPECT_EQ(listener_.events,
              (std::vector<std::string>{"progress", "progress finish", "setup read"}));

    // No change: only the configuration byte goes, then the window closes.
    listener_.events.clear();
    port_.written.clear();
    link_.writeSetup();
    answer("&");
    run(300ms);
    EXPECT_EQ(Sent(port_).size(), 1u);
    EXPECT_EQ(Sent(port_)[0].substr(0, 2), "WC");
    EXPECT_EQ(listener_.events, (std::vector<std::string>{"progress", "progress close"}));
    EXPECT_EQ(link_.pendingOperation(), kPendingNone);
}

// An empty reply warns, and the link still moves on to G1. G1's reply arriving after its timeout
// is dropped, so no serial number is stored.
TEST_F(InstrumentLinkTest, EmptyOrLateRepliesDoNotHangTheLink) {
    link_.connected(1, now_);
    link_.clearQueue();
    link_.queue(16);
    link_.queue(17);
    run(130ms);
    link_.onReply("", now_);
    EXPECT_EQ(prompt_.texts(), std::vector<std::string>{"WARNING: Empty message received"});
    run(130ms);
    EXPECT_EQ(Sent(port_).back(), "G1");
    run(600ms);                           // G1 times out
    link_.onReply("&87654321\r\n", now_); // its late reply has nobody to go to
    EXPECT_EQ(app_.currentBlock.serialNumber, "");
}

// Command 5 carries a 264-byte page. The link reads it while reception is still off, as the serial
// layer left it, and switches reception on afterwards. "#" in reply to command 6 ends the dump.
TEST_F(InstrumentLinkTest, PageCommandsReadTheirPageBeforeTheSerialLayerReadsAgain) {
    link_.connected(1, now_);
    link_.clearQueue();
    link_.queue(5);
    link_.queue(6);
    port_.pendingPage = std::string(264, '\xA5');
    run(130ms);
    port_.receiveEnabled = false; // as the serial layer leaves it after the reply line
    link_.onReply("&\r\n", now_);
    EXPECT_FALSE(port_.receiveEnabledAtPageRead);
    EXPECT_TRUE(port_.receiveEnabled) << "reception goes on once the page is read";
    answer("#");
    EXPECT_EQ(listener_.events, (std::vector<std::string>{"page 5 264", "dump end"}));
}

// Subscribing the same listener twice delivers each event once. The leaving listener takes itself
// and `later` off at page 5, which is before `later`'s turn in subscription order, so `later`
// receives nothing. The listener given to the constructor and `second` receive every event.
TEST_F(InstrumentLinkTest, EverySubscriberGetsTheEventsUntilItIsTakenOff) {
    LeavingListener leaving;
    RecordingListener later, second;
    leaving.link = &link_;
    leaving.alsoOff = {&later};
    link_.subscribe(leaving);
    link_.subscribe(later);
    link_.subscribe(second);
    link_.subscribe(second); // once is enough
    link_.connected(1, now_);
    link_.clearQueue();
    link_.queue(5);
    link_.queue(6);
    link_.queue(6);
    port_.pendingPage = std::string(264, '\xA5');
    answer("&");
    port_.pendingPage = std::string(264, '\x5A');
    answer("&");
    answer("#");
    const std::vector<std::string> whole{"page 5 264", "page 6 264", "dump end"};
    EXPECT_EQ(listener_.events, whole);
    EXPECT_EQ(second.events, whole);
    EXPECT_EQ(leaving.events, std::vector<std::string>{"page 5 264"});
    EXPECT_TRUE(later.events.empty()) << "taken off before its turn came";
}

// Commands 43, 44 and 41 store the two ring pointers and the extended flags from hexadecimal
// replies, where 0x07C6 is 1990 and 0x000A is 10. The ring-status event is raised after the last
// of them. While a ring dump runs, command 5's reply gives a page of size 0 without reading the
// port.
TEST_F(InstrumentLinkTest, RingMemoryPointersAndStatusAreStored) {
    link_.connected(1, now_);
    link_.clearQueue();
    for (int number : {43, 44, 41})
        link_.queue(number);
    answer("&07C6"); // recovery pointer 1990
    answer("&000A"); // read pointer 10
    answer("&02");   // the previous dump was interrupted
    EXPECT_EQ(app_.currentBlock.contMemCounterN, 1990);
    EXPECT_EQ(app_.currentBlock.contMemCounterR, 10);
    EXPECT_EQ(app_.currentBlock.flagsExt, 2);
    EXPECT_EQ(listener_.events, std::vector<std::string>{"ring status"});

    // A ring dump's "KD" is answered without a page: the first one follows "KN".
    listener_.events.clear();
    link_.setDumpRunning(true);
    link_.queue(5);
    answer("&");
    EXPECT_EQ(listener_.events, std::vector<std::string>{"page 5 0"});
}

// A rejected command text queues nothing and shows one syntax message.
TEST_F(InstrumentLinkTest, SyntaxErrorQueuesNothing) {
    EXPECT_FALSE(link_.queue(10, "7", "01"));
    EXPECT_EQ(link_.queuedCount(), 0u);
    EXPECT_EQ(prompt_.texts(), std::vector<std::string>{"Syntax message incorrect"});
}

// After disconnect there is no connection, no info, no queue, no current command and no wake-up,
// and reception is off. The identified instrument is kept.
TEST_F(InstrumentLinkTest, DisconnectForgetsEverything) {
    identify("KX420-2   ", "02");
    link_.queue(16);
    link_.disconnect();
    EXPECT_FALSE(link_.isConnected());
    EXPECT_FALSE(link_.infoSeen());
    EXPECT_EQ(link_.queuedCount(), 0u);
    EXPECT_EQ(link_.currentCommand(), nullptr);
    EXPECT_FALSE(link_.nextWakeUp());
    EXPECT_FALSE(port_.receiveEnabled);
    EXPECT_TRUE(app_.instrument) << "the instrument stays until the next connection";
}

// Each case connects, answers WC, starts a chain, answers its first command and then disconnects.
// Setup chains only close their progress window and dumps only report an interruption. The busy
// and dump flags are cleared, and 10 s later no timeout or other message has shown.
TEST_F(InstrumentLinkTest, StoppedLinkClosesTheProgressWindowAndInterruptsTheDumpSilently) {
    // The device went away in the middle of a chain: its front end has said so, and
    // nothing of the chain may wait on or say more.
    struct Case {
        const char* name;
        std::function<void()> begin;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"setup read", [&] { link_.readSetup(); }, {"progress close"}},
        {"setup write", [&] { link_.writeSetup(); }, {"progress close"}},
        {"download",
         [&] {
             link_.setBusy(true);
             link_.queue(kCmdDumpStart);
         },
         {"dump interrupted"}},
        {"ring dump",
         [&] {
             link_.setDumpRunning(true);
             link_.queue(kCmdDumpStart);
         },
         {"dump interrupted"}},
        {"status poll", [&] { link_.queue(kCmdStatus); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        identify("KX420-2   ", "00");
        answer("&"); // WC
        c.begin();
        answer("&      Cold room");
        listener_.events.clear();
        prompt_.shown.clear();
        link_.disconnect();
        EXPECT_EQ(listener_.events, c.events);
        EXPECT_FALSE(link_.isBusy());
        EXPECT_FALSE(link_.isDumpRunning());
        run(10s);
        EXPECT_EQ(prompt_.texts(), std::vector<std::string>{});
    }
}

} // namespace
} // namespace qv7
