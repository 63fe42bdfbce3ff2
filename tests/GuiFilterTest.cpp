// The limit filter and the limit lines in the main window on Qt's offscreen platform: a
// high limit set up and applied shows its intervals in the table and its result window,
// Go to Interval selects the interval named, the export and the printout take what the
// table shows, and the limit lines are drawn at the values set.

#include "ChildProcess.h"
#include "DocumentFixtures.h"
#include "GuiFixture.h"

#include "analysis/CFilterResultDlg.h"
#include "analysis/CGraphRenderer.h"
#include "analysis/CGraphWnd.h"
#include "analysis/CSelectFilterDlg.h"
#include "analysis/CSetLimitDlg.h"
#include "analysis/FilterResultText.h"
#include "analysis/OpenDocument.h"
#include "app/CQuorvana7View.h"
#include "app/CommandMap.h"
#include "app/CommandSets.h"
#include "common/QtText.h"
#include "storage/Seal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <iterator>

namespace qv7 {
namespace {

class GuiFilterTest : public GuiFrameTest {
  protected:
    // A sealed KX420 report of the temperatures given, five minutes apart.
    CMainFrame& openReport(const std::vector<const char*>& temperatures) {
        std::string file = std::string(test::kHeaderKX420) + test::kDataPreamble + "Report1\r\r\n" +
                           test::kSeparator;
        for (std::size_t i = 0; i < temperatures.size(); ++i) {
            char line[80];
            std::snprintf(line, sizeof line,
                          "2024/06/01 %02zu:%02zu:00;%s \xB0"
                          "C;50.0 %%\r\r\n",
                          10 + i * 5 / 60, i * 5 % 60, temperatures[i]);
            file += line;
        }
        path = QFile::encodeName(dir.filePath(QStringLiteral("data.dlg"))).toStdString();
        std::ofstream(path, std::ios::binary) << file + test::kReportEnd;
        EXPECT_TRUE(SealFile(path));
        CMainFrame& f = start();
        f.resize(1200, 800);
        f.show();
        EXPECT_TRUE(f.openDataFile(path));
        prompt.shown.clear();
        return f;
    }

