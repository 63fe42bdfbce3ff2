// Speed checks of the core. Run: build/bench/qv7_bench
#include "common/Sha1.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Hashing is the floor for verifying a file's seal.
void BM_Sha1Megabyte(benchmark::State& state) {
    const std::string data(1 << 20, 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(qv7::Sha1Hex(data));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (1 << 20));
}
BENCHMARK(BM_Sha1Megabyte);

} // namespace
