// The printout drawn into a PDF writer, as the window prints to "Print to File (PDF)" and
// the command line writes its PDF: the page count rule and the columns that fit.

#include "analysis/CPrintListCtrl.h"
#include "analysis/PrintLayout.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace qv7 {
namespace {

// Builds count copies of one sample row; only channel2 can vary.
std::vector<CDataItem> Rows(int count, const std::string& channel2 = "45.0 %") {
    CDataItem row;
    row.date = "2024/03/01";
    row.time = "10:00:00";
    // The literal is split so the hex escape ends after B0 and the C is not read as another hex
    // digit.
    row.channel1 = "20.1 \xB0"
                   "C";
    row.channel2 = channel2;
    return std::vector<CDataItem>(static_cast<std::size_t>(count), row);
}

// The job only points at rows, so rows must outlive every print of it.
PrintJob Job(const DataTableRows& rows, std::vector<std::string> headings = {
                                            "Date", "Hour", "Temperature", "Relative Humidity"}) {
    PrintJob job;
    job.title = "KX420-2 SN: 00123456 - Report1";
    job.headings = std::move(headings);
    job.rows = &rows;
    job.printTime = "2024/03/05  07:08:09";
    return job;
}

// Pages of a PDF: its page objects, not the page tree.
int PageCountOf(const QByteArray& pdf) {
    // A page object's /Type /Page is followed by anything but s, which leaves out the /Pages tree
    // node.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    int pages = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++pages;
    return pages;
}

struct Printed {
    int pages = 0;
    int rowsPerPage = 0;
    std::vector<bool> columns;
};

// Draws the job into an in-memory A4 PDF at 600 dpi. The inner scope destroys the painter, table,
// writer and buffer, painter first, so the PDF is finished before its pages are counted.
Printed Print(const PrintJob& job) {
    QByteArray pdf;
    Printed printed;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        CPrintListCtrl table(job, writer);
        // Rows per page and kept columns are read from the layout before any painting.
        printed.rowsPerPage = table.rowsPerPage();
        printed.columns = table.printedColumns();
        QPainter painter(&writer);
        EXPECT_TRUE(table.print(painter));
        // The table's own page count follows the same rule as PageCount.
        EXPECT_EQ(table.pageCount(),
                  PageCount(static_cast<int>(job.rows->rowCount()), printed.rowsPerPage));
    }
    printed.pages = PageCountOf(pdf);
    return printed;
}

TEST(PrintPages, AnExactMultipleOfRowsEndsWithAPageWithoutRows) {
    const std::vector<CDataItem> one = Rows(1);
    const DataTableRows oneRow(one);
    // Rows per page come from a one-row print, so the cases below hit an exact multiple whatever
    // the page's metrics.
    const int perPage = Print(Job(oneRow)).rowsPerPage;
    ASSERT_GT(perPage, 10);
    const struct {
        int rows;
        int pages;
    } cases[] = {{2 * perPage + 5, 3}, {2 * perPage, 3}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        const std::vector<CDataItem> samples = Rows(c.rows);
        const DataTableRows rows(samples);
        EXPECT_EQ(Print(Job(rows)).pages, c.pages);
    }
}

TEST(PrintPages, AColumnWiderThanThePaperIsLeftOut) {
    const std::vector<CDataItem> samples = Rows(3);
    const DataTableRows rows(samples);
    const auto printed =
        Print(Job(rows, {"Date", "Hour", std::string(400, 'W'), "Relative Humidity"}));
    EXPECT_EQ(printed.columns, (std::vector<bool>{true, true, false, true}));
}

TEST(PrintPages, TheReportPageFollowsWithItsOwnPages) {
    const std::vector<CDataItem> samples = Rows(3);
    const DataTableRows rows(samples);
    PrintJob job = Job(rows);
    job.reportHeading = "REPORT SUMMARY";
    job.reportRows = {"", "CHANNEL: Temperature", ""};
    // Three rows take one table page, and the report takes the second.
    EXPECT_EQ(Print(job).pages, 2);
}

} // namespace
} // namespace qv7
