#pragma once
// The printout's pages, drawn on any paged device (a printer of the system, or a PDF
// writer): the table page by page with its title, column headings and footer, followed by
// the report page; or the graph on one page. Fonts are the named faces, or the metric
// equivalents the system substitutes for them (Liberation Sans and Serif).

#include "analysis/PrintJob.h"

#include <QFont>

#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace qv7 {

class CGraphWnd;

class CPrintListCtrl {
  public:
    // Computes the layout for the device: fonts, column widths, rows per page, pages.
    CPrintListCtrl(const PrintJob& job, QPagedPaintDevice& device);

    int rowsPerPage() const { return rowsPerPage_; }
    int pageCount() const { return pageCount_; }
    const std::vector<bool>& printedColumns() const { return printed_; }

    // Draws the table's pages, then the report page when the job has one; the device's
    // painter must be active. False when the device refused a new page.
    bool print(QPainter& painter);

  private:
    struct Table {
        std::vector<std::string> headings;
        std::size_t rowCount = 0;
        std::function<std::string(std::size_t, int)> cell;
    };
    void layout(const Table& table);
    bool printTable(QPainter& painter, const Table& table, bool firstPage);
    void printPage(QPainter& painter, const Table& table, int page);

    const PrintJob& job_;
    QPagedPaintDevice& device_;
    Table table_;
    QFont heading_;
    QFont body_;
    QFont footer_;
    std::vector<int> widths_;
    std::vector<bool> printed_;
    int rowsPerPage_ = 1;
    int pageCount_ = 1;
    int bodyHeight_ = 0;
    int headingHeight_ = 0;
    int footerHeight_ = 0;
};

// The graph page: the title, the start, step and stop lines, and the graph in the rest of
// the page, sized AUTO (the printable page) or CUSTOM (the settings' length and width).
void PrintGraphPage(QPainter& painter, QPagedPaintDevice& device, const PrintJob& job,
                    const CGraphWnd& graph);

} // namespace qv7
