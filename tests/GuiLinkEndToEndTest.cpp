// The main window against the logger simulator on a pseudo-terminal: the menu commands
// as a user gives them, the real serial port and event thread, the real timers.

#include "ChildProcess.h"
#include "GuiFixture.h"

#include "app/CQuorvana7View.h"
#include "comm/CInstrInfoDlg.h"
#include "comm/CWaitGetStatusDlg.h"
#include "comm/ComPortMap.h"
#include "comm/PortSettings.h"
#include "common/QtText.h"
#include "config/CReadCHDlg.h"
#include "config/CSetupPage.h"
#include "config/CSetupPropSheet.h"
#include "storage/CContMemDumpStatusInfoDlg.h"
#include "storage/CDownloadStatusDlg.h"
#include "storage/InstrumentRegistry.h"
#include "storage/NormalDownload.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <functional>
#include <set>

namespace qv7 {
namespace {

using namespace std::chrono_literals;

// Turns a path held as std::string back into a QString through the file-name encoding, the reverse
// of the QFile::encodeName the fixture uses.
QString Path(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The text of every row of the list in order, so that a test can count rows such as "Num Sample:
// 300".
QStringList ListTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

class GuiWithSimulator : public GuiSimulatorTest {
  protected:
    // The link is idle when nothing is queued, no command is in flight and no multi-step operation
    // is pending. Tests wait for this before giving the next command, so that the answers of one
    // exchange are not taken for those of the next.
    bool linkIdle() {
        InstrumentLink& link = frame->link();
        return link.queuedCount() == 0 && !link.currentCommand() &&
               link.pendingOperation() == kPendingNone;
    }
};

TEST_F(GuiWithSimulator, ConnectIdentifiesShowsTheInstrumentAndDisconnects) {
    // This run keeps the logger's own pace; startWithSimulator then leaves the link's pace as it
    // is.
    realPace_ = true;
    CMainFrame& f = startWithSimulator({"--model", "KX420-2", "--serial", "24681357"});
    // The identification goes on in the event loop after onCommand returns, hence the wait for the
    // information window.
    f.onCommand(ID_INSTR_CONNECT);
    ASSERT_TRUE(waitFor("the information window and an idle link", [&] {
        return f.infoWindow() && linkIdle();
    })) << prompt.texts().size();

    // The status names the port and its line settings once the logger has answered.
    EXPECT_EQ(f.connectionStatus(), QStringLiteral("Connected to COM1 9600 8,N,1"));
    EXPECT_TRUE(f.windowTitle().startsWith(
        QStringLiteral("Quorvana7 KX420-2 - Instr SN: 24681357 - UserID: ")))
        << f.windowTitle().toStdString();
    EXPECT_TRUE(f.infoWindow()->isVisible());
    EXPECT_EQ(f.infoWindow()->field(1), QStringLiteral("24681357"));
    EXPECT_TRUE(f.frameState().connected);
    EXPECT_TRUE(f.frameState().infoSeen);
    EXPECT_TRUE(f.titleTimerActive());
    // While connected, Connect and File Open are disabled and Setup is enabled.
    EXPECT_FALSE(f.commandAction(ID_INSTR_CONNECT)->isEnabled());
    EXPECT_TRUE(f.commandAction(ID_INSTR_SETUP)->isEnabled());
    EXPECT_FALSE(f.commandAction(ID_FILE_OPEN)->isEnabled());

    // The information window's OK offers to register the unknown instrument.
    prompt.answers = {false};
    f.infoWindow()->accept();
    EXPECT_EQ(prompt.texts().back(),
              "For your instrument doesn't exist any Instr-File. Do you want to create it ?");

    f.onCommand(ID_INSTR_DISCONNECT);
    EXPECT_EQ(f.connectionStatus(), QStringLiteral("Disconnected"));
    EXPECT_FALSE(f.frameState().connected);
    EXPECT_TRUE(f.commandAction(ID_INSTR_CONNECT)->isEnabled());
    // With no data open the instrument leaves the title, and no tick brings it back.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Quorvana7"));
    EXPECT_FALSE(f.titleTimerActive());
    // The tick is called by hand to show that it no longer restores the instrument in the title.
    f.titleTick();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Quorvana7"));

    // And the same logger can be connected again.
    f.onCommand(ID_INSTR_CONNECT);
    EXPECT_TRUE(waitFor("a connection and an idle link",
                        [&] { return f.frameState().connected && linkIdle(); }));
    EXPECT_EQ(f.connectionStatus(), QStringLiteral("Connected to COM1 9600 8,N,1"));
}

// The simulator answers on COM7 while the workspace names COM1; with automatic detection the
// program must try ports until one answers, then store 7 as its port.
TEST_F(GuiWithSimulator, AutoDetectTakesThePortWhereTheLoggerAnswers) {
    CMainFrame& f = startWithSimulator({"--model", "KX430"}, 7);
    // Set on the running application's settings after start(), so that the connect below reads it.
    f.app().portSettings.autoDetect = true;
    f.onCommand(ID_INSTR_CONNECT);
    ASSERT_TRUE(waitFor("the information window and an idle link",
                        [&] { return f.infoWindow() && linkIdle(); }));
    EXPECT_EQ(f.connectionStatus(), QStringLiteral("Connected to COM7 9600 8,N,1"));
    EXPECT_EQ(f.app().portSettings.port, 7);
    // The pane stays hidden because the simulator was started without --recording.
    EXPECT_TRUE(f.findChild<QLabel*>("recordingPane")->isHidden()) << "the logger is idle";
}

// Connect holds the window while it opens the port and waits for the logger; what the
// window's own event loop shows meanwhile is the port, its device and the busy pointer.
TEST_F(GuiWithSimulator, ConnectShowsThePortAndDeviceItTriesWithTheBusyPointer) {
    CMainFrame& f = startWithSimulator({});
    // The busy status names the device that the workspace's port map gives for COM1, the
    // simulator's pseudo-terminal.
    const QString connecting =
        QStringLiteral("Connecting to COM1 (%1)...")
            .arg(QString::fromStdString(ComPortMap::Load(f.app().workspace).devicePath(1)));
    QStringList busyStatus;
    QTimer watch;
    // A zero interval fires on every pass of the event loop, including the passes that the connect
    // command runs itself while it holds the window. A status is kept only while the wait cursor
    // is set.
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QCursor* pointer = QApplication::overrideCursor();
        if (pointer && pointer->shape() == Qt::WaitCursor)
            busyStatus << f.connectionStatus();
    });
    watch.start();
    // onCommand runs to its end here; whatever the timer saw came from event processing during the
    // call.
    f.onCommand(ID_INSTR_CONNECT);
    watch.stop();
    EXPECT_TRUE(busyStatus.contains(connecting)) << busyStatus.join('|').toStdString();
    // By the time connect returns, the override cursor has been restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the pointer is back";
    ASSERT_TRUE(waitFor("a connection and an idle link",
                        [&] { return f.frameState().connected && linkIdle(); }));
    EXPECT_EQ(f.connectionStatus(), QStringLiteral("Connected to COM1 9600 8,N,1"));
}

TEST_F(GuiWithSimulator, StatusBarSaysRecordingBesideThePortWhileTheLoggerRecords) {
    // --recording makes the simulated logger report that it is recording.
    CMainFrame& f = startWithSimulator({"--recording"});
    f.onCommand(ID_INSTR_CONNECT);
    ASSERT_TRUE(waitFor("the information window and an idle link",
                        [&] { return f.infoWindow() && linkIdle(); }));
    const QLabel* recording = f.findChild<QLabel*>("recordingPane");
    ASSERT_TRUE(recording);
    EXPECT_FALSE(recording->isHidden());
    EXPECT_EQ(recording->text(), QStringLiteral("Recording"));
    f.onCommand(ID_INSTR_DISCONNECT);
    // Disconnect hides the pane again.
    EXPECT_TRUE(recording->isHidden());
}

TEST_F(GuiWithSimulator, NoLoggerGivesTheFailureMessageAndStatus) {
    CMainFrame& f = start(); // no simulator; COM2's default device does not exist here
    f.onCommand(ID_INSTR_CONNECT);
    // Exactly one message, the failure to open the port, and nothing after it.
    ASSERT_EQ(prompt.texts().size(), 1u);
    // rfind with position 0 finds the text only at the start, so this checks that the message
    // begins with that line.
    EXPECT_EQ(prompt.texts()[0].rfind("Error : fail opening COM port.\n", 0), 0u);
    EXPECT_NE(prompt.texts()[0].find(": no such device: is the logger's cable plugged in?"),
              std::string::npos)
        << prompt.texts()[0];
    EXPECT_EQ(f.connectionStatus(), QStringLiteral("Error : connection failure"));
    EXPECT_FALSE(f.frameState().connected);
}

// Reads the setup through the menu; the modal sheet is handed to edit, which then
// presses "Apply All" (true) or "Cancel" (false).
::testing::AssertionResult RunSetupSheet(CMainFrame& f,
                                         const std::function<bool(CSetupPropSheet&)>& edit,
                                         const std::function<bool()>& idle,
                                         test::ChildProcess& simulator) {
    // seen lets edit run once only, even if the timer fires again while the sheet is still
    // closing.
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* sheet = qobject_cast<CSetupPropSheet*>(QApplication::activeModalWidget());
        if (!sheet || seen)
            return;
        seen = true;
        if (edit(*sheet))
            sheet->accept();
        else
            sheet->reject();
    });
    // The sheet may open only after the link has read the setup, so it is polled for every 50 ms
    // rather than caught with a single shot.
    poll.start(50);
    f.onCommand(ID_INSTR_SETUP);
    // Two waits, so that a failure tells whether the sheet never came or the exchange
    // after it never ended.
    auto done = WaitFor("the setup sheet", [&] { return seen; }, &simulator);
    if (!done)
        return done;
    // A sheet closed with "Apply All" is followed by a write to the logger; one closed with
    // "Cancel" is not, and the wait covers both.
    done = WaitFor("the link's exchange after the sheet", idle, &simulator);
    if (!done)
        return done;
    // progressWindow() is dereferenced, so the frame must have created it by now.
    return WaitFor(
        "the progress window to close", [&] { return !f.progressWindow()->isVisible(); },
        &simulator);
}

