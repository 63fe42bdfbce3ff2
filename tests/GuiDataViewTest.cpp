// The open data in the main window on Qt's offscreen platform: the lists and the table,
// report and channel selection, the graph's zoom carried back to the table, and comments
// and channel descriptions that stay with the sealed file.

#include "ChildProcess.h"
#include "DocumentFixtures.h"
#include "GuiFixture.h"

#include "analysis/CEditCommentsDlg.h"
#include "analysis/CGraphPanel.h"
#include "analysis/CGraphTimeFormatDlg.h"
#include "analysis/CGraphWnd.h"
#include "analysis/CModifyChannelDescDlg.h"
#include "analysis/DataTableModel.h"
#include "analysis/OpenDocument.h"
#include "app/CQuorvana7View.h"
#include "app/CommandMap.h"
#include "common/QtText.h"
#include "storage/ContinuousDump.h"
#include "storage/Seal.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <functional>

// Readable failures for the texts of widgets.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace qv7 {
namespace {

using namespace Qt::StringLiterals;

// The data file of a KX420 without its seal line: two reports, or one long report of
// rows samples five minutes apart, rising from 18.5 to 26.0 degrees.
std::string UnsealedTwoReports() {
    // test::kSeal is assumed to be the last bytes of the two-report fixture, so cutting that many
    // bytes off its end gives the file as it was before sealing.
    std::string file = test::TwoReportDataFile();
    file.resize(file.size() - std::string(test::kSeal).size());
    return file;
}

// Row i is stamped i * 5 minutes after 2024/03/01 00:00:00, and its temperature climbs in equal
// steps from 18.5 at row 0 to 26.0 at the last row; humidity stays 45.0 throughout.
std::string UnsealedLongReport(int rows) {
    std::string file =
        std::string(test::kHeaderKX420) + test::kDataPreamble + "Report1\r\r\n" + test::kSeparator;
    for (int i = 0; i < rows; ++i) {
        // For example, with 2000 rows the last row is 1999 * 5 = 9995 minutes: 9995 / 1440 = 6
        // gives day 7, 9995 / 60 % 24 = 22 gives the hour, and 9995 % 60 = 35 gives the minute,
        // which is the stop text 2024/03/07 22:35:00 that the zoom test expects.
        const int minutes = i * 5;
        // snprintf never writes past sizeof line, and each formatted row is well under 96 bytes.
        char line[96];
        std::snprintf(line, sizeof line,
                      "2024/03/%02d %02d:%02d:00;%.1f \xB0"
                      "C;45.0 %%\r\r\n",
                      1 + minutes / 1440, minutes / 60 % 24, minutes % 60,
                      18.5 + 7.5 * i / (rows - 1));
        file += line;
    }
    return file + test::kReportEnd;
}

// Reads one column of the table widget from top to bottom; item() is dereferenced, so every row
// needs an item in that column.
QStringList Column(const QTableWidget* list, int column) {
    QStringList texts;
    for (int r = 0; r < list->rowCount(); ++r)
        texts << list->item(r, column)->text();
    return texts;
}

// Adds the sealed file's path to GuiFrameTest, so a test can seal it again, verify it or pass it
// to the command line after opening it.
class GuiDataViewTest : public GuiFrameTest {
  protected:
    // A sealed data file in the workspace, opened in a shown main window.
    CMainFrame& openSealed(const std::string& unsealed) {
        // The path is converted with QFile::encodeName, so this std::string names the same file
        // that Qt later opens.
        path = QFile::encodeName(dir.filePath(QStringLiteral("data.dlg"))).toStdString();
        // The temporary stream is flushed and closed at the end of this statement, before SealFile
        // reads the file; binary mode keeps the "\r\r\n" line ends byte for byte.
        std::ofstream(path, std::ios::binary) << unsealed;
        EXPECT_TRUE(SealFile(path));
        CMainFrame& f = start();
        // The window gets a fixed, shown size because the zoom tests build their rectangles from
        // the graph panel's size.
        f.resize(1200, 800);
        f.show();
        EXPECT_TRUE(f.openDataFile(path));
        // The sensor error of the first report is told; nothing else.
        EXPECT_LE(prompt.shown.size(), 1u);
        // Cleared here so that a test's later checks on prompt see only the messages that test
        // caused.
        prompt.shown.clear();
        return f;
    }

