// A normal-memory download of 20 pages, and of a full memory of 2000, from the simulator
// paced at 9600 baud, against the time the line itself needs for the bytes of that
// exchange. The next page command goes out as soon as a page is in, so a download is
// bound by the line; the aim is 1.03 times the line time for the full memory. The full
// memory takes about ten minutes of line time; run it alone with
// --benchmark_filter=BM_PacedDownload/2000.
// Run: build/bench/qv7_download_bench
//
// Counters, per download (from "KD" sent to the end line "#" handled):
//   line_seconds  the bytes of the commands and replies at 960 bytes per second
//   ratio         measured time over line_seconds
//   exchange_ms   mean time from a page command sent to its page handled
//   send_wait_ms  mean time from a page handled to the next page command sent

#include "cli/CliSession.h"
#include "comm/CMLCommand.h"
#include "comm/ComPortMap.h"
#include "comm/PseudoTerminal.h"
#include "common/ScriptedPrompt.h"
#include "analysis/AppState.h"
#include "sim/GeneratedMemory.h"
#include "sim/LoggerSimulator.h"
#include "sim/SimulatorPort.h"
#include "storage/NormalDownload.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using qv7::kCmdDumpNext;
using qv7::kCmdDumpStart;
using Clock = std::chrono::steady_clock;

constexpr int kLinePace = qv7::sim::kDefaultBaudRate / qv7::sim::kBitsPerByte; // 960 bytes/s
constexpr int kComPort = 1;

// A KX420 holding one report of exactly pages pages.
qv7::sim::LoggerState LoggerWithPages(int pages) {
    qv7::sim::LoggerState logger = qv7::sim::FactoryState(*qv7::sim::FindLoggerModel("KX420-2"));
    qv7::sim::MemoryPlan plan;
    plan.reports = 1;
    plan.samples = pages * qv7::sim::SamplesPerPage(2);
    qv7::sim::FillMemory(logger, plan, qv7::sim::LocalWallTime() + logger.clockOffset);
    return logger;
}

