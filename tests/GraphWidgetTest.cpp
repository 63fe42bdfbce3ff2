// The graph window on Qt's offscreen platform: the drawing, the context menu, the zoom
// driven through the window and the "Points" bar following the graph's changes.

#include "analysis/CGraphFrame.h"
#include "analysis/CGraphPanel.h"
#include "analysis/CGraphTimeFormatDlg.h"
#include "analysis/CGraphWnd.h"
#include "analysis/CPointViewBar.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdio>

namespace qv7 {
namespace {

// Builds n rows, one minute apart from 10:00. channel1 climbs linearly as 18.5 + 7.5 * i / (n -
// 1), so row 39 of 40 reads 26.0; channel2 reads 45.0 % except for the code _ofl at row 7.
std::vector<CDataItem> Rows(int n) {
    std::vector<CDataItem> rows(n);
    for (int i = 0; i < n; ++i) {
        char t[32];
        std::snprintf(t, sizeof t,
                      "%.1f \xB0"
                      "C",
                      18.5 + 7.5 * i / (n - 1));
        char time[16];
        // i % 60 keeps the minutes in range; 40 rows run from 10:00 to 10:39.
        std::snprintf(time, sizeof time, "10:%02d:00", i % 60);
        rows[i] = CDataItem{};
        rows[i].date = "2026/03/01";
        rows[i].time = time;
        rows[i].channel1 = t;
        rows[i].channel2 = i == 7 ? "_ofl" : "45.0 %";
    }
    return rows;
}

// Each test starts from a 900x600 window that is shown and then built from 40 rows, two named
// channels and a compliance legend; built keeps what Build returned.
struct GraphWindowFixture : ::testing::Test {
    GraphWindowFixture() : rows(Rows(40)) {
        input.rows = &rows;
        input.channelNames = {"Temperature", "Relative Humidity"};
        legend.channelNames = input.channelNames;
        legend.compliance = {true, true, "Cold room", "OP7", "123456"};
        wnd.resize(900, 600);
        wnd.show();
        built = wnd.Build(input, legend);
    }
    std::vector<CDataItem> rows;
    GraphBuildInput input;
    GraphLegendInput legend;
    CGraphWnd wnd;
    GraphBuildResult built;
};

TEST_F(GraphWindowFixture, OffscreenImageShowsTheLinesAndTheLegend) {
    // ToImage renders at the size asked for, whatever the window's own size.
    const QImage image = wnd.ToImage(QSize(1000, 500));
    ASSERT_EQ(image.size(), QSize(1000, 500));
    // CGraphLayout::For gives the plot and legend rectangles for a size, so the colour counts
    // below look only inside the plot.
    const auto layout = CGraphLayout::For(image.size());
    int red = 0;
    int green = 0;
    for (int y = layout.plot.top(); y <= layout.plot.bottom(); ++y)
        for (int x = layout.plot.left(); x <= layout.plot.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Only exact pure red and pure green pixels count, and each of the two channels must
            // leave more than 100 of them.
            red += p == qRgb(255, 0, 0);
            green += p == qRgb(0, 255, 0);
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(green, 100);
    int inked = 0;
    for (int y = layout.legend.top(); y <= layout.legend.bottom(); ++y)
        for (int x = layout.legend.left(); x <= layout.legend.right(); ++x)
            inked += image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(inked, 200) << "the legend texts and swatches";
    EXPECT_EQ(CGraphRenderer::LegendFont().styleHint(), QFont::Serif);

    // The program may draw its own legend.
    bool called = false;
    // The callback gets the painter and the image size; called is set only when the width passed
    // to it is positive.
    wnd.SetLegendCallback([&](QPainter&, QSize size) { called = size.width() > 0; });
    wnd.ToImage(QSize(400, 300));
    EXPECT_TRUE(called);
}

TEST_F(GraphWindowFixture, ZoomInTwiceThenOutReturnsToTheFullRanges) {
    // The full ranges after Build, kept to compare against once the graph is zoomed back out.
    const auto page = wnd.Model().GetAxisRanges();
    EXPECT_DOUBLE_EQ(page.minY, 17.5);
    EXPECT_DOUBLE_EQ(page.maxY, 49.0) << "the _ofl sample is no reading and leaves the page";
    QSignalSpy zoomed(&wnd, &CGraphWnd::zoomed);

    // Without the zoom tool, ZoomIn refuses the rectangle and returns false.
    EXPECT_FALSE(wnd.ZoomIn(QRect(0, 0, 50, 50))) << "only with the zoom tool";
    wnd.RunCommand(kGraphCmdZoomTool);
    const QSize panel = wnd.Panel()->size();
    ASSERT_GT(panel.width(), 100);
    // This is the top-left quarter of the panel. It gives one zoomed signal, whose first argument
    // is the new left edge's date and time, still the first row's.
    EXPECT_TRUE(wnd.ZoomIn(QRect(0, 0, panel.width() / 2, panel.height() / 2)));
    ASSERT_EQ(zoomed.count(), 1);
    EXPECT_EQ(zoomed[0][0].toString(), QStringLiteral("2026/03/01 10:00:00"));
    EXPECT_LE(zoomed[0][3].toInt(), 20);
    EXPECT_TRUE(wnd.ZoomIn(QRect(10, 10, 40, 40)));
    EXPECT_EQ(wnd.Zoom().Level(), 2);
    EXPECT_TRUE(wnd.CanZoomIn());
    EXPECT_FALSE(wnd.CanZoomOut()) << "not while the tool is active";
    wnd.SetZoomTool(false);
    // Turning the tool off makes zooming out possible again.
    EXPECT_TRUE(wnd.CanZoomOut());
    EXPECT_NE(wnd.Model().GetAxisRanges(), page);

    // A single zoom-out command goes from level 2 straight to level 0, turns the tool off and
    // restores exactly the page ranges.
    wnd.RunCommand(kGraphCmdZoomOut);
    EXPECT_EQ(wnd.Zoom().Level(), 0);
    EXPECT_FALSE(wnd.ZoomToolActive());
    EXPECT_EQ(wnd.Model().GetAxisRanges(), page);

    // Pixel (0, 0) of the panel reads as the first row's time on x.
    const QString at = wnd.PositionText(QPoint(0, 0));
    EXPECT_TRUE(at.startsWith(QStringLiteral("x=2026/03/01 10:00:00, y="))) << at.toStdString();
}

// The humidity's _ofl at row 7 must not read as a jump to 110 %: its row gets a hatched
// band, the tick sits at the plot's edge, the line does not dive there, and the legend
// explains the band.
TEST_F(GraphWindowFixture, CodedSampleIsDrawnWithItsOwnMarkAndLegendEntry) {
    const QSize size(1000, 500);
    const QImage image = wnd.ToImage(size);
    const auto layout = CGraphLayout::For(size);
    const auto r = wnd.Model().GetAxisRanges();
    // Maps a row number, which is the x value, linearly across the plot's width within the current
    // x range.
    const auto columnOf = [&](double row) {
        return layout.plot.left() +
               static_cast<int>((row - r.minX) / (r.maxX - r.minX) * layout.plot.width());
    };
    // The hatched band and its legend swatch are drawn in this grey.
    const QRgb hatch = qRgb(128, 128, 128);
    const auto count = [&](QRect area, QRgb colour) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    };
    const int coded = columnOf(7);
    // A band 7 pixels wide, centred on row 7's column and as tall as the plot; more than a quarter
    // of the plot's height must be grey there.
    const QRect band(coded - 3, layout.plot.top(), 7, layout.plot.height());
    EXPECT_GT(count(band, hatch), layout.plot.height() / 4) << "the band across the plot";
    const int valid = columnOf(20);
    // Row 20 holds valid readings and gets no grey at all.
    EXPECT_EQ(count(QRect(valid - 3, layout.plot.top(), 7, layout.plot.height()), hatch), 0);
    // The tick is looked for within the top 12 pixel rows, around the coded column.
    EXPECT_GT(count(QRect(coded - 2, layout.plot.top(), 5, 12), qRgb(0, 255, 0)), 5)
        << "the tick at the top edge, in the channel's colour";
    // The green line stays at 45 % below the top: no stroke climbs through the plot.
    EXPECT_EQ(count(QRect(coded - 2, layout.plot.top() + 14, 5, layout.plot.height() / 3),
                    qRgb(0, 255, 0)),
              0);
    // Counted now, before the rebuild, for the comparison at the end.
    const int legendHatch = count(layout.legend, hatch);

    // Without coded samples there is neither band nor legend swatch (the legend's text may
    // hold a few grey pixels of its own).
    for (auto& row : rows)
        row.channel2 = "45.0 %";
    input.rows = &rows; // the graph takes a copy of the rows it is given
    wnd.Build(input, legend);
    // Once every row reads 45.0 %, the model reports no coded points.
    EXPECT_FALSE(wnd.Model().HasCodedPoints());
    const QImage plain = wnd.ToImage(size);
    int plotGrey = 0;
    int legendGrey = 0;
    // Each pixel is sorted by the rectangle that holds it; grey outside both the plot and the
    // legend is not counted.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const bool grey = plain.pixel(x, y) == hatch;
            plotGrey += grey && layout.plot.contains(x, y);
            legendGrey += grey && layout.legend.contains(x, y);
        }
    EXPECT_EQ(plotGrey, 0);
    // The swatch must account for more than 20 grey pixels beyond whatever grey the plain legend's
    // text has.
    EXPECT_GT(legendHatch, legendGrey + 20) << "the legend's swatch of the band";
}

// The event's button is the left button every time; buttons is the state held during the event,
// which is why a release passes Qt::NoButton.
QMouseEvent MouseEvent(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    return QMouseEvent(type, QPointF(at), QPointF(at), Qt::LeftButton, buttons, Qt::NoModifier);
}

// The mouse alone zooms as the zoom commands would: a drag gives the ranges "Zoom +" gives
// for the same rectangle, the wheel zooms around the pointer, a double-click and the wheel
// turned back return to the full ranges.
TEST_F(GraphWindowFixture, DragAndWheelZoomLikeTheZoomCommands) {
    const auto page = wnd.Model().GetAxisRanges();
    CGraphPanel* panel = wnd.Panel();
    QSignalSpy zoomed(&wnd, &CGraphWnd::zoomed);
    const QRect rect(100, 40, 200, 150);

    // Press, move and release on the panel make one drag from the rectangle's top-left corner to
    // its bottom-right corner.
    QMouseEvent press = MouseEvent(QEvent::MouseButtonPress, rect.topLeft(), Qt::LeftButton);
    QApplication::sendEvent(panel, &press);
    QMouseEvent move = MouseEvent(QEvent::MouseMove, rect.bottomRight(), Qt::LeftButton);
    QApplication::sendEvent(panel, &move);
    QMouseEvent release = MouseEvent(QEvent::MouseButtonRelease, rect.bottomRight(), Qt::NoButton);
    QApplication::sendEvent(panel, &release);
    ASSERT_EQ(zoomed.count(), 1);
    EXPECT_EQ(wnd.Zoom().Level(), 1);
    // The drag zooms without leaving the zoom tool switched on.
    EXPECT_FALSE(wnd.ZoomToolActive());
    const auto dragged = wnd.Model().GetAxisRanges();

    wnd.ZoomOut();
    EXPECT_EQ(wnd.Model().GetAxisRanges(), page);
    wnd.SetZoomTool(true);
    // The same rectangle given to ZoomIn must yield exactly the ranges the drag gave.
    ASSERT_TRUE(wnd.ZoomIn(rect));
    EXPECT_EQ(wnd.Model().GetAxisRanges(), dragged);
    wnd.ZoomOut();

    // Two notches in at a point: the data under the pointer stays under it.
    const QPoint at(panel->width() / 4, panel->height() / 2);
    // The data x under the pointer before zooming, to check that it stays under the pointer.
    const double xAt = CGraphRenderer::DataX(wnd.Model(), at.x(), panel->width());
    // An angle delta of 240 is two notches of 120 each.
    QWheelEvent in(QPointF(at), panel->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 240),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(panel, &in);
    const auto wheeled = wnd.Model().GetAxisRanges();
    EXPECT_EQ(wnd.Zoom().Level(), 1);
    // Two notches leave 0.64 of the page's width, and the left edge keeps xAt's share: with
    // page.minX 0 and xAt 10, minX becomes 10 - 6.4 = 3.6.
    const double width = 0.64 * (page.maxX - page.minX);
    EXPECT_NEAR(wheeled.maxX - wheeled.minX, width, 1.0) << "rounded to whole rows";
    EXPECT_NEAR(wheeled.minX, xAt - (xAt - page.minX) * 0.64, 1.0);
    // The y range narrows as well.
    EXPECT_LT(wheeled.maxY - wheeled.minY, page.maxY - page.minY);

    // A delta of -720 is six notches back, more than were taken in. It ends at level 0 with
    // exactly the page ranges and goes no wider.
    QWheelEvent out(QPointF(at), panel->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, -720),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(panel, &out);
    EXPECT_EQ(wnd.Zoom().Level(), 0);
    EXPECT_EQ(wnd.Model().GetAxisRanges(), page);

    // Zooming in again gives the double-click a level to undo.
    QApplication::sendEvent(panel, &in);
    ASSERT_EQ(wnd.Zoom().Level(), 1);
    QMouseEvent twice = MouseEvent(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    QApplication::sendEvent(panel, &twice);
    EXPECT_EQ(wnd.Zoom().Level(), 0);
    EXPECT_EQ(wnd.Model().GetAxisRanges(), page);
}

// The legend gives way at small widths so that the plot keeps two thirds of the graph's
// width, and takes its whole width back when there is room; too narrow for a word, it
// goes.
TEST_F(GraphWindowFixture, LegendNarrowsSoThatThePlotKeepsTwoThirds) {
    struct Case {
        int width;
        int legend; // the legend's width
    };
    // Pairs of window width and legend width: from 900 up the legend keeps its full 230 pixels,
    // below that it narrows, and at 300 it is gone.
    const Case cases[] = {{1400, 230}, {900, 230}, {600, 144}, {400, 77}, {300, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        wnd.resize(c.width, 400);
        // processEvents lets the resize reach the frame and panel layouts before they are
        // measured.
        QApplication::processEvents();
        const int frame = wnd.Frame()->width();
        const QRect plot = wnd.Panel()->geometry();
        // 3 * plot >= 2 * frame is the two-thirds rule kept in integers.
        EXPECT_GE(3 * plot.width(), 2 * frame);
        // The legend's width is what lies to the right of the panel inside the frame.
        EXPECT_EQ(frame - (plot.x() + plot.width()), c.legend);
        // The layout used for images must give the same legend width for the frame's size.
        EXPECT_EQ(CGraphLayout::For(wnd.Frame()->size()).legend.width(), c.legend);
    }
}

TEST_F(GraphWindowFixture, SelectingAChannelAndDeselectingItRebuildsTheGraph) {
    EXPECT_EQ(wnd.Model().GetSeriesCount(), 4) << "two channels, a white and a black series";
    wnd.RunCommand(kGraphCmdZoomTool);
    // The graph is zoomed first so that the rebuild can be seen to reset the level.
    wnd.ZoomIn(QRect(0, 0, 30, 30));
    input.selectedChannel = 1;
    // Only channel 1 is built: two series, and channelSlots maps the channel index to its slot.
    const auto one = wnd.Build(input, legend);
    EXPECT_EQ(wnd.Model().GetSeriesCount(), 2);
    EXPECT_EQ(wnd.Model().GetSeries(one.channelSlots[1])->GetTitle(), "Relative Humidity");
    EXPECT_EQ(wnd.Zoom().Level(), 0);
    input.selectedChannel = -1;
    wnd.Build(input, legend);
    EXPECT_EQ(wnd.Model().GetSeriesCount(), 4);
    // The point bar follows the rebuild and lists all 4 series again.
    EXPECT_EQ(wnd.PointBar()->SeriesList()->count(), 4);
}

TEST(GraphPanelTest, ContextMenuEntriesAndTheirIds) {
    QMenu menu;
    // With this state the Zoom + entry comes out disabled.
    CGraphPanel::BuildContextMenu(menu, CGraphMenuState{false, true, false, false});
    std::vector<std::pair<std::string, int>> seen;
    bool zoomInEnabled = true;
    // The generic lambda receives itself as self so that it can recurse into submenus. A submenu's
    // title is recorded with id 0 before its entries, and separators are skipped.
    const auto collect = [&](auto&& self, QMenu& m) -> void {
        for (QAction* a : m.actions()) {
            if (a->menu()) {
                seen.emplace_back(a->text().toStdString(), 0);
                self(self, *a->menu());
            } else if (!a->isSeparator()) {
                seen.emplace_back(a->text().toStdString(), a->data().toInt());
                if (a->data().toInt() == kGraphCmdZoomIn)
                    zoomInEnabled = a->isEnabled();
            }
        }
    };
    collect(collect, menu);
    const std::vector<std::pair<std::string, int>> expected{
        {"Point marks", 4097}, {"Axis", 4100},      {"Graph Time Format", 4109},
        {"Zoom", 0},           {"Zoom tool", 4101}, {"Zoom +", 4102},
        {"Zoom -", 4103},      {"Fit...", 0},       {"Width", 4104},
        {"Height", 4105},      {"Page", 4106},      {"Fit to valid data", 4110},
        {"Points", 4107}};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(zoomInEnabled);
}

TEST_F(GraphWindowFixture, PointsBarFollowsTheSeries) {
    CPointViewBar* bar = wnd.PointBar();
    // The bar stays hidden until the Points command.
    EXPECT_FALSE(wnd.PointsBarVisible());
    wnd.RunCommand(kGraphCmdPoints);
    EXPECT_TRUE(wnd.PointsBarVisible());
    EXPECT_EQ(bar->SeriesList()->count(), wnd.Model().GetSeriesCount());
    EXPECT_EQ(bar->SeriesList()->item(0)->text(), QStringLiteral("Temperature"));

    bar->SelectSlot(0);
    // Selecting slot 0 lists that series' 40 points.
    EXPECT_EQ(bar->PointList()->model()->rowCount(), 40);
    // A point added straight to the model shows up in the list without any call on the bar; column
    // 1 shows its y to one decimal.
    wnd.Model().AddPoint(0, 40, 30.0);
    EXPECT_EQ(bar->PointList()->model()->rowCount(), 41);
    EXPECT_EQ(bar->PointList()->model()->index(40, 1).data().toString(), QStringLiteral("30.0"));
    wnd.Model().ClearSeries(0);
    EXPECT_EQ(bar->PointList()->model()->rowCount(), 0);
    wnd.Model().RemoveSeries(0);
    EXPECT_EQ(bar->SeriesList()->count(), wnd.Model().GetSeriesCount());
    // Removing the selected series leaves no selection, -1.
    EXPECT_EQ(bar->SelectedSlot(), -1);
}

TEST(GraphTimeFormatDlgTest, PresetAndChoice) {
    // The dialog opens with the format it was given checked; Format returns whichever button is
    // checked.
    CGraphTimeFormatDlg dialog(GraphTimeFormat::TimeOnly);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Graph time format"));
    EXPECT_TRUE(dialog.Button(GraphTimeFormat::TimeOnly)->isChecked());
    EXPECT_EQ(dialog.Button(GraphTimeFormat::DateOnly)->text(), QStringLiteral("Only Date"));
    dialog.Button(GraphTimeFormat::DateOnly)->setChecked(true);
    EXPECT_EQ(dialog.Format(), GraphTimeFormat::DateOnly);
}

} // namespace
} // namespace qv7
