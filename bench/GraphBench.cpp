// A full repaint of the graph of a large report: 240,000 samples on two channels drawn at
// 1920 x 1080 into an image, as the window, the clipboard copy and the command line's
// picture do. Run: build/bench/qv7_graph_bench
//
// Building the graph is measured apart: it runs once per report, the repaint on every
// resize, zoom and fit. The picture the command line's graph draws (the build and one
// rendering at 1920 x 1080) is measured with its memory peak above the loaded rows.

#include "HeapCounter.h"
#include "LargeReport.h"

#include "analysis/CGraphWnd.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using qv7::bench::LargeReport;

qv7::GraphBuildInput Input(const qv7::SampleRows& rows) {
    qv7::GraphBuildInput input;
    input.rows = &rows;
    input.channelNames = {"Temperature", "Relative Humidity"};
    input.samplingInterval = "01 min";
    return input;
}

qv7::GraphLegendInput Legend() {
    qv7::GraphLegendInput legend;
    legend.channelNames = {"Temperature", "Relative Humidity"};
    legend.compliance = {true, true, "Cold room 2", "OP7", "123456"};
    return legend;
}

void BM_GraphRepaint240kAt1080p(benchmark::State& state) {
    const auto rows = LargeReport();
    qv7::CGraphWnd wnd;
    wnd.Build(Input(rows), Legend());
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        wnd.render(painter, image.size());
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GraphRepaint240kAt1080p)->Unit(benchmark::kMillisecond);

void BM_GraphBuild240k(benchmark::State& state) {
    const auto rows = LargeReport();
    for (auto _ : state) {
        qv7::GraphModel model;
        benchmark::DoNotOptimize(qv7::BuildReportGraph(model, Input(rows)));
    }
}
BENCHMARK(BM_GraphBuild240k)->Unit(benchmark::kMillisecond);

// The same build through the window, whose panel and "Points" bar hear of every point.
void BM_GraphWindowBuild240k(benchmark::State& state) {
    const auto rows = LargeReport();
    for (auto _ : state) {
        qv7::CGraphWnd wnd;
        benchmark::DoNotOptimize(wnd.Build(Input(rows), Legend()));
    }
}
BENCHMARK(BM_GraphWindowBuild240k)->Unit(benchmark::kMillisecond);

// What the command line's graph does once the report is loaded: the window builds the
// graph and renders it into a 1920 x 1080 picture.
void BM_GraphPicture240k(benchmark::State& state) {
    const auto rows = LargeReport();
    std::size_t peak = 0;
    std::size_t picture = 0;
    for (auto _ : state) {
        const std::size_t base = qv7::bench::ResetHeapPeak();
        {
            qv7::CGraphWnd wnd;
            wnd.Build(Input(rows), Legend());
            const QImage image = wnd.ToImage(QSize(1920, 1080));
            picture = static_cast<std::size_t>(image.sizeInBytes());
            benchmark::DoNotOptimize(image.constBits());
        }
        peak = std::max(peak, qv7::bench::HeapPeak() - base);
    }
    // Qt takes the picture's pixels with malloc, past the counter: the peak adds them.
    state.counters["peak_MB"] = static_cast<double>(peak + picture) / (1 << 20);
}
BENCHMARK(BM_GraphPicture240k)->Unit(benchmark::kMillisecond);

} // namespace