    // Set by openSealed and read later by VerifySeal and by the command-line run.
    std::string path;
};

TEST_F(GuiDataViewTest, OpenShowsTheListsAndEveryRowThenAnotherReport) {
    CMainFrame& f = openSealed(UnsealedTwoReports());
    CQuorvana7View& v = f.view();
    // The two reports take four list lines each: Report 1 at items 0 to 3, with its sample count
    // at item 3, and Report 2 from item 4.
    ASSERT_EQ(v.reportList()->count(), 8);
    EXPECT_EQ(v.reportList()->item(0)->text(), QStringLiteral("Report 1"));
    EXPECT_EQ(v.reportList()->item(3)->text(), QStringLiteral("Num Sample: 3"));
    EXPECT_EQ(v.reportList()->item(4)->text(), QStringLiteral("Report 2"));
    EXPECT_EQ(Column(v.channelList(), 0), (QStringList{"1", "2"}));
    EXPECT_EQ(Column(v.channelList(), 3), (QStringList{u"20.3 \u00B0C"_s, "47.5 %"}));
    EXPECT_EQ(Column(v.channelList(), 4), (QStringList{u"20.1 \u00B0C"_s, "45.0 %"}));
    EXPECT_FALSE(f.windowTitle().contains(QStringLiteral("NOT COMPLIANT")));

    QTableView* table = v.dataTable();
    ASSERT_EQ(table->model()->rowCount(), 3);
    // Row 1 shows dashes in column 3 where row 2 shows a number.
    EXPECT_EQ(table->model()->index(1, 3).data().toString(), QStringLiteral("---  --"));
    EXPECT_EQ(table->model()->index(2, 3).data().toString(), QStringLiteral("47.5 %"));

    // Row 5 lies inside the Report 2 block, so the table switches to that report's two rows even
    // though its title row is not the one chosen.
    v.reportList()->setCurrentRow(5);
    ASSERT_EQ(table->model()->rowCount(), 2);
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), QStringLiteral("2024/03/02"));
    EXPECT_EQ(table->model()->index(0, 3).data().toString(), QStringLiteral("---  --"));
}

// File > Recent files lists the files opened, newest first, survives a restart, and opens
// a file again as File > Open does.
TEST_F(GuiDataViewTest, RecentFilesListTheOpenedFilesNewestFirst) {
    std::vector<std::string> paths;
    for (const char* name : {"a.dlg", "b.dlg", "c.dlg"}) {
        paths.push_back(QFile::encodeName(dir.filePath(QString::fromLatin1(name))).toStdString());
        std::ofstream(paths.back(), std::ios::binary) << UnsealedTwoReports();
        ASSERT_TRUE(SealFile(paths.back()));
    }
    CMainFrame& f = start();
    for (const auto& p : paths) {
        ASSERT_TRUE(f.openDataFile(p));
        f.closeDataFile();
    }
    // After a, b and c are opened the list reads c, b, a; opening a again moves it to the front
    // without adding a second entry, which gives a, c, b.
    ASSERT_TRUE(f.openDataFile(paths[0])); // a.dlg again moves to the front, once
    // Reads `frame` on each call rather than capturing a window, so after the second start() the
    // same lambda lists the new window's menu.
    const auto listed = [this] {
        QStringList texts;
        for (QAction* a : frame->findChild<QMenu*>("recentFiles")->actions())
            texts << a->data().toString();
        return texts;
    };
    const auto shown = [&](int i) { return QFile::decodeName(paths[i].c_str()); };
    EXPECT_EQ(listed(), (QStringList{shown(0), shown(2), shown(1)}));
    // a.dlg is still open here, and that alone is what disables the menu.
    EXPECT_FALSE(frame->findChild<QMenu*>("recentFiles")->isEnabled())
        << "no file can be opened while one is open";

    // A second start() stands in for a restart; the list must come back in the same order.
    CMainFrame& again = start();
    EXPECT_EQ(listed(), (QStringList{shown(0), shown(2), shown(1)}));
    QMenu* recent = again.findChild<QMenu*>("recentFiles");
    ASSERT_TRUE(recent->isEnabled());
    // Entry 1 of a, c, b is c.dlg, so paths[2] must be the file that opens.
    recent->actions().at(1)->trigger();
    EXPECT_EQ(again.openDocument().path(), paths[2]);
    EXPECT_TRUE(again.windowTitle().startsWith(QStringLiteral("c.dlg - Quorvana7")))
        << again.windowTitle().toStdString();
}

