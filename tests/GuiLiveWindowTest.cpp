// "Read Channels" as the user drives it, with the answers and the file choices scripted:
// Enable Storing and Save Hist from the window's own controls, and a reading that got no
// reply, which the window says rather than going on showing the last values.

#include "FakeLinkPort.h"
#include "TempDir.h"

#include "analysis/AppState.h"
#include "comm/CMLInstrument.h"
#include "comm/LinkTexts.h"
#include "common/Format.h"
#include "common/ScriptedPrompt.h"
#include "config/CReadCHDlg.h"
#include "config/LiveTexts.h"
#include "storage/Seal.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace qv7 {
namespace {

using namespace std::chrono_literals;

class LiveWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_);
        app_.workspace = Workspace(dir_.string());
        app_.instrument = std::make_unique<CMLInstrument>(CMLInstrument::FromModelText("KX420-2"));
        app_.currentBlock.model = "KX420-2";
        app_.currentBlock.serialNumber = "12345678";
        app_.currentBlock.userCode = "Cold room";
        app_.currentBlock.config = 0x06;
        link_.connected(1, now_);
        link_.clearQueue();
        window_.setFileChooser([this](const QString& name, const QString&) {
            names_.push_back(name.toStdString());
            if (choices_.empty())
                return QString();
            const QString chosen = QString::fromStdString(choices_.front());
            choices_.erase(choices_.begin());
            return chosen;
        });
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Lets the next command go out and answers it; the command's text.
    std::string answer(const std::string& reply) {
        const std::size_t before = port_.written.size();
        for (int i = 0; i < 100 && port_.written.size() == before; ++i)
            link_.advance(now_ += 5ms);
        EXPECT_GT(port_.written.size(), before) << "nothing was sent to answer";
        if (port_.written.size() == before)
            return {};
        link_.onReply(reply + "\r\n", now_);
        return port_.written.back();
    }
    void startReading() {
        window_.startReading();
        ASSERT_EQ(answer("&06"), "RC");
        ASSERT_EQ(answer("&"), "KH");
    }

    std::filesystem::path dir_ = test::UniqueTempDir("qv7-live-window");
    AppState app_;
    ScriptedPrompt prompt_;
    test::FakeLinkPort port_;
    InstrumentLink link_{app_, prompt_, port_};
    InstrumentLink::TimePoint now_{};
    CReadCHDlg window_{link_, app_, app_.workspace, prompt_};
    std::vector<std::string> choices_; // the files the user picks, in order
    std::vector<std::string> names_;   // the default names the choices were offered with
};

TEST_F(LiveWindow, EnableStoringAndSaveHistFromTheWindow) {
    startReading();
    // No location registered: storing asks first; No leaves the box unticked.
    prompt_.answers = {false};
    window_.storingBox()->click();
    EXPECT_FALSE(window_.storingBox()->isChecked());
    EXPECT_EQ(prompt_.texts(), std::vector<std::string>{live_texts::kLocationNotSetQuestion});
    prompt_.shown.clear();
    prompt_.answers = {true};
    window_.storingBox()->click();
    ASSERT_TRUE(window_.storingBox()->isChecked());
    ASSERT_EQ(answer("&C+0235%+0450 00010"), "S0");
    ASSERT_EQ(answer("&C-0050%+0450 00000"), "S0");
    ASSERT_EQ(window_.historyLines().size(), 1);

    // Save Hist: a name that is no text file is refused and nothing is written; then the
    // history goes to the file chosen.
    choices_ = {(dir_ / "alarms.csv").string(), (dir_ / "alarms.txt").string()};
    window_.saveHistButton()->click();
    EXPECT_EQ(prompt_.texts().back(), "ERROR: Bad File Extension");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "alarms.csv"));
    window_.saveHistButton()->click();
    EXPECT_EQ(test::ReadAll(dir_ / "alarms.txt"),
              "******* Quorvana7 - Alarm History *******\r\r\n"
              "Type:KX420-2   matr:12345678  Instr ID:Cold room \r\r\n\r\r\n" +
                  window_.historyLines()[0].toStdString() + "\r\r\n");

    // Unticked: the question, then the record saved where the user chose, one line per
    // reading since storing began.
    prompt_.shown.clear();
    prompt_.answers = {true};
    choices_ = {(dir_ / "readings.dlg").string()};
    window_.storingBox()->click();
    EXPECT_FALSE(window_.storingBox()->isChecked());
    EXPECT_EQ(prompt_.texts().front(), live_texts::kSaveDataQuestion);
    const std::string record = test::ReadAll(dir_ / "readings.dlg");
    EXPECT_NE(record.find(";23.5 \xB0"
                          "C;45.0 %\r\r\n"),
              std::string::npos)
        << record;
    EXPECT_NE(record.find(";-05.0 \xB0"
                          "C;45.0 %\r\r\n"),
              std::string::npos)
        << record;
    EXPECT_EQ(VerifySeal((dir_ / "readings.dlg").string()).status, SealStatus::Missing)
        << "no location, no seal";
    EXPECT_EQ(names_, (std::vector<std::string>{live_texts::kHistoryDefaultName,
                                                live_texts::kHistoryDefaultName,
                                                live_texts::kRecordDefaultName}));
}

TEST_F(LiveWindow, AReadingWithoutReplyIsShownAndAFreshStartClearsIt) {
    startReading();
    ASSERT_EQ(answer("&C+0235%+0450 00000"), "S0");
    EXPECT_TRUE(window_.statusText().isEmpty());
    // The next "S0" goes out and nothing comes back.
    const std::size_t sent = port_.written.size();
    for (int i = 0; i < 100 && port_.written.size() == sent; ++i)
        link_.advance(now_ += 5ms);
    ASSERT_EQ(port_.written.back(), "S0");
    link_.advance(now_ += 6s);
    EXPECT_EQ(window_.statusText(), QString(live_texts::kReadingStopped));
    EXPECT_FALSE(window_.reading().running());
    EXPECT_EQ(prompt_.texts().back(), FormatText(texts::kTimeoutExpired, 3));
    for (int i = 0; i < 40; ++i)
        link_.advance(now_ += 5ms);
    EXPECT_EQ(port_.written.size(), sent + 1) << "no reading is sent after the time-out";

    // Read Temp/Hum again: the reading runs and the status is gone.
    startReading();
    ASSERT_EQ(answer("&C+0235%+0450 00000"), "S0");
    EXPECT_TRUE(window_.statusText().isEmpty());
    EXPECT_TRUE(window_.reading().running());
}

} // namespace
} // namespace qv7