TEST_F(GuiWithSimulator, SetupEditedInTheSheetIsWrittenAndReadBack) {
    realPace_ = true;
    CMainFrame& f = startWithSimulator({"--model", "KX420-2"});
    f.onCommand(ID_INSTR_CONNECT);
    ASSERT_TRUE(waitFor("the information window and an idle link",
                        [&] { return f.infoWindow() && linkIdle(); }));
    const auto idle = [&] { return linkIdle(); };

    ASSERT_TRUE(RunSetupSheet(
        f,
        [](CSetupPropSheet& sheet) {
            EXPECT_EQ(sheet.tabWidget()->count(), 5);
            EXPECT_TRUE(sheet.setActivePage(CSetupPropSheet::kDatePage));
            // Index 7 of the sampling list; it is read back below as sampleTime 7.
            sheet.page(CSetupPropSheet::kDatePage)
                ->findChild<QComboBox*>("samplingInterval")
                ->setCurrentIndex(7); // 10 min
            EXPECT_TRUE(sheet.setActivePage(CSetupPropSheet::kAlarmPage));
            QWidget* alarms = sheet.page(CSetupPropSheet::kAlarmPage);
            alarms->findChild<QCheckBox*>("alarmEnable0")->setChecked(true);
            // -12.5 and -30 are read back below as -125 and -300, in tenths.
            alarms->findChild<QLineEdit*>("alarmMax0")->setText("-12.5");
            alarms->findChild<QLineEdit*>("alarmMin0")->setText("-30");
            EXPECT_TRUE(sheet.setActivePage(CSetupPropSheet::kOptionPage));
            QWidget* option = sheet.page(CSetupPropSheet::kOptionPage);
            // Total lock and display 1 are read back as lockType 1 and displayType 1.
            option->findChild<QRadioButton*>("totalLock")->setChecked(true);
            option->findChild<QRadioButton*>("display1")->setChecked(true);
            option->findChild<QCheckBox*>("storeChannel1")->setChecked(false);
            return true;
        },
        idle, sim_))
        << ::testing::PrintToString(prompt.texts());

    // A second read, at the test pace, gives back what was applied.
    f.link().setPace(LinkPace::Test());
    ASSERT_TRUE(RunSetupSheet(
        f, [](CSetupPropSheet&) { return false; }, idle, sim_))
        << ::testing::PrintToString(prompt.texts());
    const SetupBlock& read = f.app().currentBlock;
    EXPECT_EQ(read.sampleTime, 7);
    EXPECT_EQ(read.htAlarm, -125);
    EXPECT_EQ(read.ltAlarm, -300);
    EXPECT_EQ(read.lockType, 1);
    EXPECT_EQ(read.displayType, 1);
    // Of the two bits in mask 0x06, only 0x02 is expected to be set.
    EXPECT_EQ(read.config & 0x06, 0x02) << "only channel 1 stored";
    EXPECT_TRUE(read.flags & 0x08) << "alarm of channel 1 enabled";
    EXPECT_EQ(read.model, "KX420-2");
}

