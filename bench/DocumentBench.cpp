// Speed and memory of the data document: opening a history file at its size limit, and
// loading the largest report a download gives. Run: build/bench/qv7_document_bench
//
// The heap is counted (HeapCounter.h), so the peak is the document's own.

#include "HeapCounter.h"
#include "analysis/DataDocument.h"
#include "common/ScriptedPrompt.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using qv7::bench::ResetHeapPeak;

constexpr char kHeaderKX410[] =
    "********** Quorvana7 KX410-1   matr:00555001  Instr ID:COLD ROOM Location:Dock 2***********"
    "\r\r\n";

// One sample line of a three-channel logger, i seconds times interval after the start.
std::string SampleLine(long i, long interval) {
    const long t = i * interval;
    const long day = t / 86400;
    char line[96];
    std::snprintf(line, sizeof line,
                  "2024/%02ld/%02ld %02ld:%02ld:%02ld;%ld.%ld \xB0"
                  "C;%ld.%ld %%;-%ld.%ld \xB0"
                  "C\r\r\n",
                  1 + day / 28 % 12, 1 + day % 28, t / 3600 % 24, t / 60 % 60, t % 60, 18 + i % 7,
                  i % 10, 40 + i % 13, (i / 3) % 10, 5 + i % 4, (i / 7) % 10);
    return line;
}

fs::path ScratchFile(const char* name) {
    return fs::temp_directory_path() / (std::string("qv7_bench_") + name);
}

// A history file of the size at which the program asks to archive: downloads of 2000
// samples each, a minute apart.
fs::path WriteHistoryFile() {
    constexpr std::size_t kLimit = 6000000;
    const fs::path path = ScratchFile("history.dlg");
    std::string text =
        std::string(kHeaderKX410) + "********** CONT MEMORY REPORT **********\r\r\n\r\r\n";
    for (long i = 0; text.size() < kLimit; ++i) {
        if (i % 2000 == 0) {
            char separator[64];
            std::snprintf(separator, sizeof separator, "#### 00555001 - download %ld ####\r\r\n",
                          i / 2000 + 1);
            text += separator;
        }
        text += SampleLine(i, 60);
    }
    text.resize(kLimit);
    text.resize(text.rfind('\n') + 1);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A data file with one report of count samples.
fs::path WriteDataFile(long count) {
    const fs::path path = ScratchFile("report.dlg");
    std::ofstream out(path, std::ios::binary);
    out << kHeaderKX410
        << "\r\r\n\r\r\n  DATE      TIME    T INT  REL HUMID   T EXT\r\r\n\r\r\nReport1\r\r\n"
           "---------------------------------\r\r\n";
    for (long i = 0; i < count; ++i)
        out << SampleLine(i, 5);
    out << "\r\r\n\r\r\n";
    return path;
}

// Opening a history file at its size limit as File > Open does: the download list and the
// first download's rows with their statistics, in one pass over the file.
void BM_OpenHistoryFileAtSizeLimit(benchmark::State& state) {
    const fs::path path = WriteHistoryFile();
    const auto bytes = static_cast<std::int64_t>(fs::file_size(path));
    qv7::ScriptedPrompt prompt;
    std::size_t rows = 0;
    for (auto _ : state) {
        qv7::DataDocument doc;
        if (qv7::OpenDataFile(doc, path.string(), prompt) != qv7::DocumentStatus::Ok) {
            state.SkipWithError("history file not opened");
            break;
        }
        rows = doc.rows.size();
        benchmark::DoNotOptimize(doc.summary);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["first_download_samples"] = static_cast<double>(rows);
    fs::remove(path);
}
BENCHMARK(BM_OpenHistoryFileAtSizeLimit)->Unit(benchmark::kMillisecond);

// Opening a data file of one report, as "show" does: the report list, then the rows with
// their statistics. The argument is the report's samples: 60,000, 240,000 (a full memory)
// and 960,000, so that time and memory are seen to grow in line with the file. The peak
// is the heap's above what was in use before the file was opened.
void BM_OpenLargeReport(benchmark::State& state) {
    const long samples = static_cast<long>(state.range(0));
    const fs::path path = WriteDataFile(samples);
    qv7::ScriptedPrompt prompt;
    std::size_t peak = 0;
    std::size_t kept = 0;
    for (auto _ : state) {
        qv7::DataDocument doc;
        const std::size_t base = ResetHeapPeak();
        if (qv7::OpenDataFile(doc, path.string(), prompt) != qv7::DocumentStatus::Ok ||
            doc.rows.size() != static_cast<std::size_t>(samples)) {
            state.SkipWithError("report not loaded");
            break;
        }
        peak = std::max(peak, qv7::bench::HeapPeak() - base);
        kept = qv7::bench::HeapBytes() - base;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["bytes_per_sample"] = static_cast<double>(kept) / static_cast<double>(samples);
    fs::remove(path);
}
BENCHMARK(BM_OpenLargeReport)->Arg(60000)->Arg(240000)->Arg(960000)->Unit(benchmark::kMillisecond);

} // namespace
