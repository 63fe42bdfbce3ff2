/*
 * Draws a print job onto a paged device: the table pages with title, headings and footer, then any
 * report rows as a second table, or the graph page through PrintGraphPage. The constructor
 * measures the three fonts on the device, wraps the job's rows in a Table whose cell callback
 * reads the row source, and lays that table out. layout fills widths_, printed_, rowsPerPage_ and
 * pageCount_, which printTable and printPage then read, so a table must be laid out before it is
 * printed. print prints the main table first, then re-lays out and prints the report table after a
 * new page.
 */
#include "analysis/CPrintListCtrl.h"

#include "analysis/CGraphWnd.h"
#include "analysis/PrintLayout.h"
#include "common/Format.h"
#include "common/QtText.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPicture>

#include <algorithm>

namespace qv7 {

namespace {

inline constexpr char kHeadingFace[] = "Arial";
inline constexpr char kBodyFace[] = "Times New Roman";
inline constexpr int kFontPoints = 12;
inline constexpr int kCellInset = 4;
inline constexpr int kRowPadding = 6;
inline constexpr double kScreenDpi = 96.0;
inline constexpr char kStartLine[] = "Start Date: %s";
inline constexpr char kStepLine[] = "Step: %s";
inline constexpr char kStopLine[] = "Stop Date: %s";

QFont Face(const char* family, int weight = QFont::Normal) {
    QFont font(QString::fromLatin1(family), kFontPoints, weight);
    // Where the face is missing, the metric equivalent stands in for it.
    font.setStyleHint(std::string_view(family) == kHeadingFace ? QFont::SansSerif : QFont::Serif);
    return font;
}

Qt::Alignment CellAlignment() {
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

CPrintListCtrl::CPrintListCtrl(const PrintJob& job, QPagedPaintDevice& device)
    : job_(job), device_(device), heading_(Face(kHeadingFace)), body_(Face(kBodyFace)),
      footer_(Face(kBodyFace)) {
    // Heights are measured against the device, so they are in the device's units rather than
    // screen pixels; row spacing, the title box and the footer box are all built from them.
    headingHeight_ = QFontMetrics(heading_, &device_).height();
    bodyHeight_ = QFontMetrics(body_, &device_).height();
    footerHeight_ = QFontMetrics(footer_, &device_).height();
    // With no row source the table has zero rows and the cell callback is never called; the
    // callback captures the pointer, so the rows must stay alive until print returns.
    const DataTableRows* rows = job_.rows;
    table_ = {job_.headings, rows ? rows->rowCount() : 0,
              [rows](std::size_t r, int c) { return std::string(rows->cellText(r, c)); }};
    layout(table_);
}

void CPrintListCtrl::layout(const Table& table) {
    // Each column's longest text, headings included, counted in characters. For example, heading
    // "Temp" and cells "21.5" and "100.25" give 6.
    std::vector<std::size_t> longest(table.headings.size(), 0);
    for (std::size_t c = 0; c < longest.size(); ++c) {
        longest[c] = table.headings[c].size();
        for (std::size_t r = 0; r < table.rowCount; ++r)
            longest[c] = std::max(longest[c], table.cell(r, static_cast<int>(c)).size());
    }
    // ColumnWidths turns those counts and the device width of one 'X' into column widths, and
    // PrintedColumns marks which columns it prints within the page width less the margin.
    widths_ =
        ColumnWidths(QFontMetrics(body_, &device_).horizontalAdvance(QLatin1Char('X')), longest);
    printed_ = PrintedColumns(widths_, device_.width() - kPrintMargin);
    rowsPerPage_ = RowsPerPage(device_.height(), {headingHeight_, bodyHeight_, footerHeight_});
    pageCount_ = PageCount(static_cast<int>(table.rowCount), rowsPerPage_);
}

bool CPrintListCtrl::print(QPainter& painter) {
    // The main table passes true, so its first page uses the device's current page and calls no
    // newPage.
    if (!printTable(painter, table_, true))
        return false;
    if (job_.reportRows.empty())
        return true;
    // The report page follows as a job of its own: its own layout and page numbers.
    const auto& reportRows = job_.reportRows;
    const Table report{{job_.reportHeading}, reportRows.size(), [&reportRows](std::size_t r, int) {
                           return reportRows[r];
                       }};
    // Gives the report its own rowsPerPage_ and pageCount_ from its row count; the widths and
    // printed flags this computes are replaced on the next two lines.
    layout(report);
    // Its one column takes the page's width: a row longer than the paper is cut at the
    // right margin, rather than the whole column, and so the page, left empty.
    widths_.assign(1, std::max(0, device_.width() - 2 * kPrintMargin));
    printed_.assign(1, true);
    // false makes the report begin with newPage, so it never shares a page with the last table
    // page.
    return printTable(painter, report, false);
}

bool CPrintListCtrl::printTable(QPainter& painter, const Table& table, bool firstPage) {
    // Pages are numbered from 1, and the footer shows that number; with pageCount_ below 1 nothing
    // is drawn and true is returned.
    for (int page = 1; page <= pageCount_; ++page) {
        // A new page is requested before every page except the very first page of the main table,
        // and a refusal stops the whole job.
        if ((page > 1 || !firstPage) && !device_.newPage())
            return false;
        printPage(painter, table, page);
    }
    return true;
}

void CPrintListCtrl::printPage(QPainter& painter, const Table& table, int page) {
    const int pageWidth = device_.width();
    const int pageHeight = device_.height();
    const int right = pageWidth - kPrintMargin;
    const int lineWidth = right - kPrintMargin;

    // A long title stays on one line, cut at the margins.
    painter.setFont(heading_);
    painter.save();
    // The title box starts one heading height down and is two heading heights tall, spanning the
    // margins; the clip keeps a long title inside it.
    const QRect titleRect(kPrintMargin, headingHeight_, lineWidth, 2 * headingHeight_);
    painter.setClipRect(titleRect);
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     ToQString(job_.title));
    painter.restore();

    const int rowHeight = bodyHeight_ + kRowPadding;
    // The table starts four heading heights plus 20 device units from the top, below the title
    // box.
    const int top = 4 * headingHeight_ + 20;
    // Page p holds rows from (p-1)*rowsPerPage_ up to min(rowCount, p*rowsPerPage_). For example,
    // 25 rows at 10 per page put rows 20 to 24 on page 3, which is 5 rows.
    const std::size_t first = static_cast<std::size_t>(page - 1) * rowsPerPage_;
    const std::size_t end = std::min(table.rowCount, static_cast<std::size_t>(page) * rowsPerPage_);
    const int rowsHere = end > first ? static_cast<int>(end - first) : 0;
    // The bottom covers the heading row plus this page's rows; the column separators are drawn
    // down to it.
    const int bottom = top + rowHeight * (1 + rowsHere);

    painter.setFont(body_);
    // x moves only past printed columns, so a skipped column takes no room. A zero-width column
    // draws no text and adds nothing to x. The text starts kCellInset right of the column edge.
    auto drawRow = [&](int y, auto&& text) {
        int x = kPrintMargin;
        for (std::size_t c = 0; c < widths_.size(); ++c) {
            if (!printed_[c])
                continue;
            if (widths_[c] > 0) {
                const QRect cell(x + kCellInset, y, widths_[c] - kCellInset, rowHeight);
                painter.drawText(cell, CellAlignment() | Qt::TextSingleLine,
                                 ToQString(text(static_cast<int>(c))));
            }
            x += widths_[c];
        }
    };
    drawRow(top, [&](int c) { return table.headings[static_cast<std::size_t>(c)]; });
    // A rule under the heading row, from margin to margin.
    painter.drawLine(kPrintMargin, top + rowHeight, right, top + rowHeight);
    for (std::size_t r = first; r < end; ++r)
        drawRow(top + rowHeight * static_cast<int>(r - first + 1),
                [&](int c) { return table.cell(r, c); });
    // A separator goes 2 units left of each printed column's start except the first, so no line is
    // drawn at the left edge or after the last column.
    int x = kPrintMargin;
    bool firstColumn = true;
    for (std::size_t c = 0; c < widths_.size(); ++c) {
        if (!printed_[c])
            continue;
        if (!firstColumn)
            painter.drawLine(x - 2, top, x - 2, bottom);
        firstColumn = false;
        x += widths_[c];
    }

    // The footer box is one footer line plus 4 units tall, and its bottom sits 10 units above the
    // page's bottom edge.
    const QRect footerRect(kPrintMargin, pageHeight - (footerHeight_ + 4 + 10), lineWidth,
                           footerHeight_ + 4);
    painter.drawRect(footerRect);
    const QRect footerText = footerRect.adjusted(kCellInset, 0, -kCellInset, 0);
    const QString left = ToQString(PrintFooterText(page, job_.sealed, job_.instrument));
    const QString time = ToQString(job_.printTime);
    // On a narrow page the compliance text and the print time would run into each other;
    // the font gets smaller instead, so that both stay whole and readable.
    QFont font = footer_;
    // The text is measured once, at full size. The scale assumes the advance shrinks with the
    // point size. For example, needing 2000 units with 1500 available turns 12 points into 9.
    const QFontMetrics metrics(footer_, &device_);
    const int needed = metrics.horizontalAdvance(left) + metrics.horizontalAdvance(time) +
                       2 * metrics.horizontalAdvance(QLatin1Char('X'));
    if (needed > footerText.width())
        font.setPointSizeF(footer_.pointSizeF() * footerText.width() / needed);
    painter.setFont(font);
    // The same rectangle is drawn twice, once aligned left for the compliance text and once
    // aligned right for the time.
    painter.drawText(footerText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, left);
    painter.drawText(footerText, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, time);
}

void PrintGraphPage(QPainter& painter, QPagedPaintDevice& device, const PrintJob& job,
                    const CGraphWnd& graph) {
    // CUSTOM is used only when it is chosen and both dimensions are positive; otherwise the
    // device's full size is used.
    const bool custom = job.graphSize.custom && PrintGraphWidth(job.graphSize) > 0 &&
                        PrintGraphLength(job.graphSize) > 0;
    const double w = custom ? PrintGraphWidth(job.graphSize) : device.width();
    const double h = custom ? PrintGraphLength(job.graphSize) : device.height();
    const bool landscape = device.pageLayout().orientation() == QPageLayout::Landscape;

    QFont title(QString::fromLatin1(kBodyFace), -1, QFont::Bold);
    title.setStyleHint(QFont::Serif);
    // Title height is w/50 pixels and the three lines' height is w/80, each at least 1. For
    // example, w=4800 gives 96 and 60.
    title.setPixelSize(std::max(1, static_cast<int>(w / 50)));
    painter.setFont(title);
    // In landscape the title's x is 7% of h, and 4% in portrait; its baseline y is 4% of w in
    // both.
    const int titleX = static_cast<int>((landscape ? 0.07 : 0.04) * h);
    const int titleY = static_cast<int>(0.04 * w);
    painter.drawText(titleX, titleY, ToQString(job.title));

    QFont lines = title;
    lines.setPixelSize(std::max(1, static_cast<int>(w / 80)));
    painter.setFont(lines);
    const std::string texts[] = {FormatText(kStartLine, job.start.c_str()),
                                 FormatText(kStepLine, job.step.c_str()),
                                 FormatText(kStopLine, job.stop.c_str())};
    // The start, step and stop lines sit at fixed fractions: in portrait at 0.05w, 0.5w and 0.8w
    // on baseline 0.7h, and in landscape at 0.1h, 0.6h and 1.1h on baseline 0.54w.
    const double portraitX[] = {0.05 * w, 0.5 * w, 0.8 * w};
    const double landscapeX[] = {0.1 * h, 0.6 * h, 1.1 * h};
    const int linesY = static_cast<int>(landscape ? 0.54 * w : 0.7 * h);
    for (int i = 0; i < 3; ++i)
        painter.drawText(static_cast<int>(landscape ? landscapeX[i] : portraitX[i]), linesY,
                         ToQString(texts[i]));

    // The plot takes the page between the title and the three lines.
    const int plotTop = titleY + static_cast<int>(w / 50);
    // The plot ends two line heights above the lines' baseline. It is as wide as w less the
    // title's x on each side, and nothing is drawn when that leaves no height or width.
    const int plotBottom = linesY - 2 * static_cast<int>(w / 80);
    const int plotLeft = titleX;
    const int plotWidth = static_cast<int>(w) - 2 * plotLeft;
    if (plotBottom <= plotTop || plotWidth <= 0)
        return;
    // The graph component lays out its rulers and legend in screen pixels and its fonts in
    // points: it is recorded at the size the page would have on the screen and played back
    // scaled to the printer's resolution, lines and texts still as vectors.
    const double scale = std::max(1.0, device.logicalDpiX() / kScreenDpi);
    QPicture picture;
    picture.setBoundingRect(QRect(0, 0, static_cast<int>(plotWidth / scale),
                                  static_cast<int>((plotBottom - plotTop) / scale)));
    {
        // The recording painter is ended when this block closes, which must happen before the
        // picture is played back.
        QPainter recorder(&picture);
        graph.render(recorder, picture.boundingRect().size());
    }
    // save and restore keep the translation from shifting anything the caller draws later.
    painter.save();
    painter.translate(plotLeft, plotTop);
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

} // namespace qv7