TEST_F(GuiWithSimulator, DownloadOfARegisteredLoggerIsSealedLoadedAndCompliant) {
    realPace_ = true;
    CMainFrame& f = startWithSimulator({"--model", "KX420-2", "--serial", "11223344"});
    // Registered with a location: the download is sealed.
    writeFile(QStringLiteral("Instr_ContMem.txt"),
              "KX420-2;11223344;   QUORVANA7 SIM#Cold room 2;11223344_HistoryFile.dlg\r\r\n");
    f.onCommand(ID_INSTR_CONNECT);
    ASSERT_TRUE(waitFor("the information window and an idle link",
                        [&] { return f.infoWindow() && linkIdle(); }));
    // No to the registration offer; the registry line written above already names this serial.
    prompt.answers = {false};
    f.infoWindow()->accept();
    // The title shows compliance as soon as the information is accepted, before any download.
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("*** DATA COMPLIANT TO EN12830 ***")))
        << f.windowTitle().toStdString();

    // At the logger's own pace a download of two reports takes long, hence the 60 s wait.
    f.onCommand(ID_INSTR_DOWNLOAD);
    ASSERT_TRUE(waitFor(
        "the downloaded file to be opened", [&] { return !f.app().openFilePath.empty(); }, 60s))
        << ::testing::PrintToString(prompt.texts());
    // A download is written to dump_file.dlg1 in the workspace and opened from there.
    EXPECT_EQ(f.app().openFilePath, f.app().workspace.path("dump_file.dlg1"));
    EXPECT_TRUE(f.view().documentText().contains(QStringLiteral("Report 2")));
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("*** DATA COMPLIANT TO EN12830 ***")));
    EXPECT_FALSE(f.downloadWindow()->isVisible());
    EXPECT_FALSE(f.commandAction(ID_INSTR_DOWNLOAD)->isEnabled()) << "a file is open now";

    // A complete download leaves no .partial file behind.
    EXPECT_FALSE(QFile::exists(Path(f.app().workspace.path("dump_file.dlg1.partial"))));

    // The view: the report list, a click on the second report, the table and the graph.
    // Every sample the logger holds arrived: two reports of 300.
    QListWidget* reports = f.view().reportList();
    // Two reports give eight rows in the list, two of which carry the sample count.
    ASSERT_EQ(reports->count(), 8);
    EXPECT_EQ(ListTexts(reports).count(QStringLiteral("Num Sample: 300")), 2)
        << ListTexts(reports).join('|').toStdString();
    // The first report is current after loading; selecting row 4 makes the second one current.
    EXPECT_EQ(f.app().document.currentEntry, 1);
    reports->setCurrentRow(4);
    EXPECT_EQ(f.app().document.currentEntry, 2);
    // The table shows one row for each row of the document's current report.
    EXPECT_EQ(f.view().dataTable()->model()->rowCount(),
              static_cast<int>(f.app().document.rows.size()));
    // A KX420-2 has two channels; the second one's unit column reads RH.
    EXPECT_EQ(f.view().channelList()->rowCount(), 2);
    EXPECT_EQ(f.view().channelList()->item(1, 1)->text(), QStringLiteral("RH"));
    ASSERT_TRUE(f.commandAction(ID_VIEW_GRAPH)->isEnabled());
    f.onCommand(ID_VIEW_GRAPH);
    ASSERT_NE(f.view().graph(), nullptr);
    EXPECT_TRUE(f.commandAction(ID_VIEW_TABLE)->isEnabled());
    // Graph mode enables the Table command but not the zoom tool.
    EXPECT_FALSE(f.commandAction(ID_TOOL_ZOOM_IN)->isEnabled()) << "the zoom tool is off";
    f.onCommand(ID_VIEW_TABLE);
    // Back in table mode, the Table command is disabled because it is the current mode.
    EXPECT_FALSE(f.commandAction(ID_VIEW_TABLE)->isEnabled());

    // Opened again from the disk, after a disconnect and File > Close, which asks first:
    // the download was never saved under a name of its own.
    f.onCommand(ID_INSTR_DISCONNECT);
    // No to the question whether to save before closing.
    prompt.answers = {false};
    f.onCommand(ID_FILE_CLOSE_DATA);
    EXPECT_EQ(prompt.texts().back(),
              "Do you want to save current data before starting new session ?");
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Quorvana7"));
    // Reopened from the disk, the file still carries the location from the registry line, the part
    // after '#'.
    ASSERT_TRUE(f.openDataFile(f.app().workspace.path("dump_file.dlg1")));
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Location: Cold room 2")));
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("*** DATA COMPLIANT TO EN12830 ***")));

    // Rows selected in the table make an average; New session clears the view.
    EXPECT_FALSE(f.commandAction(ID_TOOL_CALC_AVG)->isEnabled());
    // Selecting one row is enough to enable the average tool.
    f.view().dataTable()->selectRow(3);
    EXPECT_TRUE(f.commandAction(ID_TOOL_CALC_AVG)->isEnabled());
    // Counts the prompts so far, so that any question raised by New session shows up.
    const std::size_t shown = prompt.shown.size();
    f.onCommand(ID_INSTR_NEW_SESSION);
    EXPECT_EQ(prompt.shown.size(), shown) << "a file opened from the disk needs no saving";
    EXPECT_TRUE(f.app().openFilePath.empty());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Quorvana7"));
    EXPECT_EQ(f.view().reportList()->count(), 0);
}