TEST_F(GuiDataViewTest, ChannelClickGraphsOneChannelAndEscapeBringsBackAll) {
    CMainFrame& f = openSealed(UnsealedLongReport(100));
    f.onCommand(ID_VIEW_GRAPH);
    ASSERT_NE(f.view().graph(), nullptr);
    // With nothing chosen, the graph has four series for the report's two channels.
    EXPECT_EQ(f.view().graph()->Model().GetSeriesCount(), 4) << "two channels, white, black";

    // Channel row 1 is the second channel, whose series is titled "RH"; it is drawn with one extra
    // series, which makes two in all.
    emit f.view().channelRowClicked(1);
    const GraphModel& one = f.view().graph()->Model();
    ASSERT_EQ(one.GetSeriesCount(), 2);
    EXPECT_EQ(one.GetSeries(one.FirstSeries())->GetTitle(), "RH");

    QTest::keyClick(f.view().graph(), Qt::Key_Escape);
    EXPECT_EQ(f.view().graph()->Model().GetSeriesCount(), 4);

    // In table mode Escape leaves the selection alone.
    emit f.view().channelRowClicked(0);
    // The table receives Escape, and channel 0 stays chosen: the graph built next still has only
    // two series.
    f.onCommand(ID_VIEW_TABLE);
    QTest::keyClick(f.view().dataTable(), Qt::Key_Escape);
    f.onCommand(ID_VIEW_GRAPH);
    EXPECT_EQ(f.view().graph()->Model().GetSeriesCount(), 2);
}

// A channel click on a zoomed graph keeps looking at the same time; Escape clears the
// channel selection and builds the graph anew, at the whole report.
TEST_F(GuiDataViewTest, ChannelClickKeepsTheZoomedTimeAndEscapeShowsAllChannelsAtFullRange) {
    CMainFrame& f = openSealed(UnsealedLongReport(100));
    f.onCommand(ID_VIEW_GRAPH);
    CGraphWnd* graph = f.view().graph();
    ASSERT_NE(graph, nullptr);
    const QSize panel = graph->Panel()->size();
    // Zooms to the second quarter of the panel's width, over its full height.
    ASSERT_TRUE(graph->ZoomToRect(QRect(panel.width() / 4, 0, panel.width() / 4, panel.height())));
    const auto zoomed = graph->Model().GetAxisRanges();
    const QString start = f.view().graphStartText();

    emit f.view().channelRowClicked(1);
    // Fetched again because the channel click can replace the graph window; `graph` is not used
    // after this point.
    CGraphWnd* one = f.view().graph();
    ASSERT_EQ(one->Model().GetSeriesCount(), 2);
    // Level 1 shows that the rebuilt graph kept the zoom; its X range and start text match what
    // the zoom set.
    EXPECT_EQ(one->Zoom().Level(), 1);
    EXPECT_DOUBLE_EQ(one->Model().GetAxisRanges().minX, zoomed.minX);
    EXPECT_DOUBLE_EQ(one->Model().GetAxisRanges().maxX, zoomed.maxX);
    EXPECT_EQ(f.view().graphStartText(), start);

    QTest::keyClick(one, Qt::Key_Escape);
    EXPECT_EQ(f.view().graph()->Zoom().Level(), 0);
    EXPECT_EQ(f.view().graph()->Model().GetSeriesCount(), 4);
    EXPECT_EQ(f.view().graphStartText(), QStringLiteral("2024/03/01 00:00:00"));
    // Escape also clears the chosen channel in the list, not only on the graph.
    EXPECT_TRUE(f.view().channelList()->selectedItems().isEmpty());

    // With every channel shown already, Escape still gives back the full range.
    CGraphWnd* all = f.view().graph();
    // The panel size read earlier still applies, since the window has not been resized.
    ASSERT_TRUE(all->ZoomToRect(QRect(panel.width() / 4, 0, panel.width() / 4, panel.height())));
    QTest::keyClick(all, Qt::Key_Escape);
    EXPECT_EQ(f.view().graph()->Zoom().Level(), 0);
    EXPECT_EQ(f.view().graphStartText(), QStringLiteral("2024/03/01 00:00:00"));
}

