// Verifying the seal of a history file at its size limit, against hashing the same bytes
// with SHA-1 alone: the seal adds only the key and the search for line ends, so it should
// stay within 1.2 times the plain hash. Both read the file in large blocks, so both pay
// for the I/O. The two rates (bytes_per_second) give the ratio; BM_VerifySealOverSha1
// reports it directly. Last, a ring dump appended to that history and sealed again.
// Run: build/bench/qv7_seal_bench

#include "common/ScriptedPrompt.h"
#include "common/Sha1.h"
#include "common/TextStream.h"
#include "storage/DataFile.h"
#include "storage/DumpFileFormat.h"
#include "storage/HistoryFile.h"
#include "storage/Seal.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kHistoryBytes = qv7::kHistoryFileSizeLimit;
// A dump of a small ring memory: a day of samples a minute apart.
constexpr long kSamplesPerDump = 1440;

// A history file as a KX420's downloads leave it: its head, then dumps under their
// separator lines, temperature and humidity a minute apart, sealed at the end.
class SealedHistory {
  public:
    SealedHistory() {
        folder_ = fs::temp_directory_path() / ("qv7_seal_bench_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        path_ = (folder_ / "00555001.dlg").string();
        const qv7::HistoryIdentity identity{"KX420-1", "00555001", "COLD ROOM ", "Dock 2"};
        ok_ = qv7::CreateHistoryFile(path_, identity, /*seal=*/false) && AppendDumps() &&
              qv7::SealFile(path_);
        size_ = ok_ ? fs::file_size(path_) : 0;
    }
    ~SealedHistory() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    SealedHistory(const SealedHistory&) = delete;
    SealedHistory& operator=(const SealedHistory&) = delete;

    bool ok() const { return ok_; }
    const std::string& path() const { return path_; }
    std::int64_t size() const { return static_cast<std::int64_t>(size_); }

  private:
    bool AppendDumps() {
        qv7::TextFileWriter writer;
        if (!writer.open(path_, qv7::TextFileWriter::Mode::Append))
            return false;
        // The seal line still to come takes about 70 bytes; stop short of the limit.
        std::uintmax_t written = fs::file_size(path_);
        char line[96];
        for (long i = 0; written + 128 < kHistoryBytes; ++i) {
            if (i % kSamplesPerDump == 0) {
                std::snprintf(line, sizeof line, qv7::kDumpSeparatorFormat,
                              ("00555001 - " + std::to_string(i / kSamplesPerDump + 1)).c_str());
                written += Write(writer, line);
            }
            const long minute = i;
            const long day = minute / 1440;
            std::snprintf(line, sizeof line,
                          "2026/%02ld/%02ld %02ld:%02ld:00;%ld.%ld \xB0"
                          "C;%ld.%ld %%%s",
                          1 + day / 28 % 12, 1 + day % 28, minute / 60 % 24, minute % 60,
                          18 + i % 7, i % 10, 40 + i % 13, (i / 3) % 10, qv7::kLineEnd);
            written += Write(writer, line);
        }
        return writer.close();
    }

    // The bytes text-mode writing puts on disk for text.
    static std::size_t Write(qv7::TextFileWriter& writer, const std::string& text) {
        writer.write(text);
        return qv7::ToDiskText(text).size();
    }

    fs::path folder_;
    std::string path_;
    std::uintmax_t size_ = 0;
    bool ok_ = false;
};

const SealedHistory& History() {
    static const SealedHistory history;
    return history;
}

// The file's bytes read in large blocks, each hashed as it comes.
std::string HashFileBytes(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return {};
    constexpr std::size_t kBlock = 1 << 20;
    const auto block = std::make_unique<char[]>(kBlock);
    qv7::Sha1 sha;
    std::size_t got;
    while ((got = std::fread(block.get(), 1, kBlock, f)) > 0)
        sha.update(std::string_view(block.get(), got));
    std::fclose(f);
    return sha.finalHex();
}

// The floor: the file's bytes read and hashed, nothing else.
void BM_Sha1OfFileBytes(benchmark::State& state) {
    const SealedHistory& history = History();
    if (!history.ok()) {
        state.SkipWithError("history file not written");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(HashFileBytes(history.path()));
    state.SetBytesProcessed(state.iterations() * history.size());
    state.counters["file_bytes"] = static_cast<double>(history.size());
}
BENCHMARK(BM_Sha1OfFileBytes)->Unit(benchmark::kMillisecond);

void BM_VerifySeal(benchmark::State& state) {
    const SealedHistory& history = History();
    if (!history.ok()) {
        state.SkipWithError("history file not written");
        return;
    }
    for (auto _ : state) {
        const qv7::SealResult result = qv7::VerifySeal(history.path());
        if (!result.valid()) {
            state.SkipWithError("the seal does not verify");
            return;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * history.size());
    state.counters["file_bytes"] = static_cast<double>(history.size());
}
BENCHMARK(BM_VerifySeal)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration, so that both see the same machine load; the
// counter "ratio" is the verification's time over the plain hash's (the aim is 1.2 or
// less).
void BM_VerifySealOverSha1(benchmark::State& state) {
    const SealedHistory& history = History();
    if (!history.ok()) {
        state.SkipWithError("history file not written");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration hashing{}, verifying{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(HashFileBytes(history.path()));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(qv7::VerifySeal(history.path()));
        const auto t2 = Clock::now();
        hashing += t1 - t0;
        verifying += t2 - t1;
    }
    state.counters["ratio"] =
        std::chrono::duration<double>(verifying) / std::chrono::duration<double>(hashing);
}
BENCHMARK(BM_VerifySealOverSha1)->Unit(benchmark::kMillisecond);

// Appending a ring dump of an hour a minute apart to the history at its size limit, and
// sealing it again: what a dump's end costs beyond its pages (the aim is under 40 ms).
void BM_HistoryAppendAtSizeLimit(benchmark::State& state) {
    const SealedHistory& history = History();
    if (!history.ok()) {
        state.SkipWithError("history file not written");
        return;
    }
    const fs::path folder = fs::path(history.path()).parent_path();
    const std::string target = (folder / "append.dlg").string();
    const std::string dump = (folder / "00555001_Cdump_20270101000000.txt").string();
    {
        qv7::TextFileWriter writer;
        writer.open(dump);
        writer.write("#00555001 - 2027/01/01 00:00:00\r\n");
        char line[96];
        for (int minute = 0; minute < 60; ++minute) {
            std::snprintf(line, sizeof line,
                          "2027/01/01 00:%02d:00;19.%d \xB0"
                          "C;45.%d %%%s",
                          minute, minute % 10, minute % 7, qv7::kLineEnd);
            writer.write(line);
        }
        writer.close();
    }
    qv7::AppendRequest request;
    request.dumpPath = dump;
    request.historyPath = target;
    request.identity = {"KX420-1", "00555001", "COLD ROOM ", "Dock 2"};
    request.seal = true;
    qv7::ScriptedPrompt prompt;
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(history.path(), target, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        const qv7::AppendResult result = qv7::AppendDumpToHistory(request, prompt);
        if (result.status != qv7::AppendResult::Status::Appended) {
            state.SkipWithError("the dump was not appended");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * history.size());
    state.counters["file_bytes"] = static_cast<double>(history.size());
}
BENCHMARK(BM_HistoryAppendAtSizeLimit)->Unit(benchmark::kMillisecond);

} // namespace
