// The main window at its first size and at its smallest, with a report of three channels
// and sensor errors open, in table and in graph mode: every header and label reads whole
// or elided, never cut in the middle of a letter, and the statistics read whole.

#include "DocumentFixtures.h"
#include "GuiFixture.h"

#include "app/CQuorvana7View.h"
#include "app/CommandMap.h"
#include "storage/Seal.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace qv7 {
namespace {

// A KX410 report (internal temperature, humidity, external temperature) of a cold room
// whose probes failed now and then.
std::string ColdRoomReport(int rows) {
    std::string file = "********** Quorvana7 KX410   matr:00410001  Instr ID:DOCK 4 "
                       "Location:Freezer room***********\r\r\n"
                       "\r\r\n\r\r\n  DATE      TIME    T INT  REL HUMID   T EXT\r\r\n\r\r\n"
                       "Report1\r\r\n";
    file += test::kSeparator;
    for (int i = 0; i < rows; ++i) {
        const int minutes = i * 5;
        char stamp[48];
        std::snprintf(stamp, sizeof stamp, "2024/03/%02d %02d:%02d:00", 1 + minutes / 1440,
                      minutes / 60 % 24, minutes % 60);
        char inside[16];
        std::snprintf(inside, sizeof inside,
                      "%.1f \xB0"
                      "C",
                      -18.5 - (i % 7) * 0.3);
        const std::string humidity = i % 17 == 5 ? "_ofl %" : "45.0 %";
        const std::string outside = i % 23 == 3 ? "_err \xB0"
                                                  "C"
                                                : "21.4 \xB0"
                                                  "C";
        file += std::string(stamp) + ";" + inside + ";" + humidity + ";" + outside + "\r\r\n";
    }
    return file + test::kReportEnd;
}

// What reads cut in the window: labels wider than their room, header texts wider than
// their sections (the header would cut them at both ends), and cells of the channel list
// (the statistics) that do not read whole.
QStringList CutTexts(QWidget& window) {
    QStringList cut;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QString text = label->text();
        if (!label->isVisibleTo(&window) || text.isEmpty() || label->wordWrap() ||
            Qt::mightBeRichText(text))
            continue;
        const int room = label->contentsRect().width() - 2 * label->margin();
        const int needed = label->fontMetrics().horizontalAdvance(text);
        if (needed > room)
            cut << QStringLiteral("label \"%1\": %2 of %3 px").arg(text).arg(room).arg(needed);
    }
    for (const QHeaderView* header : window.findChildren<QHeaderView*>()) {
        if (!header->isVisibleTo(&window) || header->orientation() != Qt::Horizontal)
            continue;
        const int margins =
            2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i))
                continue;
            const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
            const int room = header->sectionSize(i) - margins;
            if (header->fontMetrics().horizontalAdvance(text) > room)
                cut << QStringLiteral("header \"%1\": %2 px").arg(text).arg(room);
        }
    }
    for (const QTableWidget* list : window.findChildren<QTableWidget*>()) {
        if (!list->isVisibleTo(&window))
            continue;
        for (int r = 0; r < list->rowCount(); ++r)
            for (int c = 0; c < list->columnCount(); ++c) {
                if (!list->item(r, c) || list->isColumnHidden(c))
                    continue;
                // The cell's room is left of the grid line; the delegate's own measure says
                // what its text needs, margins included.
                const int room = list->columnWidth(c) - (list->showGrid() ? 1 : 0);
                if (list->sizeHintForIndex(list->model()->index(r, c)).width() > room)
                    cut << QStringLiteral("cell \"%1\": %2 px")
                               .arg(list->item(r, c)->text())
                               .arg(room);
            }
    }
    return cut;
}

class GuiLayoutTest : public GuiFrameTest {};

TEST_F(GuiLayoutTest, NothingIsCutAtTheFirstSizeNorAtTheSmallest) {
    const std::string path =
        QFile::encodeName(dir.filePath(QStringLiteral("cold.dlg"))).toStdString();
    std::ofstream(path, std::ios::binary) << ColdRoomReport(300);
    ASSERT_TRUE(SealFile(path));
    CMainFrame& f = start();
    f.show();
    ASSERT_TRUE(f.openDataFile(path));
    EXPECT_EQ(f.minimumSize(), QSize(500, 450));
    ASSERT_EQ(f.view().channelList()->rowCount(), 3);

    for (const QSize size : {QSize(900, 600), QSize(500, 450)}) {
        for (const int mode : {ID_VIEW_TABLE, ID_VIEW_GRAPH}) {
            SCOPED_TRACE(QStringLiteral("%1 x %2, %3")
                             .arg(size.width())
                             .arg(size.height())
                             .arg(mode == ID_VIEW_TABLE ? "table" : "graph")
                             .toStdString());
            f.onCommand(mode);
            f.resize(size);
            QApplication::processEvents();
            ASSERT_EQ(f.size(), size);
            f.grab().save(QStringLiteral("/tmp/h19c-%1-%2.png").arg(size.width()).arg(mode));
            EXPECT_EQ(CutTexts(f).join(QStringLiteral("\n")).toStdString(), "");
            // The report list gives way to the statistics, which read without scrolling.
            EXPECT_LE(f.view().reportList()->width(), std::max(140, f.width() / 4));
            const QTableWidget* channels = f.view().channelList();
            EXPECT_LE(channels->columnViewportPosition(5) + channels->columnWidth(5),
                      channels->viewport()->width())
                << "Max, Min and Avg in sight";
            // Every part of the view lies inside the window.
            const QRect view(f.view().mapTo(&f, QPoint(0, 0)), f.view().size());
            EXPECT_TRUE(f.rect().contains(view));
        }
    }
}

} // namespace
} // namespace qv7
