// The service calibration through the main window, offscreen, against the simulator on
// a pseudo-terminal: the menu command, the type dialog, the progress dialog, the report.

#include "ChildProcess.h"
#include "GuiFixture.h"

#include "app/CommandSets.h"
#include "comm/PortSettings.h"
#include "config/CCalibrationProgressDlg.h"
#include "config/CSelCalibTypeDlg.h"
#include "config/CSetSerialNum.h"
#include "config/CalibrationTexts.h"
#include "config/CalibrationWindows.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <csignal>
#include <ctime>
#include <fstream>
#include <iterator>

namespace qv7 {
namespace {

using namespace std::chrono_literals;

// The local calendar day of the current time; localtime_r fills a tm that the caller owns.
std::tm Today() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

// The day's service password, worked out as the service desk does.
std::string DeskPassword() {
    const std::tm day = Today();
    // Year, month and day are mixed into one integer and only the last six digits are kept, so the
    // result is below 1000000 and has at most six digits.
    const long long mixed =
        ((day.tm_year + 1900) * 372LL + (day.tm_mon + 1) * 31 + day.tm_mday) * 7919 % 1000000;
    const std::string digits = std::to_string(mixed);
    // Left-pads with zeros to exactly six characters.
    return std::string(6 - digits.size(), '0') + digits;
}

// Returns the radio button whose text matches exactly, or nullptr when none does.
QRadioButton* Choice(CSelCalibTypeDlg* dialog, const QString& text) {
    for (QRadioButton* button : dialog->findChildren<QRadioButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

class GuiCalibration : public GuiSimulatorTest {
  protected:
    // A calibration waits for readings as well as for replies.
    ::testing::AssertionResult waitFor(const char* what, const std::function<bool()>& condition) {
        // Every wait in these tests is allowed up to 30 seconds.
        return GuiSimulatorTest::waitFor(what, condition, 30s);
    }
    // Searches every prompt shown so far, not only the latest.
    bool shown(const std::string& text) const {
        const auto all = prompt.texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
};

TEST_F(GuiCalibration, InternalTemperatureOfAKX430ThroughTheWindow) {
    CMainFrame& f = startWithSimulator({"--model", "KX430", "--serial", "43000001", "--verbose"});
    f.onCommand(ID_INSTR_CONNECT);
    // Waits until the logger is identified and the link is idle, with nothing queued, no command
    // in flight and no operation pending.
    ASSERT_TRUE(waitFor("the identification", [&] {
        return f.frameState().connected && f.link().queuedCount() == 0 &&
               !f.link().currentCommand() && f.link().pendingOperation() == kPendingNone;
    }));
    CalibrationWindows& windows = f.calibrationCommands().windows();
    // Answering askPassword here supplies the day's password without showing a password dialog.
    windows.askPassword = [] { return std::optional<std::string>(DeskPassword()); };
    // Command states are recomputed after the connection, so the calibration entry reflects it.
    f.updateCommandStates();
    ASSERT_TRUE(f.commandAction(ID_OPTION_CALIBRATION)->isEnabled());
    f.onCommand(ID_OPTION_CALIBRATION);

    CSelCalibTypeDlg* types = windows.typeDialog();
    ASSERT_TRUE(types->isVisible());
    EXPECT_TRUE(Choice(types, "Internal Temp")->isEnabled());
    EXPECT_TRUE(Choice(types, "External Temp")->isEnabled());
    EXPECT_FALSE(Choice(types, "RH")->isEnabled()) << "a KX430 has no humidity probe";
    Choice(types, "Internal Temp")->click();
    // The first button of the box is taken as OK.
    types->findChild<QDialogButtonBox*>()->buttons().first()->click(); // OK
    EXPECT_FALSE(types->isVisible());
    ASSERT_TRUE(windows.progressDialog() && windows.progressDialog()->isVisible());

    ASSERT_TRUE(waitFor("the logger's acceptance",
                        [&] { return shown("Internal T calibration successful"); }));
    EXPECT_FALSE(windows.progressDialog()->isVisible());
    EXPECT_EQ(windows.progressDialog()->caption(),
              QStringLiteral("Internal T calibration  - step 3/3 -"));
    // 16 readings were taken across the three steps.
    EXPECT_EQ(windows.progressDialog()->readingsTaken(), 16);
    EXPECT_TRUE(types->isVisible()) << "the type dialog stays for the next step";
    // The instruction for the next step was shown.
    EXPECT_TRUE(shown("Inserire resistenza +80 \xB0"
                      "C (1460.54 Ohm) e poi premere il tasto OK"));

    char date[16];
    const std::tm day = Today();
    std::strftime(date, sizeof date, "%Y%m%d", &day);
    // The report's path carries today's date as YYYYMMDD.
    std::ifstream in(dir.filePath(QStringLiteral("LogCalibration/KX430_43000001_CalReport_%1.txt")
                                      .arg(QString::fromLatin1(date)))
                         .toStdString(),
                     std::ios::binary);
    const std::string report{std::istreambuf_iterator<char>(in), {}};
    const std::string key = "allo strumento: ";
    const auto at = report.find(key);
    ASSERT_NE(at, std::string::npos) << report;
    // The 20 characters after the key are the parameter the report says went to the instrument.
    const std::string parameter = report.substr(at + key.size(), 20);
    // The simulator is stopped with SIGTERM, allowing 5 seconds, before its log is searched.
    sim_.stop(SIGTERM, 5s);
    // The verbose log must show the WJ command carrying that parameter, followed by its reply.
    EXPECT_NE(sim_.errors().find("WJ" + parameter + " -> &"), std::string::npos);
}

// The humidity calibration asks for the container in "RH Calibration": Cancel there starts
// nothing and brings the type dialog back; 75% shows its container, and Cancel in the
// progress dialog, confirmed, ends the calibration with the abort line.
TEST_F(GuiCalibration, HumidityContainerChoiceAndCancel) {
    CMainFrame& f = startWithSimulator({"--model", "KX420-2", "--serial", "42000002", "--verbose"});
    f.onCommand(ID_INSTR_CONNECT);
    ASSERT_TRUE(waitFor("the identification", [&] {
        return f.frameState().connected && f.link().queuedCount() == 0 &&
               !f.link().currentCommand() && f.link().pendingOperation() == kPendingNone;
    }));
    // A temperature calibration of the day comes before the humidity.
    char date[16];
    const std::tm day = Today();
    std::strftime(date, sizeof date, "%Y%m%d", &day);
    // mkpath creates LogCalibration when it is missing; the report file is named with today's date
    // in the same way as the report the calibration writes.
    QDir(dir.path()).mkpath(QStringLiteral("LogCalibration"));
    writeFile(QStringLiteral("LogCalibration/KX420-2_42000002_CalReport_%1.txt")
                  .arg(QString::fromLatin1(date)),
              "2026/12/13 09:00: External T Calibration\r\r\n");
    CalibrationWindows& windows = f.calibrationCommands().windows();
    windows.askPassword = [] { return std::optional<std::string>(DeskPassword()); };
    f.updateCommandStates();
    f.onCommand(ID_OPTION_CALIBRATION);
    CSelCalibTypeDlg* types = windows.typeDialog();
    ASSERT_TRUE(types->isVisible());
    ASSERT_TRUE(Choice(types, "RH")->isEnabled());

    // Answers the container question with the button of that text; what it offered.
    QStringList offered;
    QString title;
    // The answer is scheduled with singleShot(0) so that it runs inside the modal box that
    // chooseRh opens. button is captured by copy because the timer fires after this call returns.
    // It records the title and the button texts with '&' stripped, then clicks the matching
    // button.
    const auto answerContainer = [&](const QString& button) {
        QTimer::singleShot(0, [&, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            offered.clear();
            for (QAbstractButton* b : box->buttons())
                offered << b->text().remove('&');
            for (QAbstractButton* b : box->buttons())
                if (b->text().remove('&') == button)
                    b->click();
        });
    };
    const auto chooseRh = [&] {
        Choice(types, "RH")->click();
        types->findChild<QDialogButtonBox*>()->buttons().first()->click(); // OK
    };

    answerContainer(QStringLiteral("Cancel"));
    chooseRh();
    EXPECT_EQ(title, QStringLiteral("RH Calibration"));
    // Sorting makes the check independent of the order of the buttons.
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"33%", "75%", "Cancel"}));
    // No progress dialog is showing.
    EXPECT_FALSE(f.calibrationCommands().windows().progressDialog() &&
                 windows.progressDialog()->isVisible());
    EXPECT_TRUE(types->isVisible()) << "the type dialog is offered again";
    EXPECT_EQ(f.link().queuedCount(), 0) << "nothing is sent to the logger";

    // Clearing the prompts makes shown() see only what follows.
    prompt.shown.clear();
    answerContainer(QStringLiteral("75%"));
    chooseRh();
    EXPECT_TRUE(shown(texts::kReferenceRh75));
    ASSERT_TRUE(windows.progressDialog() && windows.progressDialog()->isVisible());
    // Waiting for a first reading makes the cancel interrupt a calibration that is already
    // running.
    ASSERT_TRUE(
        waitFor("a reading", [&] { return windows.progressDialog()->readingsTaken() > 0; }));

    // Cancel, not confirmed, goes on; confirmed, it ends the calibration.
    prompt.answers = {false};
    windows.progressDialog()->reject();
    EXPECT_TRUE(windows.progressDialog()->isVisible());
    prompt.answers = {true};
    windows.progressDialog()->reject();
    EXPECT_TRUE(shown(texts::kConfirmCalibrationExit));
    EXPECT_FALSE(windows.progressDialog()->isVisible());
    // The abort line goes to the report whose name carries no date.
    std::ifstream in(
        dir.filePath(QStringLiteral("LogCalibration/KX420-2_42000002_CalReport.txt")).toStdString(),
        std::ios::binary);
    const std::string abortLog{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(abortLog.find("Calibration ABORT by user"), std::string::npos) << abortLog;
    // Waits for the link to drain before the test ends.
    ASSERT_TRUE(waitFor("an idle link",
                        [&] { return f.link().queuedCount() == 0 && !f.link().currentCommand(); }));
}

TEST(CalibrationDialogs, TheSequenceOffersOnlyTheHumidityOfItsModels) {
    CSelCalibTypeDlg dialog;
    // A KX420-1 at the humidity step is offered nothing, and OK stays disabled.
    dialog.offer(EnabledCalibrations("KX420-1", true), kCalHumidity);
    const QAbstractButton* ok = dialog.findChild<QDialogButtonBox*>()->buttons().first();
    EXPECT_FALSE(ok->isEnabled());
    for (const char* text :
         {"Set serial Number", "Internal Temp", "External Temp", "RH", "Set default settings"})
        EXPECT_FALSE(Choice(&dialog, text)->isEnabled()) << text;

    // A KX410-2 at the same step gets RH enabled and preselected, and OK enabled.
    dialog.offer(EnabledCalibrations("KX410-2", true), kCalHumidity);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(Choice(&dialog, "RH")->isEnabled());
    EXPECT_TRUE(Choice(&dialog, "RH")->isChecked());
    dialog.offer(EnabledCalibrations("KX420-2", false), kCalExternalKX420_2);
    EXPECT_EQ(dialog.choice(), kCalExternal) << "the KX420-2's probe shows as External Temp";
}

TEST(CalibrationDialogs, ASerialNumberThatCannotBeWrittenIsRefused) {
    ScriptedPrompt prompt;
    CSetSerialNum dialog(prompt);
    // A fixed date and time, so that the clock can be compared afterwards.
    dialog.dateEdit()->setDate(QDate(2026, 12, 13));
    dialog.timeEdit()->setTime(QTime(9, 30, 5));
    // An empty serial and one with a space are both refused, and each refusal shows the rule text.
    for (const char* bad : {"", "AB 12"}) {
        dialog.serialEdit()->setText(QString::fromLatin1(bad));
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << bad;
        ASSERT_FALSE(prompt.shown.empty());
        EXPECT_EQ(prompt.shown.back().text, texts::kSerialNumberRule);
    }
    dialog.serialEdit()->setText(QStringLiteral("QV000777"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.serialNumber(), "QV000777");
    // The clock combines the edits' date and time, with the last field true.
    EXPECT_EQ(dialog.clock(), (SetupDateTime{2026, 12, 13, 9, 30, 5, true}));
}

} // namespace
} // namespace qv7