TEST_F(GuiDataViewTest, ZoomShowsItsSpanAndTheTableOpensAtItsMiddle) {
    CMainFrame& f = openSealed(UnsealedLongReport(2000));
    f.onCommand(ID_VIEW_GRAPH);
    CGraphWnd* graph = f.view().graph();
    ASSERT_NE(graph, nullptr);
    CQuorvana7View& v = f.view();
    // The unzoomed start and stop are the first and last of the 2000 rows, five minutes apart.
    EXPECT_EQ(v.graphStartText(), QStringLiteral("2024/03/01 00:00:00"));
    EXPECT_EQ(v.graphStopText(), QStringLiteral("2024/03/07 22:35:00"));
    EXPECT_EQ(v.graphStepText(), QStringLiteral("Step: 05 min"));
    // Lets queued events run before the zoom tool is turned on and the panel is measured.
    QCoreApplication::processEvents();
    graph->SetZoomTool(true);
    const QSize panel = graph->Panel()->size();
    ASSERT_TRUE(
        graph->ZoomIn(QRect(panel.width() * 6 / 10, 0, panel.width() / 10, panel.height())));
    const int first = graph->Zoom().FirstVisibleRow();
    const int last = graph->Zoom().LastVisibleRow();
    ASSERT_GT(first, 500);
    ASSERT_LT(last, 1900);
    const QString zoomedStart = v.graphStartText();
    EXPECT_GT(zoomedStart, QStringLiteral("2024/03/01 00:00:00"));
    EXPECT_LT(v.graphStopText(), QStringLiteral("2024/03/07 22:35:00"));

    f.onCommand(ID_VIEW_TABLE);
    QTableView* table = f.view().dataTable();
    QCoreApplication::processEvents();
    // The row at the middle of the viewport must be within two rows of the zoom's middle visible
    // row.
    const int middle = table->rowAt(table->viewport()->height() / 2);
    EXPECT_NEAR(middle, first + (last - first) / 2, 2);

    // "Zoom -" shows the whole report's span again.
    f.onCommand(ID_VIEW_GRAPH);
    f.view().graph()->SetZoomTool(true);
    // Any small rectangle will do here; only the change in start text is checked, and zoom out
    // must undo it.
    ASSERT_TRUE(f.view().graph()->ZoomIn(QRect(100, 0, 50, 50)));
    EXPECT_NE(v.graphStartText(), QStringLiteral("2024/03/01 00:00:00"));
    f.view().graph()->RunCommand(kGraphCmdZoomOut);
    EXPECT_EQ(v.graphStartText(), QStringLiteral("2024/03/01 00:00:00"));
    f.onCommand(ID_VIEW_TABLE);

    // Not zoomed: the table stays where the user left it.
    table->scrollToTop();
    f.onCommand(ID_VIEW_GRAPH);
    f.onCommand(ID_VIEW_TABLE);
    QCoreApplication::processEvents();
    EXPECT_EQ(table->rowAt(0), 0);
}

TEST_F(GuiDataViewTest, GraphKeepsItsZoomAcrossTheTableUntilWhatItShowsChanges) {
    CMainFrame& f = openSealed(UnsealedLongReport(300));
    f.onCommand(ID_VIEW_GRAPH);
    f.view().graph()->SetZoomTool(true);
    // Zooms once, which is level 1; the table round trip that follows must keep that level and all
    // four series.
    ASSERT_TRUE(f.view().graph()->ZoomIn(QRect(50, 0, 60, 60)));
    f.onCommand(ID_VIEW_TABLE);
    f.onCommand(ID_VIEW_GRAPH);
    EXPECT_EQ(f.view().graph()->Zoom().Level(), 1);
    EXPECT_EQ(f.view().graph()->Model().GetSeriesCount(), 4);

    // A channel chosen in table mode is drawn alone at the next graph, from the full range.
    f.onCommand(ID_VIEW_TABLE);
    // Choosing a channel in table mode changes what the graph shows, so the next graph starts
    // again at level 0.
    emit f.view().channelRowClicked(0);
    f.onCommand(ID_VIEW_GRAPH);
    EXPECT_EQ(f.view().graph()->Zoom().Level(), 0);
    EXPECT_EQ(f.view().graph()->Model().GetSeriesCount(), 2);
    // "Graph" again in graph mode brings back every channel.
    f.onCommand(ID_VIEW_GRAPH);
    EXPECT_EQ(f.view().graph()->Model().GetSeriesCount(), 4);
}

