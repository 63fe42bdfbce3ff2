// The setup sheet driven as a user drives it, on Qt's offscreen platform, with a host
// that records what the pages queue and a prompt that records what they say.

#include "common/Workspace.h"
#include "comm/CMLInstrument.h"
#include "comm/SetupBlock.h"
#include "common/ScriptedPrompt.h"
#include "config/CAlarm_ND_PropPage.h"
#include "config/CDatePropPage.h"
#include "config/CSelCustomSettingDlg.h"
#include "config/CSetupPage.h"
#include "config/CSetupPropSheet.h"
#include "config/CustomSettings.h"
#include "config/SetupIndicator.h"
#include "config/SetupPageTexts.h"
#include "config/SetupSheetHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace qv7 {
namespace {

namespace t = setup_texts;

// FakeHost stands in for the sheet's host. It records the text of each queued command and always
// accepts it. It counts the clear-memory starts, reports whatever recording flag a test sets, and
// hands out one ScriptedPrompt so a test can set its answers and read back what was shown.
class FakeHost : public SetupSheetHost {
  public:
    explicit FakeHost(Workspace workspace) : workspace_(std::move(workspace)) {}

    bool isRecording() const override { return recording; }
    bool queueCommand(std::unique_ptr<CMLCommand> command) override {
        // The recorded texts are the exact command strings, line endings included, for example
        // "K2\r\n".
        queued.push_back(command->GetText());
        return true;
    }
    void startClearMemory() override { ++clearMemoryStarts; }
    Prompt& prompt() override { return scripted; }
    const Workspace& workspace() const override { return workspace_; }

    // isRecording returns this field. The recording test sets it before opening the sheet.
    bool recording = false;
    std::vector<std::string> queued;
    int clearMemoryStarts = 0;
    ScriptedPrompt scripted;

  private:
    Workspace workspace_;
};

// A logger as read: both channels stored, channel 1 alarm on, a high alarm pending.
SetupBlock ReadBlock(const char* model) {
    SetupBlock b;
    b.model = model;
    b.serialNumber = "00001234";
    b.userCode = "       Cold room";
    b.firmwareVersion = "V1.07";
    b.firmwareDate = "2016/03/05";
    b.instrDateTime = {2016, 3, 5, 14, 30, 12, true};
    b.startRecDateTime = {2016, 3, 6, 8, 0, 0, true};
    b.stopRecDateTime = {2016, 3, 7, 18, 15, 0, true};
    b.startType = 1;
    b.sampleTime = 5;
    b.flags = flags_bits::kAlarmChannel1;
    b.config = config_bits::kStoreChannel1 | config_bits::kStoreChannel2;
    b.htAlarm = 80;
    b.ltAlarm = -5;
    b.alarmStatus = alarm_bits::kHighChannel1;
    b.battery = 13300;
    b.displayType = 2;
    return b;
}

// open() builds the sheet over two blocks. current is the block as read, and the alarm reset
// clears its status bits. next is the block the pages write their edits into. sheet is declared
// last, so it is destroyed before the blocks, the host and the directory it was given.
class SetupSheetTest : public ::testing::Test {
  protected:
    void open(int kind, const char* model) {
        current = ReadBlock(model);
        next = current;
        // next starts as a copy of current with no alarm pending. Later tests compare the two, for
        // example the stop time and the clock that were left unedited.
        next.alarmStatus = 0;
        sheet = std::make_unique<CSetupPropSheet>(current, next, kind, host, nullptr);
        sheet->show();
    }

    // A control of the current settings page.
    template <typename W> W* find(const char* name) {
        auto* w = sheet->page(CSetupPropSheet::kCurrentSettingsPage)
                      ->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // The old text is cleared and the new text is typed through key events one character at a
    // time. This way the page's per-keystroke limits act, as in the "1234" and "12.55" cases,
    // which a plain setText would bypass.
    void typeInto(QLineEdit* edit, const char* text) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }

    QTemporaryDir dir;
    // dir is declared before host, so the temporary directory exists when the host's workspace
    // path is taken from it.
    FakeHost host{Workspace(QDir(dir.path()).absolutePath().toStdString())};
    SetupBlock current;
    SetupBlock next;
    std::unique_ptr<CSetupPropSheet> sheet;
};

TEST_F(SetupSheetTest, TwoChannelSheetAppliesTheEditsOfEveryPage) {
    // The model text is padded with blanks to ten characters.
    open(kKindKX420, "KX420     ");
    ASSERT_EQ(sheet->windowTitle(), "Setup Instrument");
    EXPECT_EQ(sheet->applyAllButton()->text(), "Apply All");
    QTabWidget* tabs = sheet->tabWidget();
    ASSERT_EQ(tabs->count(), 5);
    const char* titles[] = {"Current Settings", "Info", "Date - Time", "Alarms", "Option"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tabs->tabText(i), titles[i]);

    // Current settings: the block as read, read-only.
    EXPECT_EQ(find<QLineEdit>("channelToStore")->text(), "CH1 and CH2");
    EXPECT_EQ(find<QLineEdit>("samplingInterval")->text(), "1 min");
    EXPECT_EQ(find<QLineEdit>("userCode")->text(), "Cold room");
    EXPECT_EQ(find<QLineEdit>("alarmMax0")->text(), "8.0");
    EXPECT_EQ(find<QLineEdit>("alarmMin0")->text(), "-0.5");
    // Channel 2's alarm flag is clear in ReadBlock, so its Max shows empty.
    EXPECT_EQ(find<QLineEdit>("alarmMax1")->text(), "");

    ASSERT_TRUE(sheet->setActivePage(CSetupPropSheet::kInfoPage));
    auto* info = sheet->page(CSetupPropSheet::kInfoPage);
    // The trailing blank is dropped on storing, which gives 7 blanks plus "Freezer 2" in next.
    typeInto(info->findChild<QLineEdit*>("userCode"), "Freezer 2 ");

    ASSERT_TRUE(sheet->setActivePage(CSetupPropSheet::kDatePage));
    auto* date = sheet->page(CSetupPropSheet::kDatePage);
    // The date page's clock timer runs only while that page is active. Leaving it stops the timer.
    EXPECT_TRUE(static_cast<CDatePropPage*>(date)->clockTimer().isActive());
    auto* interval = date->findChild<QComboBox*>("samplingInterval");
    // Index 5 is the sampleTime read from the block.
    EXPECT_EQ(interval->currentIndex(), 5);
    interval->setCurrentIndex(0); // 1 sec, two channels: 120000 samples
    EXPECT_EQ(date->findChild<QLabel*>("totalMemory")->text(), "33 hours");
    // Only hours and minutes reach the stored start, so 9:45:31 becomes 9:45:00 on the start date
    // already held.
    date->findChild<QTimeEdit*>("startTime")->setTime(QTime(9, 45, 31));

    ASSERT_TRUE(sheet->setActivePage(CSetupPropSheet::kAlarmPage));
    EXPECT_FALSE(static_cast<CDatePropPage*>(date)->clockTimer().isActive());
    auto* alarms = sheet->page(CSetupPropSheet::kAlarmPage);
    auto* max1 = alarms->findChild<QLineEdit*>("alarmMax1");
    // A row's threshold edits stay disabled until its enable box is ticked.
    EXPECT_FALSE(max1->isEnabled());
    alarms->findChild<QCheckBox*>("alarmEnable1")->setChecked(true);
    EXPECT_TRUE(max1->isEnabled());
    typeInto(max1, "85.5");
    // A fourth digit before the point is refused with the warning.
    typeInto(alarms->findChild<QLineEdit*>("alarmMin1"), "1234");
    // The fourth digit is dropped, and the prompt shows exactly one warning.
    EXPECT_EQ(alarms->findChild<QLineEdit*>("alarmMin1")->text(), "123");
    ASSERT_EQ(host.scripted.texts(),
              std::vector<std::string>{std::string(t::kWarnThresholdDigits)});
    // "-7" is stored as lrhAlarm -70.
    typeInto(alarms->findChild<QLineEdit*>("alarmMin1"), "-7");
    // After "12.5" the edit takes no second decimal digit.
    auto* max0 = alarms->findChild<QLineEdit*>("alarmMax0");
    typeInto(max0, "12.55");
    EXPECT_EQ(max0->text(), "12.5");
    EXPECT_EQ(alarms->findChild<QProgressBar*>("battery")->text(), "3.6 V");

    ASSERT_TRUE(sheet->setActivePage(CSetupPropSheet::kOptionPage));
    // Apply All is pressed from the last page, and the sheet accepts after every page has written
    // its edits into next.
    QTest::mouseClick(sheet->applyAllButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->result(), QDialog::Accepted);

    EXPECT_EQ(next.userCode, "       Freezer 2");
    EXPECT_EQ(next.sampleTime, 0);
    EXPECT_EQ(next.startType, 1);
    EXPECT_EQ(next.startRecDateTime, (SetupDateTime{2016, 3, 6, 9, 45, 0, true}));
    EXPECT_EQ(next.stopRecDateTime, current.stopRecDateTime);
    EXPECT_EQ(next.instrDateTime, current.instrDateTime); // the update box was not ticked
    EXPECT_EQ(next.htAlarm, 125);
    EXPECT_EQ(next.hrhAlarm, 855);
    EXPECT_EQ(next.lrhAlarm, -70);
    EXPECT_EQ(next.flags, flags_bits::kAlarmChannel1 | flags_bits::kAlarmChannel2);
    EXPECT_EQ(next.displayType, 2);
    // Apply All queues no command with the host; the edits only reach next.
    EXPECT_EQ(host.queued, std::vector<std::string>{});
}

TEST_F(SetupSheetTest, ThreeChannelSheetUsesTheNdPagesAndKeepsTheVariantBit) {
    open(kKindKX410, "KX410-2   ");
    EXPECT_NE(qobject_cast<CAlarm_ND_PropPage*>(sheet->page(CSetupPropSheet::kAlarmPage)), nullptr);
    EXPECT_NE(find<QLineEdit>("alarmMax2"), nullptr);
    // For KX410 the stored bits 1 and 2 read as internal temperature and RH.
    EXPECT_EQ(find<QLineEdit>("channelToStore")->text(), "Int.T , RH");
    // The ND page shows the user code as held, aligning blanks included.
    EXPECT_EQ(find<QLineEdit>("userCode")->text(), "       Cold room");

    ASSERT_TRUE(sheet->setActivePage(CSetupPropSheet::kAlarmPage));
    // Enter in the three-channel alarm page must not apply the sheet.
    auto* max0 = sheet->page(CSetupPropSheet::kAlarmPage)->findChild<QLineEdit*>("alarmMax0");
    // Return is pressed inside a focused threshold edit. The sheet stays visible and its result
    // stays 0, neither accepted nor rejected.
    max0->setFocus();
    QTest::keyClick(max0, Qt::Key_Return);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), 0);

    ASSERT_TRUE(sheet->setActivePage(CSetupPropSheet::kOptionPage));
    auto* option = sheet->page(CSetupPropSheet::kOptionPage);
    // The three-channel option page has no partial-lock control and no display choices, and
    // leaving it sets next.displayType to -1.
    EXPECT_EQ(option->findChild<QObject*>("partialLock"), nullptr);
    EXPECT_EQ(option->findChild<QObject*>("display0"), nullptr);
    // On KX410 the second option box sets kStoreChannel3. Leaving the page writes the config while
    // keeping the KX410-2 variant bit.
    option->findChild<QCheckBox*>("storeChannel1")->setChecked(true); // Ext. Temp
    ASSERT_TRUE(sheet->setActivePage(CSetupPropSheet::kCurrentSettingsPage));
    EXPECT_EQ(next.config, config_bits::kStoreChannel1 | config_bits::kStoreChannel2 |
                               config_bits::kStoreChannel3 | config_bits::kVariant410_2);
    EXPECT_EQ(next.displayType, -1);
}

