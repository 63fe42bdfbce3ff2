// Live reading: the readout texts, the reply layouts of each kind, the alarm history,
// the record file and its seal, and the polling through the link.

#include "FakeLinkPort.h"
#include "TempDir.h"

#include "analysis/AppState.h"
#include "comm/CMLInstrument.h"
#include "common/ScriptedPrompt.h"
#include "common/WorkspaceNames.h"
#include "config/LiveReading.h"
#include "config/LiveTexts.h"
#include "config/ReadoutText.h"
#include "storage/Seal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace qv7 {
namespace {

using namespace std::chrono_literals;

// Each case maps the signed four-digit value of a reply to its six-character readout. The value
// counts tenths, so "+0235" reads 23.5. A sign shows only when the value is negative. Two integer
// digits are always kept, so "+0005" gives "  00.5". A code such as " _err" loses its underscore
// and is right-aligned.
TEST(ReadoutText, SignsLeadingZerosAndCodes) {
    struct Case {
        const char* value;
        const char* readout;
    };
    const Case cases[] = {
        {"+0235", "  23.5"}, {"-0050", " -05.0"}, {"+0000", "  00.0"},
        {"+1000", " 100.0"}, {"-0500", " -50.0"}, {"+0005", "  00.5"},
        {" _err", "   err"}, {" _ofl", "   ofl"}, {" _und", "   und"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadoutText(c.value), c.readout) << c.value;
    // The plotted integers are in tenths, shifted by an amount that depends on the unit. These
    // cases fix it: 23.5 °C plots at 735 and -5.0 °F at 530, while humidity 45.0 plots at 450 with
    // no shift.
    EXPECT_EQ(PlottedTemperature("  23.5", 'C'), 735);
    EXPECT_EQ(PlottedTemperature(" -05.0", 'F'), 530);
    EXPECT_EQ(PlottedHumidity("  45.0"), 450);
}

// A reply starts with '&'. Each channel follows as one unit character and five value characters,
// then a space and the status digits. For kinds 0 and 1 the cases pin the digit order. In "11001"
// the first digit is the battery, the second the channel 2 high alarm and the last the channel 1
// low alarm; in "00010" the fourth is the channel 1 high alarm.
TEST(LiveReply, LayoutPerKind) {
    struct Case {
        int kind;
        int config;
        const char* reply;
        std::vector<std::string> values;
        std::vector<bool> displayed;
        std::vector<LiveAlarm> active;
    };
    // The first two cases differ in config: with 0x06 both channels are displayed, while with 0x02
    // the second is parsed but not displayed.
    const Case cases[] = {
        // Kinds 0 and 1: the status in the third channel's place.
        {kKindKX420,
         0x06,
         "&C+0235%+0450 00010\r\n",
         {"+0235", "+0450"},
         {true, true},
         {kAlarmChannel1High}},
        {kKindKX430,
         0x02,
         "&C-0050C-0185 11001\r\n",
         {"-0050", "-0185"},
         {true, false},
         {kAlarmBattery, kAlarmChannel2High, kAlarmChannel1Low}},
        // Kind 4: channel 2 by bit 3, the status after seven unused characters.
        {kKindKX440,
         0x0A,
         "&C+0040C-0190       0000110\r\n",
         {"+0040", "-0190"},
         {true, true},
         {kAlarmChannel1Low, kAlarmChannel2High}},
        // Kind 3: three channels; a missing status character is inactive.
        {kKindKX410,
         0x0E,
         "&C+0210% _errC+0040 01000\r\n",
         {"+0210", " _err", "+0040"},
         {true, true, true},
         {kAlarmChannel2High}},
    };
    for (const auto& c : cases) {
        const auto reply = ParseLiveReply(c.reply, c.kind, c.config);
        ASSERT_TRUE(reply) << c.reply;
        // Checked with ASSERT so that the indexed loop below never reads past the parsed channels.
        ASSERT_EQ(reply->channels.size(), c.values.size()) << c.reply;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(reply->channels[i].value, c.values[i]) << c.reply;
            EXPECT_EQ(reply->channels[i].displayed, c.displayed[i]) << c.reply << " " << i;
        }
        // Every alarm index is checked, not only the listed ones, so an alarm lit by mistake fails
        // as well.
        for (int a = 0; a < kLiveAlarmCount; ++a) {
            const bool expected = std::ranges::find(c.active, a) != c.active.end();
            EXPECT_EQ(reply->active[a], expected) << c.reply << " alarm " << a;
        }
    }
    // 21 characters with CR LF are enough; 20 are ignored.
    EXPECT_TRUE(ParseLiveReply("&C+0235%+0450 00010\r\n", kKindKX420, 0x06));
    // The same reply with one status digit dropped is one character short, so the parse yields
    // nothing rather than a reply with a missing alarm.
    EXPECT_FALSE(ParseLiveReply("&C+0235%+0450 0001\r\n", kKindKX420, 0x06));
}

// Each test gets a fresh folder as workspace, a KX420-2 as the current instrument, and a link
// connected on port 1 with nothing queued. The fake clock now_ moves only when a test advances it.
class LiveReadingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder name carries the test's name, so tests never share files.
        dir_ = test::UniqueTempDir(std::string("qv7-live-") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        app_.workspace = Workspace(dir_.string());
        useModel("KX420-2", 0x06);
        // Connecting queues commands of its own; the queue is emptied so that the first command a
        // test sees is one it caused.
        link_.connected(1, now_);
        link_.clearQueue();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Sets both the instrument object and the identity fields that the record and history headers
    // print, so the two always describe the same model.
    void useModel(const std::string& model, int config) {
        app_.instrument = std::make_unique<CMLInstrument>(CMLInstrument::FromModelText(model));
        app_.currentBlock.model = model;
        app_.currentBlock.serialNumber = "12345678";
        app_.currentBlock.userCode = "Cold room";
        app_.currentBlock.config = config;
    }
    void registerLocation(const std::string& location) {
        // A registry line joins model, serial, user code and location with ';' and '#'; it is what
        // lets storing find a location for the serial. Binary mode keeps the CR LF as written.
        std::ofstream(dir_ / names::kInstrumentRegistry, std::ios::binary)
            << app_.currentBlock.model << ";12345678;Cold room#" << location
            << ";12345678_HistoryFile.dlg\r\n";
    }
    // Lets the next command go out and answers it; the command's text.
    std::string answer(const std::string& reply) {
        // Steps the clock by 5 ms at most 100 times, so a command not sent within 500 ms fails the
        // test. The reply gets the CR LF the link expects, and the text returned is the command it
        // answered.
        const std::size_t before = port_.written.size();
        for (int i = 0; i < 100 && port_.written.size() == before; ++i) {
            now_ += 5ms;
            link_.advance(now_);
        }
        EXPECT_GT(port_.written.size(), before) << "nothing was sent to answer";
        if (port_.written.size() == before)
            return {};
        link_.onReply(reply + "\r\n", now_);
        return port_.written.back();
    }
    std::size_t countLines(const std::string& text) const {
        // Counts history lines equal to the whole text, not lines that merely contain it.
        return std::size_t(std::ranges::count(live_.history(), text));
    }

    std::filesystem::path dir_;
    AppState app_;
    ScriptedPrompt prompt_;
    test::FakeLinkPort port_;
    // Members are built in declaration order, so link_ and live_ must stay below the members they
    // are given.
    InstrumentLink link_{app_, prompt_, port_};
    std::chrono::system_clock::time_point pcTime_ = std::chrono::system_clock::now();
    // The clock lambda makes every history and record time stamp equal pcTime_, so tests can build
    // the expected lines with FormatPcTime.
    LiveReading live_{link_, app_, app_.workspace, prompt_, [this] { return pcTime_; }};
    InstrumentLink::TimePoint now_{};
};

// start() reads the config with RC and then sends KH. From then on each answered reading queues
// the next S0, so polling runs only as fast as replies come. close() with two callbacks that
// choose nothing lets the queued read and the closing KI go out, then stops for good.
TEST_F(LiveReadingTest, PollsAtThePaceOfTheQueueUntilClosed) {
    live_.start();
    EXPECT_EQ(answer("&06"), "RC");
    EXPECT_EQ(answer("&"), "KH");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(answer("&C+0235%+0450 00000"), "S0") << "each reading asks for the next";
    EXPECT_EQ(live_.plotted(0).size(), 3u);
    live_.close([] { return std::nullopt; }, [] { return std::nullopt; });
    EXPECT_EQ(answer("&C+0235%+0450 00000"), "S0") << "the read already queued still goes";
    EXPECT_EQ(answer("&"), "KI");
    // Forty steps of 5 ms, 200 ms in all, give any further poll the chance to show up.
    for (int i = 0; i < 40; ++i)
        link_.advance(now_ += 5ms);
    EXPECT_EQ(port_.written.back(), "KI") << "nothing is read after closing";
    EXPECT_TRUE(live_.plotted(0).empty());
    EXPECT_TRUE(prompt_.shown.empty());
}

TEST_F(LiveReadingTest, AlarmIsLoggedOnceUntilResetAndAgainAfter) {
    live_.start();
    link_.clearQueue(); // the readings of start() are not answered here
    const std::string line =
        FormatPcTime(pcTime_, live_texts::kHistoryTimeFormat) + " - High Temp.  Alarm";
    // The fourth status digit lights the channel 1 high alarm, and its log line is written on the
    // first reply that carries it.
    live_.handleReply("&C+0235%+0450 00010\r\n");
    EXPECT_TRUE(live_.lit(kAlarmChannel1High));
    EXPECT_TRUE(live_.resetEnabled(kAlarmChannel1High));
    live_.handleReply("&C+0235%+0450 00010\r\n");
    live_.handleReply("&C+0235%+0450 00000\r\n"); // over, but still logged
    EXPECT_FALSE(live_.lit(kAlarmChannel1High));
    // The alarm returns after going out, yet the count stays at one: only a reset re-arms the
    // logging.
    live_.handleReply("&C+0235%+0450 00010\r\n");
    EXPECT_EQ(countLines(line), 1u);

    // Resetting logs a RESET line and greys the reset until the alarm is logged again. It also
    // queues K2 rather than writing it at once.
    live_.resetAlarm(kAlarmChannel1High);
    EXPECT_FALSE(live_.resetEnabled(kAlarmChannel1High));
    EXPECT_EQ(live_.history().back(),
              FormatPcTime(pcTime_, live_texts::kHistoryTimeFormat) + " - RESET High Temp. Alarm ");
    live_.handleReply("&C+0235%+0450 00010\r\n");
    EXPECT_EQ(countLines(line), 2u) << "logged again after the reset";
    EXPECT_EQ(std::ranges::count(port_.written, "K2"), 0) << "sent with the queue";
    EXPECT_EQ(answer("&"), "K2");
}

TEST_F(LiveReadingTest, ValueCodesAreLoggedOnEveryReplyAndCodesAreShown) {
    live_.start();
    std::vector<std::string> readouts;
    struct Shown : LiveReadingListener {
        std::vector<std::string>* readouts;
        // The vector is overwritten on each shown reply, so after two replies it holds the second
        // one's readouts.
        void liveReplyShown(const LiveUpdate& u) override { *readouts = u.readouts; }
    } shown;
    shown.readouts = &readouts;
    live_.setListener(&shown);
    // Changed after start(), the config still takes effect on the next reply: the second channel
    // reads "dis" instead of 45.0.
    app_.currentBlock.config = 0x02; // humidity not stored
    live_.handleReply("&C _err%+0450 00000\r\n");
    live_.handleReply("&C _err%+0450 00000\r\n");
    EXPECT_EQ(readouts, (std::vector<std::string>{"   err", "   dis"}));
    const std::string line =
        FormatPcTime(pcTime_, live_texts::kHistoryTimeFormat) + " - Err. reading Temp.";
    // An error code is logged on each reply that carries it, unlike an alarm, which is logged once
    // until reset.
    EXPECT_EQ(countLines(line), 2u);
    EXPECT_TRUE(live_.plotted(1).empty()) << "a channel not stored is not plotted";
}

TEST_F(LiveReadingTest, ClearHistoryKeepsTheBatteryLogged) {
    live_.start();
    // Status "10010" sets the battery digit and the channel 1 high alarm, so two lines are logged.
    live_.handleReply("&C+0235%+0450 10010\r\n");
    ASSERT_EQ(live_.history().size(), 2u);
    live_.clearHistory();
    EXPECT_TRUE(live_.history().empty());
    // After clearHistory the alarm is logged again but the battery is not, since its logged state
    // survives the clear.
    live_.handleReply("&C+0235%+0450 10010\r\n");
    ASSERT_EQ(live_.history().size(), 1u) << "the alarm again, the battery not";
    EXPECT_TRUE(live_.history()[0].ends_with("High Temp.  Alarm"));
    live_.handleReply("&C+0235%+0450 00000\r\n");
    // The battery is logged anew only after a reply without its digit has cleared it.
    live_.handleReply("&C+0235%+0450 10000\r\n");
    EXPECT_TRUE(live_.history().back().ends_with("ALARM BATTERY LEVEL")) << "recovered, then low";
}

TEST_F(LiveReadingTest, PlottedValuesKeepTheChartWidth) {
    live_.start();
    // 150 replies are more than the chart holds, so the series stops growing at kTwoChannelPoints,
    // which this check implies is at most 150.
    for (int i = 0; i < 150; ++i)
        live_.handleReply("&C+0235%+0450 00000\r\n");
    EXPECT_EQ(live_.plotted(0).size(), LiveReading::kTwoChannelPoints);
}

// Each model gets its own LiveReading, so no record state carries over between cases. Record lines
// end in CR CR LF and hold one value and unit per stored channel after the time stamp. Values drop
// the readout's leading spaces but keep its leading zero ("-05.0"), and the degree sign is the
// single byte 0xB0. The literals are split after \xB0 because a following C would otherwise join
// the hex escape.
TEST_F(LiveReadingTest, RecordLinesPerKindWithTheDegreeByteOnDisk) {
    struct Case {
        const char* model;
        int config;
        const char* reply;
        std::string line;
    };
    const Case cases[] = {
        {"KX420-2", 0x06, "&C-0050%+0450 00000\r\n",
         ";-05.0 \xB0"
         "C;45.0 %\r\r\n"},
        {"KX430", 0x06, "&C+0040F-0190 00000\r\n",
         ";04.0 \xB0"
         "C;-19.0 \xB0"
         "F\r\r\n"},
        {"KX410", 0x0E, "&C+0210%+0450C _err 0000000\r\n",
         ";21.0 \xB0"
         "C;45.0 %;err \xB0"
         "C\r\r\n"},
    };
    // Registered once, for the first model's line; every case then stores and saves without a
    // prompt, as the last check confirms.
    registerLocation("Cold room 2");
    for (const auto& c : cases) {
        useModel(c.model, c.config);
        LiveReading live(link_, app_, app_.workspace, prompt_, [this] { return pcTime_; });
        live.start();
        ASSERT_TRUE(live.enableStoring()) << c.model;
        live.handleReply(c.reply);
        const std::string bytes = test::ReadAll(live.recordPath());
        EXPECT_EQ(live.recordPath(), (dir_ / "rec_tmp.dlg1").string());
        EXPECT_TRUE(bytes.starts_with("********** Quorvana7 " + std::string(c.model)));
        EXPECT_NE(bytes.find("Report1\r\r\n" + std::string(50, '-') + "\r\r\n"), std::string::npos);
        const std::string expected = FormatPcTime(pcTime_, live_texts::kRecordTimeFormat) + c.line;
        EXPECT_TRUE(bytes.ends_with(expected)) << c.model << "\n"
                                               << ::testing::PrintToString(bytes);
        live.stopStoring();
        EXPECT_EQ(live.saveRecord((dir_ / (std::string(c.model) + ".dlg")).string()),
                  SaveOutcome::Saved);
    }
    // front() is evaluated only when the check fails, that is when there is a text to show.
    EXPECT_TRUE(prompt_.shown.empty()) << prompt_.texts().front();
}

TEST_F(LiveReadingTest, SavedRecordIsSealedAndVerifies) {
    registerLocation("Cold room 2");
    live_.start();
    ASSERT_TRUE(live_.enableStoring());
    live_.handleReply("&C+0235%+0450 00000\r\n");
    const auto target = dir_ / "saved.dlg";
    // A name with a foreign extension is refused with an error prompt before any file is written,
    // while a .dlg name is saved with a seal that VerifySeal accepts.
    EXPECT_EQ(live_.saveRecord((dir_ / "saved.xls").string()), SaveOutcome::BadExtension);
    EXPECT_EQ(prompt_.texts(), std::vector<std::string>{"ERROR: Bad File Extension"});
    EXPECT_FALSE(std::filesystem::exists(dir_ / "saved.xls"));
    EXPECT_EQ(live_.saveRecord(target.string()), SaveOutcome::Saved);
    EXPECT_TRUE(VerifySeal(target.string()).valid());
}

TEST_F(LiveReadingTest, WithoutLocationAskedAndSavedUnsealed) {
    // The first answer declines the location question, so storing stays off. The second accepts,
    // storing starts without a location, and what is saved then has no seal.
    prompt_.answers = {false};
    live_.start();
    EXPECT_FALSE(live_.enableStoring());
    EXPECT_EQ(prompt_.texts(), std::vector<std::string>{live_texts::kLocationNotSetQuestion});
    prompt_.answers = {true};
    ASSERT_TRUE(live_.enableStoring());
    live_.handleReply("&C+0235%+0450 00000\r\n");
    const auto target = dir_ / "saved.txt";
    EXPECT_EQ(live_.saveRecord(target.string()), SaveOutcome::Saved);
    EXPECT_EQ(VerifySeal(target.string()).status, SealStatus::Missing);
}

// The single reply carries no alarm, so the history is empty. close() asks only about the data,
// saves it to the first callback's path and never calls the history callback.
TEST_F(LiveReadingTest, ClosingWithStoringAndNoHistoryAsksOnlyAboutTheData) {
    registerLocation("Cold room 2");
    live_.start();
    ASSERT_TRUE(live_.enableStoring());
    live_.handleReply("&C+0235%+0450 00000\r\n");
    prompt_.answers = {true};
    const auto target = dir_ / "closing.dlg";
    bool historyChosen = false;
    live_.close([&] { return std::optional<std::string>(target.string()); },
                [&] {
                    historyChosen = true;
                    return std::nullopt;
                });
    EXPECT_EQ(prompt_.texts(), std::vector<std::string>{live_texts::kSaveDataQuestion});
    EXPECT_FALSE(historyChosen);
    EXPECT_TRUE(VerifySeal(target.string()).valid());
}

TEST_F(LiveReadingTest, StartingToStoreAgainAsksBeforeDroppingAnUnsavedRecord) {
    registerLocation("Cold room 2");
    live_.start();
    ASSERT_TRUE(live_.enableStoring());
    live_.handleReply("&C+0235%+0450 00000\r\n");
    live_.stopStoring();
    const std::string before = test::ReadAll(live_.recordPath());
    prompt_.answers = {false};
    // Declining the question keeps the stopped record on disk byte for byte.
    EXPECT_FALSE(live_.enableStoring());
    EXPECT_EQ(prompt_.texts(), std::vector<std::string>{live_texts::kDiscardUnsavedQuestion});
    EXPECT_EQ(test::ReadAll(live_.recordPath()), before) << "the unsaved readings are still there";

    // A later run finds the unsaved record on disk; a saved one is replaced without a word.
    LiveReading later(link_, app_, app_.workspace, prompt_);
    // The new reading is built without a clock argument and still finds the record left on disk.
    // Once that record is saved, enabling again replaces it with no question.
    prompt_.shown.clear();
    prompt_.answers = {false};
    EXPECT_FALSE(later.enableStoring());
    EXPECT_EQ(prompt_.texts(), std::vector<std::string>{live_texts::kDiscardUnsavedQuestion});
    EXPECT_EQ(later.saveRecord((dir_ / "kept.dlg").string()), SaveOutcome::Saved);
    prompt_.shown.clear();
    EXPECT_TRUE(later.enableStoring());
    EXPECT_TRUE(prompt_.shown.empty());
}

// The history file holds a title, the identity with type, serial and user code, a blank line, then
// the history lines, each ending in CR CR LF. A .csv name is refused with false.
TEST_F(LiveReadingTest, SavedHistoryHasTheTitleAndIdentity) {
    live_.start();
    live_.handleReply("&C+0235%+0450 00010\r\n");
    const auto path = dir_ / "AlarmHistory.txt";
    ASSERT_TRUE(live_.saveHistory(path.string()));
    EXPECT_EQ(test::ReadAll(path), "******* Quorvana7 - Alarm History *******\r\r\n"
                                   "Type:KX420-2   matr:12345678  Instr ID:Cold room \r\r\n\r\r\n" +
                                       live_.history()[0] + "\r\r\n");
    EXPECT_FALSE(live_.saveHistory((dir_ / "history.csv").string()));
}

} // namespace
} // namespace qv7
