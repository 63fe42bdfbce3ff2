// Opening a large report in the main window's view: 240,000 samples on two channels, the
// document already loaded. One round is what the user waits for after the load: the
// table's model reset, the report and channel lists filled, and the first paint of the
// view at 1920 x 1080. Run: build/bench/qv7_view_bench

#include "LargeReport.h"

#include "analysis/DataDocument.h"
#include "app/CQuorvana7View.h"
#include "storage/SampleRecords.h"

#include <QCoreApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {

void BM_ViewOpen240k(benchmark::State& state) {
    qv7::DataDocument document;
    document.filePath = "bench.dlg";
    document.modelName = "KX420-2";
    document.instrument = qv7::CMLInstrument::FromModelText(document.modelName);
    document.rows = qv7::bench::LargeReport();
    const qv7::COverrunSummary overruns;

    qv7::CQuorvana7View view;
    view.resize(1920, 1080);
    view.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        view.showDocument(document, overruns, false);
        const QPixmap firstPaint = view.grab();
        benchmark::DoNotOptimize(firstPaint.cacheKey());
        state.PauseTiming();
        view.clearDocument();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ViewOpen240k)->Unit(benchmark::kMillisecond);

} // namespace