TEST_F(GuiDataViewTest, CommentsAndDescriptionsStayWithTheFileWhichStillVerifies) {
    CMainFrame& f = openSealed(UnsealedTwoReports());
    EXPECT_EQ(f.view().dataTable()->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("Temperature"));
    const QString comment =
        QString(100, QLatin1Char('a')) + QString(100, QLatin1Char('b')) + QString(50, 'c');
    WhenDialogOpens<CEditCommentsDlg>([&](CEditCommentsDlg& d) {
        d.edit()->setPlainText(comment);
        d.accept();
    });
    f.onCommand(ID_TOOL_COMMENTS);
    // Saving the comment must leave the seal valid, and so must the description change below.
    EXPECT_TRUE(VerifySeal(path).valid());

    WhenDialogOpens<CModifyChannelDescDlg>([](CModifyChannelDescDlg& d) {
        d.descriptionEdit()->setText(QStringLiteral("Fridge"));
        // The first description is typed before the combo switches, so the dialog must keep each
        // channel's text when the channel changes.
        d.channelCombo()->setCurrentIndex(1);
        d.descriptionEdit()->setText(QStringLiteral("Door"));
        d.accept();
    });
    f.onCommand(ID_TOOL_CHANNEL_DESCRIPTION);
    EXPECT_TRUE(VerifySeal(path).valid());
    EXPECT_EQ(Column(f.view().channelList(), 1), (QStringList{"Fridge", "Door"}));
    // Header column 2 takes the first channel's new description in place of "Temperature".
    EXPECT_EQ(f.view().dataTable()->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("Fridge"));
    // The streamed message is evaluated only when the check fails, so front() is read only when
    // prompt.shown is not empty.
    EXPECT_TRUE(prompt.shown.empty()) << prompt.texts().front();

    f.closeDataFile();
    ASSERT_TRUE(f.openDataFile(path));
    // On reopening, the only message is the warning from the first report, the same one openSealed
    // allows for.
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{"WARNING: Error detected."});
    EXPECT_FALSE(f.windowTitle().contains(QStringLiteral("NOT COMPLIANT")));
    EXPECT_EQ(Column(f.view().channelList(), 1), (QStringList{"Fridge", "Door"}));
    QString shown;
    WhenDialogOpens<CEditCommentsDlg>([&](CEditCommentsDlg& d) {
        shown = d.edit()->toPlainText();
        d.reject();
    });
    f.onCommand(ID_TOOL_COMMENTS);
    // The 250 characters come back broken into lines of 100, 100 and 50.
    EXPECT_EQ(shown, QString(100, QLatin1Char('a')) + QLatin1Char('\n') +
                         QString(100, QLatin1Char('b')) + QLatin1Char('\n') + QString(50, 'c'));
}

TEST_F(GuiDataViewTest, CommandLinePictureIsTheWindowsGraph) {
    CMainFrame& f = openSealed(UnsealedLongReport(300));
    f.onCommand(ID_VIEW_GRAPH);
    // Row 1 is channel "2" in the list's first column, which is why the command line below is
    // given "--channel", "2".
    emit f.view().channelRowClicked(1);
    const QImage window =
        f.view().graph()->ToImage(QSize(1000, 600)).convertToFormat(QImage::Format_RGB32);

    const std::string png =
        QFile::encodeName(dir.filePath(QStringLiteral("graph.png"))).toStdString();
    const auto run = test::Run(QV7_CLI_BINARY,
                               {"graph", path, "--channel", "2", "-o", png, "--size", "1000x600"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const QImage picture =
        QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), window.size());
    EXPECT_TRUE(picture == window) << "the command line's picture differs from the window's graph";
}

TEST_F(GuiDataViewTest, GraphKeepsTheChosenTimeFormatAcrossRebuilds) {
    CMainFrame& f = openSealed(UnsealedTwoReports());
    f.onCommand(ID_VIEW_GRAPH);
    ASSERT_NE(f.view().graph(), nullptr);
    WhenDialogOpens<CGraphTimeFormatDlg>([](CGraphTimeFormatDlg& dialog) {
        dialog.Button(GraphTimeFormat::TimeOnly)->setChecked(true);
        dialog.accept();
    });
    f.view().graph()->RunCommand(kGraphCmdTimeFormat);
    ASSERT_EQ(f.view().graph()->TimeFormat(), GraphTimeFormat::TimeOnly);

    const std::vector<std::function<void()>> rebuilds = {
        [&] { emit f.view().channelRowClicked(1); },
        [&] { f.view().reportList()->setCurrentRow(5); },
        [&] { f.onCommand(ID_VIEW_GRAPH); },
    };
    for (const auto& rebuild : rebuilds) {
        // QPointer becomes null once the old graph widget is destroyed, which shows that the
        // rebuild made a new window.
        const QPointer<CGraphWnd> before = f.view().graph();
        rebuild();
        ASSERT_TRUE(before.isNull()) << "the graph was not rebuilt";
        EXPECT_EQ(f.view().graph()->TimeFormat(), GraphTimeFormat::TimeOnly);
    }
}