// A command line as the logger's assembler hands it over: without its line end.
std::string CommandLine(int number) {
    std::string text = qv7::CMLCommand(number).GetText();
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

// The bytes on the line from "KD" to the end line, both ways, as a logger holding that
// memory exchanges them: its replies taken from a simulator of its own, no I/O.
std::size_t DownloadLineBytes(const qv7::sim::LoggerState& logger, int& exchanges) {
    qv7::sim::LoggerSimulator dry(logger);
    const std::size_t commandBytes = qv7::CMLCommand(kCmdDumpNext).GetText().size();
    std::size_t bytes = qv7::CMLCommand(kCmdDumpStart).GetText().size();
    std::string reply = dry.reply(CommandLine(kCmdDumpStart));
    exchanges = 1;
    // A page reply is its reply line and the page; the end line alone is short.
    while (reply.size() > qv7::sim::kPageSize) {
        bytes += reply.size() + commandBytes;
        reply = dry.reply(CommandLine(kCmdDumpNext));
        ++exchanges;
    }
    return bytes + reply.size();
}

// The simulator on its pseudo-terminal, answering on a thread of its own.
class SimulatedLogger {
  public:
    explicit SimulatedLogger(qv7::sim::LoggerState logger) : simulator_(std::move(logger)) {
        if (!terminal_.open())
            return;
        qv7::sim::LinePacing pacing;
        pacing.bytesPerSecond = kLinePace;
        port_.emplace(terminal_, simulator_, pacing);
        thread_ = std::thread([this] { port_->serve([this] { return stop_.load(); }); });
    }
    ~SimulatedLogger() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    SimulatedLogger(const SimulatedLogger&) = delete;
    SimulatedLogger& operator=(const SimulatedLogger&) = delete;

    bool running() const { return thread_.joinable(); }
    const std::string& devicePath() const { return terminal_.slavePath(); }

  private:
    qv7::PseudoTerminal terminal_;
    qv7::sim::LoggerSimulator simulator_;
    std::optional<qv7::sim::SimulatorPort> port_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class ScratchWorkspace {
  public:
    ScratchWorkspace()
        : folder_(fs::temp_directory_path() /
                  ("qv7_download_bench_" + std::to_string(::getpid()))) {
        fs::create_directories(folder_);
    }
    ~ScratchWorkspace() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    ScratchWorkspace(const ScratchWorkspace&) = delete;
    ScratchWorkspace& operator=(const ScratchWorkspace&) = delete;
    std::string folder() const { return folder_.string(); }

  private:
    fs::path folder_;
};

// The link's download events for the normal download, as the command line forwards them.
class NormalDownloadEvents : public qv7::LinkListener {
  public:
    explicit NormalDownloadEvents(qv7::NormalDownload& download) : download_(download) {}
    void linkDownloadRequested(bool continuous) override {
        download_.onDownloadRequested(continuous);
    }
    void linkMemoryPage(int number, const std::string& page) override {
        download_.onMemoryPage(number, page);
    }
    void linkDumpEnded() override { download_.onDumpEnded(); }
    void linkDumpInterrupted() override { download_.onDumpInterrupted(); }

  private:
    qv7::NormalDownload& download_;
};

// Where the time of one download went.
struct DownloadTiming {
    std::optional<Clock::time_point> dumpStartSent;
    std::optional<Clock::time_point> lastPageHandled;
    Clock::duration exchanging{};
    Clock::duration waitingToSend{};
    int commandsSent = 0;
    int pagesHandled = 0;
    Clock::time_point commandSentAt{};
    bool commandWaiting = false;
};

void BM_PacedDownload(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    const qv7::sim::LoggerState logger = LoggerWithPages(pages);
    if (logger.memory.normal.usedPages() != pages) {
        state.SkipWithError("the simulated memory does not hold the pages asked for");
        return;
    }
    int exchanges = 0;
    const std::size_t lineBytes = DownloadLineBytes(logger, exchanges);
    const double lineSeconds = static_cast<double>(lineBytes) / kLinePace;

    SimulatedLogger simulated(logger);
    ScratchWorkspace scratch;
    qv7::AppState app;
    app.workspace = qv7::Workspace(scratch.folder());
    app.portSettings.port = kComPort;
    app.portSettings.autoDetect = false;
    if (!simulated.running() ||
        !qv7::StoreComPort(app.workspace, kComPort, simulated.devicePath())) {
        state.SkipWithError("the simulator could not be started");
        return;
    }
    qv7::ScriptedPrompt prompt;
    qv7::cli::CliSession session(app, prompt);
    if (!session.connect() || !app.instrument) {
        state.SkipWithError("no logger answered on the pseudo-terminal");
        return;
    }
    qv7::DumpFileIdentity identity;
    identity.modelType = app.instrument->GetKind();
    identity.model = app.currentBlock.model;
    identity.serialNumber = app.currentBlock.serialNumber;
    identity.userCode = app.currentBlock.userCode;
    identity.location = "Dock 2";

    qv7::NormalDownload download(session.link(), prompt);
    NormalDownloadEvents events(download);
    session.link().subscribe(events);
    const std::string dumpPath = qv7::DumpFilePath(app.workspace, session.port());

    double measuredTotal = 0;
    DownloadTiming total;
    for (auto _ : state) {
        DownloadTiming timing;
        bool awaitingSend = true; // the next memory command is still to be written
        std::optional<qv7::DownloadOutcome> outcome;
        std::optional<Clock::time_point> endHandled;
        download.onStatusUpdate = [&](bool) {
            // Called once the page is written and the next "KN" queued.
            const auto now = Clock::now();
            if (timing.commandWaiting)
                timing.exchanging += now - timing.commandSentAt;
            timing.commandWaiting = false;
            timing.lastPageHandled = now;
            ++timing.pagesHandled;
            awaitingSend = true;
        };
        download.onFinished = [&](const qv7::DownloadOutcome& o) {
            endHandled = Clock::now();
            outcome = o;
        };
        if (!download.start(identity, dumpPath)) {
            state.SkipWithError("the download did not start");
            break;
        }
        // The loop asks this after every step, and a reply is handled whole within a
        // step: a memory command seen here after the last page was handled is the next
        // one, just written by the send tick.
        const auto timeoutsBefore = session.link().timeoutCount();
        session.run([&] {
            const qv7::CMLCommand* current = session.link().currentCommand();
            const int number = current ? current->GetNumber() : -1;
            if (awaitingSend && (number == kCmdDumpStart || number == kCmdDumpNext)) {
                const auto now = Clock::now();
                if (!timing.dumpStartSent)
                    timing.dumpStartSent = now;
                if (timing.lastPageHandled)
                    timing.waitingToSend += now - *timing.lastPageHandled;
                ++timing.commandsSent;
                timing.commandSentAt = now;
                timing.commandWaiting = true;
                awaitingSend = false;
            }
            return outcome.has_value();
        });
        if (!outcome || outcome->end != qv7::DownloadOutcome::End::Finished ||
            !timing.dumpStartSent || session.link().timeoutCount() != timeoutsBefore ||
            timing.pagesHandled != pages || timing.commandsSent != exchanges) {
            state.SkipWithError("the download did not run clean, page for page");
            break;
        }
        const double seconds =
            std::chrono::duration<double>(*endHandled - *timing.dumpStartSent).count();
        state.SetIterationTime(seconds);
        measuredTotal += seconds;
        total.exchanging += timing.exchanging;
        total.waitingToSend += timing.waitingToSend;
        total.pagesHandled += timing.pagesHandled;
        total.commandsSent += timing.commandsSent;
    }
    session.link().unsubscribe(events);
    session.disconnect();
    if (state.iterations() == 0 || total.pagesHandled == 0)
        return;
    const double runs = static_cast<double>(state.iterations());
    const auto ms = [](Clock::duration d, int count) {
        return std::chrono::duration<double, std::milli>(d).count() / count;
    };
    state.counters["line_seconds"] = lineSeconds;
    state.counters["ratio"] = measuredTotal / runs / lineSeconds;
    state.counters["line_bytes"] = static_cast<double>(lineBytes);
    state.counters["exchange_ms"] = ms(total.exchanging, total.pagesHandled);
    // Every page but the last is followed by a page command.
    state.counters["send_wait_ms"] =
        ms(total.waitingToSend, total.commandsSent - static_cast<int>(runs));
    state.SetBytesProcessed(static_cast<std::int64_t>(runs * static_cast<double>(lineBytes)));
}
BENCHMARK(BM_PacedDownload)->Arg(20)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PacedDownload)
    ->Arg(2000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