// "Dump finished" tells where the download is and how many samples came, and its
// "Save as..." runs File > Save as on the loaded download.
TEST_F(GuiWithSimulator, DumpFinishedTellsWhereAndHowManyAndItsSaveAsSavesTheDownload) {
    // No realPace_ here: the link runs at the test pace.
    CMainFrame& f = startWithSimulator({"--model", "KX420-2", "--serial", "11223344"});
    f.onCommand(ID_INSTR_CONNECT);
    ASSERT_TRUE(waitFor("the information window and an idle link",
                        [&] { return f.infoWindow() && linkIdle(); }));
    prompt.answers = {false};
    f.infoWindow()->accept();

    // The target lies in the temporary workspace and is removed with it.
    const QString target = dir.filePath(QStringLiteral("kept.dlg"));
    QTimer chooser;
    // Polls every 10 ms for the file dialog that "Save as..." opens, then picks the target and
    // accepts.
    chooser.setInterval(10);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->selectFile(target);
            static_cast<QDialog*>(dialog)->accept(); // as the Save button does
        }
    });
    chooser.start();
    // Yes to downloading without a location, since this serial is not registered here.
    prompt.answers = {true}; // download without a location
    // Answers the offered action of the finished message, which leads to the file dialog above.
    prompt.offerAnswers = {true};
    f.onCommand(ID_INSTR_DOWNLOAD);
    ASSERT_TRUE(waitFor(
        "the download saved as chosen", [&] { return QFile::exists(target); }, 60s))
        << ::testing::PrintToString(prompt.texts());
    chooser.stop();

    // The entry that "Dump finished" left among the shown prompts, with its details and action.
    const auto finished = std::find_if(prompt.shown.begin(), prompt.shown.end(),
                                       [](const auto& s) { return s.text == "Dump finished"; });
    ASSERT_NE(finished, prompt.shown.end());
    const std::string dumpFile = f.app().workspace.path("dump_file.dlg1");
    // 600 samples are the two reports of 300 each, followed by the workspace path of the dump.
    EXPECT_EQ(finished->details, "Samples downloaded: 600\nData file: " + dumpFile);
    EXPECT_EQ(finished->action, "Save as...");
    EXPECT_EQ(ListTexts(f.view().reportList()).count(QStringLiteral("Num Sample: 300")), 2);
    QFile saved(target);
    QFile dump(Path(dumpFile));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly) && dump.open(QIODevice::ReadOnly));
    // The saved file equals the dump byte for byte.
    EXPECT_EQ(saved.readAll(), dump.readAll());

    // Saved under a name of its own, the download closes without a question.
    f.onCommand(ID_INSTR_DISCONNECT);
    const std::size_t shown = prompt.shown.size();
    f.onCommand(ID_FILE_CLOSE_DATA);
    // No new prompt: a download saved under its own name needs no question before closing.
    EXPECT_EQ(prompt.shown.size(), shown);
    EXPECT_TRUE(f.app().openFilePath.empty());
}