    std::string path;
};

TEST_F(GuiFilterTest, HighLimitIntervalsInTheTableAndGoToTheLongest) {
    CMainFrame& f = openReport({"22.0", "23.0", "22.5", "23.1", "23.4", "23.0", "21.0"});
    EXPECT_FALSE(IsCommandEnabled(ID_TOOL_FILTER_APPLY, f.frameState()));
    WhenDialogOpens<CSelectFilterDlg>([this](CSelectFilterDlg& d) {
        const auto& t = d.temperatureGroup();
        EXPECT_FALSE(t.highEdit->isEnabled());
        t.enable->click();
        t.high->click();
        ASSERT_TRUE(t.highEdit->isEnabled());
        EXPECT_FALSE(t.lowEdit->isEnabled());
        // A fourth whole digit is told and taken back.
        QTest::keyClicks(t.highEdit, "1000");
        EXPECT_EQ(t.highEdit->text(), QStringLiteral("100"));
        ASSERT_EQ(prompt.texts(), std::vector<std::string>{kNumberRangeWarning});
        t.highEdit->clear();
        QTest::keyClicks(t.highEdit, "22.5");
        d.accept();
    });
    f.onCommand(ID_TOOL_FILTER_SETUP);
    ASSERT_TRUE(IsCommandEnabled(ID_TOOL_FILTER_APPLY, f.frameState()));

    f.onCommand(ID_TOOL_FILTER_APPLY);
    EXPECT_TRUE(f.commandAction(ID_TOOL_FILTER_APPLY)->isChecked());
    EXPECT_FALSE(IsCommandEnabled(ID_TOOL_SET_LIMIT, f.frameState()));
    QTableView* table = f.view().dataTable();
    // Two intervals: 23.0 alone, then 23.1 to 23.0; 22.5 is not over the limit.
    ASSERT_EQ(table->model()->rowCount(), 6);
    // The graph waits for a click on the filtered table.
    EXPECT_FALSE(IsCommandEnabled(ID_VIEW_GRAPH, f.frameState()));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(1, 0)).center());
    EXPECT_TRUE(IsCommandEnabled(ID_VIEW_GRAPH, f.frameState()));
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), QStringLiteral("----------"));
    EXPECT_EQ(table->model()->index(1, 1).data().toString(), QStringLiteral("10:05:00"));
    EXPECT_EQ(table->model()->index(3, 1).data().toString(), QStringLiteral("10:15:00"));

    CFilterResultDlg* result = f.filterCommands().resultWindow();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isVisible());
    EXPECT_EQ(result->selectionText(), QStringLiteral("Filter Selected : Temperature"));
    // The conditions show as chosen and cannot be changed here: High checked, Low and
    // Window not, each snapping back when clicked.
    const auto boxes = result->conditionBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->click();
        EXPECT_EQ(boxes[i]->isChecked(), i == 0) << i;
    }
    QListWidget* list = result->resultList();
    ASSERT_EQ(list->count(), 9);
    EXPECT_EQ(list->item(7)->text(), QStringLiteral("Min Time Interval OVER High Limit : 5  min  "
                                                    "at date 2024/06/01 10:05:00"));
    list->setCurrentRow(8); // the total names no interval
    EXPECT_FALSE(result->goToButton()->isEnabled());
    list->setCurrentRow(6);
    EXPECT_EQ(list->item(6)->text(), QStringLiteral("Max Time Interval OVER High Limit : 15  min  "
                                                    "at date 2024/06/01 10:15:00"));
    ASSERT_TRUE(result->goToButton()->isEnabled());
    result->goToButton()->click();
    EXPECT_EQ(table->currentIndex().row(), 3);
    EXPECT_EQ(table->selectionModel()->selectedRows().size(), 1);
    EXPECT_FALSE(result->goToButton()->isEnabled());

    // The export writes what the table shows.
    const std::string out =
        QFile::encodeName(dir.filePath(QStringLiteral("out.txt"))).toStdString();
    ASSERT_TRUE(f.filterCommands().exportTextTo(out));
    std::ifstream in(out, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, "----------;----------;;;\r\n"
                     "2024/06/01;10:05:00;23.0;50.0;\r\n"
                     "----------;----------;;;\r\n"
                     "2024/06/01;10:15:00;23.1;50.0;\r\n"
                     "2024/06/01;10:20:00;23.4;50.0;\r\n"
                     "2024/06/01;10:25:00;23.0;50.0;\r\n");

    f.onCommand(ID_TOOL_FILTER_APPLY);
    EXPECT_EQ(table->model()->rowCount(), 7);
    EXPECT_FALSE(result->isVisible());

    // A click on the report shows every sample again, and the result window goes.
    f.onCommand(ID_TOOL_FILTER_APPLY);
    ASSERT_TRUE(result->isVisible());
    emit f.view().reportRowClicked(0);
    EXPECT_FALSE(f.openDocument().filterApplied());
    EXPECT_EQ(table->model()->rowCount(), 7);
    EXPECT_FALSE(result->isVisible());
}

// While a filter is applied, Print prints the filtered table and then the filter's
// page; without it, the summary page with the mean kinetic temperature.
TEST_F(GuiFilterTest, PrintTakesTheFilteredRowsAndTheFilterPage) {
    CMainFrame& f = openReport({"22.0", "23.0", "22.5"});
    WhenDialogOpens<CSelectFilterDlg>([](CSelectFilterDlg& d) {
        const auto& t = d.temperatureGroup();
        t.enable->click();
        t.high->click();
        QTest::keyClicks(t.highEdit, "22.5");
        d.accept();
    });
    f.onCommand(ID_TOOL_FILTER_SETUP);
    f.onCommand(ID_TOOL_FILTER_APPLY);
    ASSERT_TRUE(f.openDocument().filterApplied());

    auto printed = [&](const char* name) {
        const QString pdf = dir.filePath(QString::fromLatin1(name));
        // As the window's printer: printer units are what the page layout counts in.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        f.printCommands().printOn(printer, "Cold room");
        const auto text = test::Run(
            "/usr/bin/env", {"pdftotext", "-layout", QFile::encodeName(pdf).toStdString(), "-"});
        return text.exitCode == 0 ? text.output : std::string();
    };
    const std::string filtered = printed("filtered.pdf");
    if (filtered.empty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF's text is not read";
    EXPECT_NE(filtered.find("----------"), std::string::npos) << filtered;
    EXPECT_NE(filtered.find("10:05:00"), std::string::npos) << filtered;
    EXPECT_EQ(filtered.find("22.0"), std::string::npos) << "22.0 is not over the limit";
    EXPECT_NE(filtered.find("Filter Result Summary"), std::string::npos) << filtered;
    EXPECT_NE(filtered.find("-Temperature High Threshold = 22.5"), std::string::npos) << filtered;
    EXPECT_EQ(filtered.find("REPORT SUMMARY"), std::string::npos) << filtered;

    f.onCommand(ID_TOOL_FILTER_APPLY);
    const std::string whole = printed("whole.pdf");
    EXPECT_NE(whole.find("10:10:00"), std::string::npos) << whole;
    EXPECT_NE(whole.find("REPORT SUMMARY"), std::string::npos) << whole;
    EXPECT_NE(whole.find("LOCATION: Lab 3"), std::string::npos) << whole;
    EXPECT_NE(whole.find("Mean kinetic temperature : 22.51"), std::string::npos) << whole;
    EXPECT_EQ(whole.find("Filter Result Summary"), std::string::npos) << whole;
}

TEST_F(GuiFilterTest, WindowWithLowNotBelowHighKeepsTheDialogOpen) {
    CMainFrame& f = openReport({"22.0", "23.0"});
    bool stayedOpen = false;
    WhenDialogOpens<CSelectFilterDlg>([&](CSelectFilterDlg& d) {
        const auto& h = d.humidityGroup();
        h.enable->click();
        h.window->click();
        QTest::keyClicks(h.highEdit, "40.0");
        QTest::keyClicks(h.lowEdit, "40.0");
        d.accept();
        stayedOpen = d.isVisible();
        d.reject();
    });
    f.onCommand(ID_TOOL_FILTER_SETUP);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{kWrongIntervalRange});
    EXPECT_FALSE(f.openDocument().filterSetup().humidityEnabled);
}