// The read block stores bits 1 and 2, but KX440 counts bit 3 as its second channel, so only the
// first box is ticked. With the first box unticked no channel is left. Both leaving the page and
// Apply All are refused, and each refusal shows kErrorNoChannel, which gives two texts. Once the
// second box is ticked, the config is only kStoreChannel3, with the read bits 1 and 2 cleared.
TEST_F(SetupSheetTest, OptionPageWithoutChannelKeepsTheSheetOpen) {
    open(kKindKX440, "KX440     ");
    ASSERT_TRUE(sheet->setActivePage(CSetupPropSheet::kOptionPage));
    auto* option = sheet->page(CSetupPropSheet::kOptionPage);
    EXPECT_FALSE(option->findChild<QWidget*>("display0")->isEnabled());
    // Kind 4 stores its second channel in bit 3: reading bit 2 it shows only channel 1.
    EXPECT_TRUE(option->findChild<QCheckBox*>("storeChannel0")->isChecked());
    EXPECT_FALSE(option->findChild<QCheckBox*>("storeChannel1")->isChecked());
    option->findChild<QCheckBox*>("storeChannel0")->setChecked(false);

    EXPECT_FALSE(sheet->setActivePage(CSetupPropSheet::kInfoPage));
    EXPECT_EQ(sheet->tabWidget()->currentIndex(), CSetupPropSheet::kOptionPage);
    QTest::mouseClick(sheet->applyAllButton(), Qt::LeftButton);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(host.scripted.texts(), (std::vector<std::string>{std::string(t::kErrorNoChannel),
                                                               std::string(t::kErrorNoChannel)}));

    option->findChild<QCheckBox*>("storeChannel1")->setChecked(true);
    QTest::mouseClick(sheet->applyAllButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(next.config, config_bits::kStoreChannel3);
}

TEST_F(SetupSheetTest, AlarmResetQueuesTheCommandAndClearsTheStatusBit) {
    open(kKindKX420, "KX420     ");
    // The battery bit is set after open() but before the alarm page is shown, and the page's
    // battery indicators reflect it.
    current.alarmStatus |= alarm_bits::kBatteryLow;
    ASSERT_TRUE(sheet->setActivePage(CSetupPropSheet::kAlarmPage));
    auto* alarms = sheet->page(CSetupPropSheet::kAlarmPage);
    auto* resetHigh = alarms->findChild<QPushButton*>("resetHigh0");
    // Only a high alarm on channel 1 is pending, so the low reset is off.
    EXPECT_FALSE(alarms->findChild<QPushButton*>("resetLow0")->isEnabled());
    EXPECT_TRUE(alarms->findChild<SetupIndicator*>("batteryLow")->isOn());
    EXPECT_FALSE(alarms->findChild<SetupIndicator*>("batteryNormal")->isOn());
    EXPECT_TRUE(alarms->findChild<SetupIndicator*>("ledHigh0")->isOn());
    ASSERT_TRUE(resetHigh->isEnabled());
    QTest::mouseClick(resetHigh, Qt::LeftButton);
    // One click queues one command. It then disables the button, turns off the LED and clears only
    // kHighChannel1 in current, while kBatteryLow remains.
    EXPECT_EQ(host.queued, std::vector<std::string>{"K2\r\n"});
    EXPECT_FALSE(resetHigh->isEnabled());
    EXPECT_FALSE(alarms->findChild<SetupIndicator*>("ledHigh0")->isOn());
    EXPECT_EQ(current.alarmStatus, alarm_bits::kBatteryLow);
}

// With the logger recording, the clock, interval, start and stop controls are off. So are clearing
// memory, endless loop, the channel and unit choices, and loading and saving settings; only the
// total lock stays usable.
TEST_F(SetupSheetTest, RecordingInstrumentDisablesClockAndMemoryControls) {
    host.recording = true;
    open(kKindKX420, "KX420     ");
    ASSERT_TRUE(sheet->setActivePage(CSetupPropSheet::kDatePage));
    for (const char* name :
         {"updateToPcTime", "samplingInterval", "startMode", "startDate", "stopTime", "pcDate"})
        EXPECT_FALSE(
            sheet->page(CSetupPropSheet::kDatePage)->findChild<QWidget*>(name)->isEnabled())
            << name;
    ASSERT_TRUE(sheet->setActivePage(CSetupPropSheet::kOptionPage));
    auto* option = sheet->page(CSetupPropSheet::kOptionPage);
    for (const char* name : {"clearMemory", "endlessLoop", "storeChannel0", "storeChannel1",
                             "celsius", "fahrenheit", "loadSettings", "saveSettings"})
        EXPECT_FALSE(option->findChild<QWidget*>(name)->isEnabled()) << name;
    EXPECT_TRUE(option->findChild<QWidget*>("totalLock")->isEnabled());
}

TEST_F(SetupSheetTest, ClearMemoryAsksAndStartsTheChain) {
    open(kKindKX410, "KX410     ");
    ASSERT_TRUE(sheet->setActivePage(CSetupPropSheet::kOptionPage));
    auto* clear = sheet->page(CSetupPropSheet::kOptionPage)->findChild<QPushButton*>("clearMemory");
    // The first answer is No, so nothing starts. The second is Yes, which starts the clear once.
    // KX410 is asked with the three-channel wording both times.
    host.scripted.answers = {false, true};
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(host.clearMemoryStarts, 0);
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(host.clearMemoryStarts, 1);
    EXPECT_EQ(host.scripted.texts(),
              (std::vector<std::string>{std::string(t::kAskClearMemory_ND),
                                        std::string(t::kAskClearMemory_ND)}));
}

TEST_F(SetupSheetTest, UpdateBoxSetsTheClockToThePcTimeWhenLeft) {
    open(kKindKX430, "KX430     ");
    ASSERT_TRUE(sheet->setActivePage(CSetupPropSheet::kDatePage));
    auto* date = sheet->page(CSetupPropSheet::kDatePage);
    EXPECT_FALSE(date->findChild<QWidget*>("pcDate")->isEnabled());
    // The PC date control is usable only while the update box is ticked.
    date->findChild<QCheckBox*>("updateToPcTime")->setChecked(true);
    EXPECT_TRUE(date->findChild<QWidget*>("pcDate")->isEnabled());
    // Total lock with a manual start: the date page warns when the mode goes to Manual.
    next.lockType = 1;
    date->findChild<QComboBox*>("startMode")->setCurrentIndex(0);
    EXPECT_FALSE(date->findChild<QWidget*>("startDate")->isEnabled());
    EXPECT_EQ(host.scripted.texts(),
              std::vector<std::string>{std::string(t::kWarnManualWithTotalLock)});

    // Leaving the page writes the PC time into next.instrDateTime, which must fall between a
    // second before and a second after the switch. The stored clock has whole seconds, so the
    // lower bound drops its milliseconds. For example, 10:00:00.700 becomes 10:00:00.000.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(sheet->setActivePage(CSetupPropSheet::kAlarmPage));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    const SetupDateTime& c = next.instrDateTime;
    const QDateTime clock(QDate(c.year, c.month, c.day), QTime(c.hour, c.minute, c.second));
    EXPECT_GE(clock, before.addMSecs(-before.time().msec()));
    EXPECT_LE(clock, after);
    EXPECT_EQ(next.startType, 0);
    // Going to Manual only locks START and STOP; they keep what they showed.
    EXPECT_EQ(next.startRecDateTime, current.startRecDateTime);
}

TEST_F(SetupSheetTest, SelectDialogLoadsTheChosenSettingsIntoTheNewBlock) {
    // Saving needs the CustomSettings folder inside the workspace to exist.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("CustomSettings")));
    SetupBlock saved = ReadBlock("KX420");
    saved.htAlarm = 333;
    saved.userCode = "      Warehouse";
    ASSERT_EQ(SaveCustomSettings(host.workspace(), "warehouse", saved).status, SaveStatus::Saved);

    SetupBlock cur, nxt;
    // The dialog lists the saved names. Accepting with a row selected loads that file into both
    // blocks: nxt gets the alarms and a trimmed user code, and cur gets the saved clock.
    CSelCustomSettingDlg dialog(host.workspace(), cur, nxt, host.prompt());
    auto* list = dialog.findChild<QListWidget*>("customSettingsList");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "warehouse");
    list->setCurrentRow(0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(nxt.htAlarm, 333);
    EXPECT_EQ(nxt.userCode, "Warehouse");
    EXPECT_EQ(cur.instrDateTime, saved.instrDateTime);
    EXPECT_EQ(host.scripted.texts(), std::vector<std::string>{});
}

} // namespace
} // namespace qv7

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