TEST_F(GuiWithSimulator, DownloadCutShortIsShownAsNotCompliantAndKeptAside) {
    // The logger refuses every "KN": only the page that comes with "KD" arrives.
    CMainFrame& f =
        startWithSimulator({"--model", "KX420-2", "--serial", "11223344", "--reject", "KN"});
    // Registered with a location, so a complete download would be sealed.
    writeFile(QStringLiteral("Instr_ContMem.txt"),
              "KX420-2;11223344;   QUORVANA7 SIM#Cold room 2;11223344_HistoryFile.dlg\r\r\n");
    // An earlier dump_file.dlg1 must survive the interrupted download below.
    writeFile(QStringLiteral("dump_file.dlg1"), "previous download");
    f.onCommand(ID_INSTR_CONNECT);
    ASSERT_TRUE(waitFor("the information window and an idle link",
                        [&] { return f.infoWindow() && linkIdle(); }));
    prompt.answers = {false};
    f.infoWindow()->accept();

    f.onCommand(ID_INSTR_DOWNLOAD);
    ASSERT_TRUE(waitFor(
        "the downloaded file to be opened", [&] { return !f.app().openFilePath.empty(); }, 60s))
        << ::testing::PrintToString(prompt.texts());
    const std::string partial = f.app().workspace.path("dump_file.dlg1.partial");
    // An interrupted download is opened from its .partial file, not from dump_file.dlg1.
    EXPECT_EQ(f.app().openFilePath, partial);
    // Only one page arrived: 60 samples in one report.
    EXPECT_EQ(ListTexts(f.view().reportList()).count(QStringLiteral("Num Sample: 60")), 1);
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("*** DATA NOT COMPLIANT TO EN12830 ***")))
        << f.windowTitle().toStdString();
    const auto texts = prompt.texts();
    // Both the interruption and the compliance warning were shown.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Dump Interrupted"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "WARNING:\nDATA NOT COMPLIANT TO EN12830."),
              texts.end());
    QFile previous(Path(f.app().workspace.path("dump_file.dlg1")));
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    // The previous download is untouched.
    EXPECT_EQ(previous.readAll(), QByteArray("previous download"));
    QFile kept(Path(partial));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_FALSE(kept.readAll().contains("QV07")) << "a partial download is never sealed";
}

// The simulator is started here without --no-pacing, and realPace_ stays false, but
// startWithSimulator is not used, so the link's pace is never set to the test pace.
TEST_F(GuiWithSimulator, StopDownloadKeepsThePartialFileUnsealedAndNotLoaded) {
    // At the logger's own 9600 baud the pages take long enough to press "Stop Download".
    std::vector<std::string> options = {"--samples",   "1200",
                                        "--com",       "1",
                                        "--workspace", QFile::encodeName(dir.path()).toStdString()};
    ASSERT_TRUE(sim_.start(QV7_SIM_BINARY, options));
    // The simulator's first line tells that it is ready.
    ASSERT_FALSE(sim_.readLine(10s).empty()) << sim_.errors();
    PortSettings settings;
    settings.port = 1;
    ASSERT_TRUE(
        WritePortSettings(Workspace(QFile::encodeName(dir.path()).toStdString()), settings));
    CMainFrame& f = start();
    f.onCommand(ID_INSTR_CONNECT);
    ASSERT_TRUE(waitFor("the information window and an idle link",
                        [&] { return f.infoWindow() && linkIdle(); }));
    prompt.answers = {false};
    f.infoWindow()->accept();

    f.onCommand(ID_INSTR_DOWNLOAD);
    // Waits until some samples have come, so that the stop falls in the middle of the download.
    ASSERT_TRUE(waitFor("the first samples of the download",
                        [&] { return f.normalDownload().sampleCount() > 0; }));
    EXPECT_TRUE(f.downloadWindow()->isVisible());
    prompt.answers = {true};
    // Yes to the confirmation the Stop button asks for.
    f.downloadWindow()->stopButton()->click();
    // The second-to-last prompt is the confirmation; the last one says where the partial file is,
    // as checked below.
    EXPECT_EQ(prompt.texts().end()[-2], "Confirm stop downloading ?");
    EXPECT_FALSE(f.normalDownload().isDumping());
    EXPECT_FALSE(f.frameState().busy);
    EXPECT_TRUE(f.app().openFilePath.empty()) << "a stopped download is not loaded";
    EXPECT_FALSE(f.downloadWindow()->isVisible());
    const std::string partial = f.app().workspace.path("dump_file.dlg1.partial");
    EXPECT_TRUE(QFile::exists(Path(partial)));
    // No complete dump file is made from a stopped download.
    EXPECT_FALSE(QFile::exists(Path(f.app().workspace.path("dump_file.dlg1"))));
    EXPECT_NE(prompt.texts().back().find(partial), std::string::npos) << "it says where";
    // The link goes on: the same logger answers the next command.
    f.onCommand(ID_INSTR_INFO);
    EXPECT_TRUE(waitFor("an idle link", [&] { return linkIdle(); }));
}