// The value rows of the rendered plot drawn in the colour.
std::vector<double> ValuesDrawnIn(const CGraphWnd& graph, QRgb colour) {
    const QSize size(1000, 600);
    const QImage image = graph.ToImage(size);
    const QRect plot = CGraphLayout::For(size).plot;
    std::vector<double> values;
    for (int y = plot.top(); y <= plot.bottom(); ++y) {
        int inked = 0;
        for (int x = plot.left(); x <= plot.right(); ++x)
            inked += image.pixel(x, y) == colour;
        // A limit line crosses the whole plot.
        if (inked > plot.width() / 2)
            values.push_back(CGraphRenderer::DataY(graph.Model(), y - plot.top(), plot.height()));
    }
    return values;
}

TEST_F(GuiFilterTest, LimitLinesAreDrawnAtTheValuesSet) {
    CMainFrame& f = openReport({"18.0", "22.0", "26.0", "21.0", "19.0", "24.0"});
    WhenDialogOpens<CSetLimitDlg>([](CSetLimitDlg& d) {
        d.upperCheck()->setChecked(true);
        QTest::keyClicks(d.upperEdit(), "25.0");
        d.lowerCheck()->setChecked(true);
        QTest::keyClicks(d.lowerEdit(), "20.0");
        d.accept();
    });
    f.onCommand(ID_TOOL_SET_LIMIT);
    EXPECT_EQ(f.openDocument().graphLimits().upperOf(0), "25.0");
    f.onCommand(ID_VIEW_GRAPH);
    // The lines belong to one channel: View Limit waits for a channel to be chosen.
    EXPECT_FALSE(IsCommandEnabled(ID_TOOL_VIEW_LIMIT, f.frameState()));
    emit f.view().channelRowClicked(0);
    f.updateCommandStates();
    ASSERT_TRUE(IsCommandEnabled(ID_TOOL_VIEW_LIMIT, f.frameState()));
    f.onCommand(ID_TOOL_VIEW_LIMIT);
    EXPECT_TRUE(f.commandAction(ID_TOOL_VIEW_LIMIT)->isChecked());

    CGraphWnd* graph = f.view().graph();
    ASSERT_NE(graph, nullptr);
    const std::vector<double> drawn = ValuesDrawnIn(*graph, qRgb(255, 0, 255));
    ASSERT_FALSE(drawn.empty());
    // One pixel row is about 0.05 of a degree here.
    const double pixel =
        (graph->Model().GetAxisRanges().maxY - graph->Model().GetAxisRanges().minY) / 400;
    for (const double limit : {25.0, 20.0})
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](double v) {
            return std::abs(v - limit) <= 2 * pixel;
        })) << limit;
    for (const double v : drawn)
        EXPECT_TRUE(std::abs(v - 25.0) <= 2 * pixel || std::abs(v - 20.0) <= 2 * pixel) << v;

    // Hidden again: no line.
    f.onCommand(ID_TOOL_VIEW_LIMIT);
    EXPECT_TRUE(ValuesDrawnIn(*f.view().graph(), qRgb(255, 0, 255)).empty());
}

} // namespace
} // namespace qv7