TEST_F(GuiDataViewTest, NewSessionLeavesTheProductTitleForGood) {
    CMainFrame& f = openSealed(UnsealedTwoReports());
    ASSERT_TRUE(f.windowTitle().contains(QStringLiteral("KX420-2")));
    EXPECT_FALSE(f.titleTimerActive()) << "the title timer runs while connected only";
    f.onCommand(ID_INSTR_NEW_SESSION);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Quorvana7"));
    // A tick, had one come, shows the same.
    f.titleTick();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Quorvana7"));
    EXPECT_FALSE(f.commandAction(ID_FILE_CLOSE_DATA)->isEnabled());
}

TEST_F(GuiDataViewTest, OverrunEventsAreForgottenWithTheirFile) {
    const std::string history =
        QFile::encodeName(dir.filePath(QStringLiteral("hist.dlg"))).toStdString();
    std::ofstream(history, std::ios::binary) << std::string(test::kHeaderKX420) +
                                                    test::kHistoryPreamble +
                                                    "#### 00123456 - 2024/05/01 08:00:00 ####\r\r\n"
                                                    "2024/05/01 07:00:00;21.0 \xB0"
                                                    "C;50.0 %\r\r\n"
                                                    "2024/05/01 07:01:00;21.2 \xB0"
                                                    "C;50.5 %\r\r\n"
                                                    "2024/05/01 07:02:00;21.4 \xB0"
                                                    "C;51.0 %\r\r\n"
                                                    "2024/05/01 09:02:00;21.6 \xB0"
                                                    "C;51.5 %\r\r\n";
    const std::string data =
        QFile::encodeName(dir.filePath(QStringLiteral("data.dlg"))).toStdString();
    // Written without SealFile.
    std::ofstream(data, std::ios::binary) << UnsealedLongReport(30);
    CMainFrame& f = start();
    f.show();
    // Load DRF shows the events found, then their summary.
    const auto loadDrf = [&] {
        bool summaryShown = false;
        // Runs from inside the event loop of the modal opened during loadHistoryFile and closes
        // it, so that call can return.
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                summaryShown = true;
                modal->close();
            }
        });
        EXPECT_TRUE(f.loadHistoryFile(history));
        EXPECT_TRUE(summaryShown);
        // The events message goes through prompt, and the summary is the separate modal closed
        // above.
        EXPECT_EQ(prompt.texts().back(), texts::kOverrunEventsDetected);
        EXPECT_EQ(f.overrunSummary().count, 1);
        EXPECT_TRUE(f.commandAction(ID_VM_OVERRUN_INFO)->isEnabled());
    };

    loadDrf();
    f.onCommand(ID_FILE_CLOSE_DATA);
    // Closing the file must also clear its overrun lines, not only their count.
    EXPECT_EQ(f.overrunSummary().count, 0);
    EXPECT_TRUE(f.overrunSummary().lines.empty());

    // Another file opened over the history shows none of its events.
    loadDrf();
    // Opened while the history's events are still loaded; the new file must not inherit them.
    ASSERT_TRUE(f.openDataFile(data));
    EXPECT_EQ(f.overrunSummary().count, 0);
    EXPECT_TRUE(f.overrunSummary().lines.empty());
}

TEST_F(GuiDataViewTest, SplashShowsOnceWhenTheWindowFirstShows) {
    CMainFrame& f = start();
    // No splash exists before the window is first shown.
    EXPECT_EQ(f.view().splash(), nullptr);
    f.show();
    QWidget* splash = f.view().splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    f.hide();
    f.show();
    // Hiding and showing again keeps the same splash and does not make a new one.
    EXPECT_EQ(f.view().splash(), splash);
}

} // namespace
} // namespace qv7