TEST_F(GuiWithSimulator, RingMemoryLoggerIsDumpedIntoItsHistory) {
    realPace_ = true;
    CMainFrame& f = startWithSimulator({"--ring-memory", "--serial", "31415926"});
    // Registered in code with a location and a history file name, so a ring dump goes into that
    // history.
    RegistryEntry entry{"KX420-2", "31415926", "   QUORVANA7 SIM", "Lab 1", "31415926_HistoryFile"};
    ASSERT_TRUE(RegisterInstrument(f.app().workspace, entry, prompt));
    f.onCommand(ID_INSTR_CONNECT);
    ASSERT_TRUE(waitFor("the information window and an idle link",
                        [&] { return f.infoWindow() && linkIdle(); }));
    prompt.answers = {false};
    f.infoWindow()->accept();

    // Polls for the dump choice and accepts it; any other modal window met on the way is accepted
    // too.
    bool choiceSeen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* choice = qobject_cast<CContMemDumpStatusInfoDlg*>(modal)) {
            choiceSeen = true;
            EXPECT_EQ(choice->warningLabel()->text(), QStringLiteral("Dump data"));
            choice->accept();
        } else if (auto* other = qobject_cast<QDialog*>(modal)) {
            // The overrun summary follows a dump whose samples have gaps; it is a window to
            // read and close, nothing this test waits for.
            other->accept();
        }
    });
    poll.start(50);
    f.onCommand(ID_INSTR_DOWNLOAD);
    ASSERT_TRUE(waitFor(
        "the downloaded file to be opened", [&] { return !f.app().openFilePath.empty(); }, 60s))
        << ::testing::PrintToString(prompt.texts());
    EXPECT_TRUE(choiceSeen);
    // A ring dump opens the registered history rather than dump_file.dlg1.
    EXPECT_EQ(f.app().openFilePath, HistoryFilePath(f.app().workspace, entry));
    // The history holds the dump under a "Download 1" heading.
    EXPECT_TRUE(f.view().documentText().contains(QStringLiteral("Download 1")));
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("*** DATA COMPLIANT TO EN12830 ***")))
        << f.windowTitle().toStdString();
    EXPECT_TRUE(f.frameState().ringData);
}

TEST_F(GuiWithSimulator, LoggerThatVanishesLeavesTheProgramReadyToConnectAgain) {
    // The simulator answers ten commands, as many as a connect takes, then closes the line.
    CMainFrame& f = startWithSimulator({"--close-after", "10"});
    f.onCommand(ID_INSTR_CONNECT);
    ASSERT_TRUE(waitFor("the connection", [&] { return f.frameState().connected; }));
    // The simulator may be gone by now; the program notices the closed line on its own.
    ASSERT_TRUE(WaitFor(
        "the program to notice the closed line", [&] { return !f.frameState().connected; },
        nullptr))
        << ::testing::PrintToString(prompt.texts());
    // The loss shows as a connection failure, and the program can connect again.
    EXPECT_EQ(f.connectionStatus(), QStringLiteral("Error : connection failure"));
    EXPECT_EQ(prompt.texts().back(), "ERROR: Instrument not responding.");
    EXPECT_TRUE(f.commandAction(ID_INSTR_CONNECT)->isEnabled());
    // Commands queued at the time of the loss are dropped.
    EXPECT_EQ(f.link().queuedCount(), 0u);
}

