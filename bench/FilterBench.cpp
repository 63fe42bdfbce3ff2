// The limit filter over the largest report the view shows: one pass over 240,000
// samples, with the intervals and the filtered table. Run: build/bench/qv7_filter_bench

#include "LargeReport.h"

#include "analysis/LimitFilter.h"

#include <benchmark/benchmark.h>

namespace {

qv7::LimitFilterSetup Setup(bool both) {
    qv7::LimitFilterSetup setup;
    setup.temperatureEnabled = true;
    setup.humidityEnabled = both;
    auto& t = setup.filters[0];
    t.high = !both;
    t.low = !both;
    t.window = both;
    t.highThreshold = "6.0";
    t.lowThreshold = "2.0";
    auto& h = setup.filters[1];
    h.window = both;
    h.highThreshold = "70.0";
    h.lowThreshold = "40.0";
    return setup;
}

// High and low together: about half the samples land in the filtered table.
void BM_FilterHighLow240k(benchmark::State& state) {
    const auto rows = qv7::bench::LargeReport();
    const auto setup = Setup(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(qv7::RunLimitFilter(rows, "01 min", 0, setup));
}
BENCHMARK(BM_FilterHighLow240k)->Unit(benchmark::kMillisecond);

void BM_FilterTemperatureAndHumidity240k(benchmark::State& state) {
    const auto rows = qv7::bench::LargeReport();
    const auto setup = Setup(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(qv7::RunLimitFilter(rows, "01 min", 0, setup));
}
BENCHMARK(BM_FilterTemperatureAndHumidity240k)->Unit(benchmark::kMillisecond);

} // namespace
