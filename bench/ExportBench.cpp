// Writing the shown rows of a large report: an .xlsx workbook of one block (30,000 rows)
// and of the whole 240,000-sample report, and the table's printout of 240,000 rows as a
// PDF, as "Export to Excel", "Print" to a PDF file and the command line make them.
// Run: build/bench/qv7_export_bench

#include "LargeReport.h"

#include "analysis/CPrintListCtrl.h"
#include "analysis/SpreadsheetExport.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using qv7::bench::LargeReport;

// The process id in the name keeps concurrent runs of the bench from writing the same workbook.
std::string ScratchWorkbook() {
    return (std::filesystem::temp_directory_path() /
            ("qv7_export_bench_" + std::to_string(::getpid()) + ".xlsx"))
        .string();
}

// Table, export source and legend are built once outside the loop, so only WriteSpreadsheet is
// timed; each iteration overwrites the same workbook with rows 0 up to rowCount.
void Workbook(benchmark::State& state, std::size_t rowCount) {
    const auto rows = LargeReport();
    const qv7::DataTableRows table(rows);
    const qv7::ExportRows source(table, 2);
    const auto legend = qv7::LegendOfReport(rows, 2);
    const std::string path = ScratchWorkbook();
    for (auto _ : state) {
        const auto result = qv7::WriteSpreadsheet(path, source, {0, rowCount}, legend);
        if (result.status != qv7::SpreadsheetStatus::Ok)
            state.SkipWithError(result.detail.c_str());
    }
    std::filesystem::remove(path);
    state.counters["rows"] = static_cast<double>(rowCount);
}

void BM_Xlsx30kRows(benchmark::State& state) {
    // Exactly one spreadsheet block of rows.
    Workbook(state, qv7::kSpreadsheetBlockRows);
}
BENCHMARK(BM_Xlsx30kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Xlsx240kRows(benchmark::State& state) {
    // Every sample of the large report, so several blocks are written.
    Workbook(state, qv7::bench::kSamples);
}
BENCHMARK(BM_Xlsx240kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Pdf240kRows(benchmark::State& state) {
    const auto rows = LargeReport();
    const qv7::DataTableRows table(rows);
    qv7::PrintJob job;
    job.title = "KX420-2 SN: 123456 - Report1";
    job.headings = {"Date", "Hour", "Temperature", "Relative Humidity"};
    job.rows = &table;
    job.sealed = true;
    job.instrument = {"KX420-2", "123456", "OP7", "Cold room 2", true};
    job.printTime = "2026/03/01  08:00:00";
    int pages = 0;
    for (auto _ : state) {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        // The PDF goes into an in-memory buffer, so the timing includes no disk writes.
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // The page count is taken before painting, from the printout built for this writer's 600
        // dpi A4 page, and is reported as a counter.
        qv7::CPrintListCtrl printout(job, writer);
        pages = printout.pageCount();
        QPainter painter(&writer);
        printout.print(painter);
        // Ending the painter finishes the PDF document in the buffer before its size is read.
        painter.end();
        benchmark::DoNotOptimize(pdf.size());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_Pdf240kRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