// The logger goes away at a step of each operation: the program says so once, closes its
// progress windows, keeps what came, and connects again once a logger is back.
TEST_F(GuiWithSimulator, UnpluggedLoggerIsReportedOnceAndConnectsAgain) {
    enum class Operation { Identify, ReadSetup, WriteSetup, Download, RingDump };
    struct Case {
        const char* name;
        Operation operation;
        int closeAfter; // commands the simulator answers, the presence check included
        bool pagesCome;
        // The ring dump's choice is answered only once the logger has gone: the user
        // was reading it when the cable came out.
        bool choiceAfterLoss = false;
    };
    // Ten commands connect; the setup read takes 23 more, a normal download "RH", "KD"
    // and a "KN" per page, a ring dump eight reads before its "KD" and a "KN" per page.
    const Case cases[] = {
        {"identification", Operation::Identify, 4, false},
        {"setup read", Operation::ReadSetup, 15, false},
        {"setup write", Operation::WriteSetup, 35, false},
        {"download", Operation::Download, 14, true},
        {"ring dump's choice", Operation::RingDump, 18, false, true},
        {"ring dump", Operation::RingDump, 21, true},
    };
    // From the counts above: 4 stops identification within its ten commands; 15 stops the setup
    // read after five of its 23; 35 lets the read (33) finish and cuts the write; 14 lets a
    // download reach "RH", "KD" and two "KN" pages; 18 is ten plus the ring dump's eight reads; 21
    // adds "KD" and two "KN".
    const std::string notResponding = "ERROR: Instrument not responding.";
    // How many prompts so far read exactly this text.
    const auto countOf = [&](const std::string& text) {
        const auto texts = prompt.texts();
        return std::count(texts.begin(), texts.end(), text);
    };
    // The workspace stays between cases, so each serial is registered once only; a second
    // registration would raise prompts of its own.
    std::set<std::string> registered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool ring = c.operation == Operation::RingDump;
        // The model options are kept apart, so that the simulator can be started again below
        // without --close-after.
        std::vector<std::string> model = {"--serial", ring ? "31415926" : "11223344"};
        if (ring)
            model.push_back("--ring-memory");
        std::vector<std::string> options = model;
        options.insert(options.end(), {"--close-after", std::to_string(c.closeAfter)});
        // The previous case's simulator is stopped before a new one takes COM1.
        if (sim_.running())
            sim_.stop(SIGTERM, 5s);
        const RegistryEntry entry{"KX420-2", ring ? "31415926" : "11223344", "   QUORVANA7 SIM",
                                  "Lab 1", ring ? "31415926_HistoryFile" : "11223344_HistoryFile"};
        CMainFrame& f = startWithSimulator(options);
        if (registered.insert(entry.serialNumber).second) {
            ASSERT_TRUE(RegisterInstrument(f.app().workspace, entry, prompt));
        }
        // Clears the registration prompts, so that the counts below cover this case only.
        prompt.shown.clear();

        // A modal window of the operation (the setup pages, the ring dump's choice) is
        // answered as a user would.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // The sheet is edited as in the setup test and accepted, so a write follows the read.
            if (auto* sheet = qobject_cast<CSetupPropSheet*>(modal)) {
                sheet->setActivePage(CSetupPropSheet::kDatePage);
                sheet->page(CSetupPropSheet::kDatePage)
                    ->findChild<QComboBox*>("samplingInterval")
                    ->setCurrentIndex(7);
                sheet->setActivePage(CSetupPropSheet::kAlarmPage);
                QWidget* alarms = sheet->page(CSetupPropSheet::kAlarmPage);
                alarms->findChild<QCheckBox*>("alarmEnable0")->setChecked(true);
                alarms->findChild<QLineEdit*>("alarmMax0")->setText("-12.5");
                alarms->findChild<QLineEdit*>("alarmMin0")->setText("-30");
                sheet->accept();
            } else if (qobject_cast<CContMemDumpStatusInfoDlg*>(modal) && c.choiceAfterLoss &&
                       f.link().isConnected()) {
                return;
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->accept();
            }
        });
        poll.start(50);

        f.onCommand(ID_INSTR_CONNECT);
        // The identification case only connects; the loss comes during connect itself.
        if (c.operation != Operation::Identify) {
            // No simulator is given: its exit is expected in every case and must not end the wait
            // early.
            ASSERT_TRUE(WaitFor(
                "the connection", [&] { return f.frameState().connected && linkIdle(); }, nullptr))
                << ::testing::PrintToString(prompt.texts());
            switch (c.operation) {
            case Operation::ReadSetup:
            case Operation::WriteSetup:
                f.onCommand(ID_INSTR_SETUP);
                break;
            default:
                f.onCommand(ID_INSTR_DOWNLOAD);
                break;
            }
        }
        // The simulator is gone by now or soon; the program notices the closed line.
        ASSERT_TRUE(WaitFor(
            "the program to notice the closed line",
            [&] { return !f.frameState().connected && countOf(notResponding) > 0; }, nullptr))
            << ::testing::PrintToString(prompt.texts());
        EXPECT_EQ(f.connectionStatus(), QStringLiteral("Error : connection failure"));
        // The busy state ends with the loss.
        EXPECT_FALSE(f.frameState().busy);
        if (f.progressWindow()) {
            EXPECT_FALSE(f.progressWindow()->isVisible());
            EXPECT_FALSE(f.progressWindow()->timerRunning()) << "its own time-out would follow";
        }
        if (f.downloadWindow()) {
            EXPECT_FALSE(f.downloadWindow()->isVisible());
        }
        // In a download cut after some pages, the pages that came are opened from the .partial
        // file.
        if (c.operation == Operation::Download && c.pagesCome) {
            const std::string partial = f.app().workspace.path("dump_file.dlg1.partial");
            EXPECT_EQ(f.app().openFilePath, partial) << "the pages that came are shown";
            EXPECT_TRUE(QFile::exists(Path(partial)));
        }
        if (ring && c.pagesCome) {
            EXPECT_EQ(f.app().openFilePath, HistoryFilePath(f.app().workspace, entry))
                << "the pages that came are in the history";
        }

        // A logger that is back connects again.
        prompt.answers = {false};
        // No to saving; data still open from the cut operation is closed before the next connect.
        if (!f.app().openFilePath.empty())
            f.onCommand(ID_FILE_CLOSE_DATA);
        // Restarted without --close-after, so that this simulator stays.
        ASSERT_TRUE(sim_.start(QV7_SIM_BINARY, [&] {
            auto again = model;
            again.insert(again.end(), {"--no-pacing", "--com", "1", "--workspace",
                                       QFile::encodeName(dir.path()).toStdString()});
            return again;
        }()));
        ASSERT_FALSE(sim_.readLine(10s).empty()) << sim_.errors();
        // After the loss the Connect command is enabled again.
        ASSERT_TRUE(f.commandAction(ID_INSTR_CONNECT)->isEnabled());
        f.onCommand(ID_INSTR_CONNECT);
        EXPECT_TRUE(waitFor("a connection and an idle link",
                            [&] { return f.frameState().connected && linkIdle(); }));
        EXPECT_EQ(f.connectionStatus(), QStringLiteral("Connected to COM1 9600 8,N,1"));

        // By now any late time-out would have been shown: the loss was said once.
        const auto texts = prompt.texts();
        // Exactly one "not responding" message across the loss, the reconnect and any later
        // time-outs.
        EXPECT_EQ(countOf(notResponding), 1) << ::testing::PrintToString(texts);
        for (const std::string& text : texts)
            for (const char* stacked : {"Timeout Expired", "ERROR: timeout expired",
                                        "Comunication error: setup abort", "Dump Interrupted"})
                EXPECT_EQ(text.find(stacked), std::string::npos) << text;
        // Disconnects, so the next case starts from a frame with no connection.
        f.onCommand(ID_INSTR_DISCONNECT);
    }
}

} // namespace
} // namespace qv7

namespace qv7 {
namespace {

TEST_F(GuiWithSimulator, ReadChannelsShowsReadingsLogsAnAlarmOnceAndStopsOnClose) {
    // --verbose makes the simulator write each command to its error output, which the end of the
    // test searches.
    CMainFrame& f = startWithSimulator({"--alarms-on", "--live-script", "95,95,20", "--verbose"});
    f.onCommand(ID_INSTR_CONNECT);
    ASSERT_TRUE(waitFor("the information window and an idle link",
                        [&] { return f.infoWindow() && linkIdle(); }));
    prompt.answers = {false};
    f.infoWindow()->accept();
    ASSERT_TRUE(f.commandAction(ID_INSTR_READ_TEMP_HUM)->isEnabled());
    f.onCommand(ID_INSTR_READ_TEMP_HUM);
    CReadCHDlg* window = nullptr;
    // Takes the first child dialog that is a CReadCHDlg.
    for (QDialog* dialog : f.findChildren<QDialog*>())
        window = window ? window : dynamic_cast<CReadCHDlg*>(dialog);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(f.frameState().live);
    // Disconnect is disabled while live reading runs.
    EXPECT_FALSE(f.commandAction(ID_INSTR_DISCONNECT)->isEnabled()) << "not while reading";

    // Waits until channel 0 has three plotted readings.
    ASSERT_TRUE(
        waitFor("three readings", [&] { return window->reading().plotted(0).size() >= 3; }));
    // Exactly one high-temperature alarm line in the history after three readings.
    EXPECT_EQ(window->historyLines().filter("High Temp.  Alarm").size(), 1);
    // The readout shows a decimal value.
    EXPECT_TRUE(window->readoutText(0).contains('.')) << window->readoutText(0).toStdString();

    // After the script the room's curve is above +8.0 again: the alarm is lit. A reset logs
    // it, and the next reading logs the alarm again.
    ASSERT_TRUE(waitFor("the alarm lit", [&] { return window->ledLit(kAlarmChannel1High); }));
    // The reset adds a line to the history, and the next reading logs the alarm again, so the
    // history has at least three lines and ends with the alarm.
    window->reading().resetAlarm(kAlarmChannel1High);
    ASSERT_TRUE(waitFor("the alarm logged again", [&] {
        return window->reading().history().size() >= 3 &&
               window->reading().history().back().ends_with("High Temp.  Alarm");
    }));

    // Closing the window ends the live reading and leaves the link to become idle.
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(f.frameState().live);
    ASSERT_TRUE(waitFor("an idle link", [&] { return linkIdle(); }));
    // Closing asks whether to save the alarm history.
    EXPECT_EQ(prompt.texts().back(), "Do you want to save Alarm History on file ?");
    // The simulator is stopped first, so that errors() holds its whole log.
    sim_.stop(SIGTERM, 5s);
    const std::string& log = sim_.errors();
    EXPECT_NE(log.find("K2 ->"), std::string::npos);
    // The last "KI" in the log must come after the last "S0".
    EXPECT_GT(log.rfind("KI ->"), log.rfind("S0 ->")) << log;
}

} // namespace
} // namespace qv7
