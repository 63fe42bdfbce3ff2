#include "sim/GeneratedMemory.h"

namespace qv7::sim {

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Between two recordings the logger was taken out, read and set up again.
constexpr auto kPauseBetweenRecordings = 2h;
// Pages of a continuous memory that earlier dumps already took, before the new ones.
constexpr int kDumpedPages = 24;
// The data start a little before page 0, so that the new pages wrap round the end of
// the ring as they do on a logger in use for a while.
constexpr int kFirstRingPage = kMemoryPages - kDumpedPages - 2;
// How far an overrun went past a whole ring.
constexpr int kOverrunPages = 5;

bool StartRecording(LoggerState& logger, bool continuous, sys_seconds at) {
    return logger.memory.startRecording(
        continuous, at, logger.samplingCode, logger.config,
        RecordedQuantities(ModelOrDefault(logger.modelText), logger.config),
        SeedOf(logger.serialNumber));
}

void FillReports(LoggerState& logger, const MemoryPlan& plan, sys_seconds now, bool recording) {
    const seconds interval = SamplingInterval(logger.samplingCode);
    const seconds length = interval * (plan.samples - 1);
    const auto pause = duration_cast<seconds>(kPauseBetweenRecordings);
    seconds total = length * plan.reports + (interval + pause) * std::max(0, plan.reports - 1);
    if (!recording)
        total += pause;
    sys_seconds start = plan.firstStart.value_or(floor<minutes>(now - total));
    for (int report = 0; report < plan.reports; ++report) {
        if (!StartRecording(logger, false, start) ||
            !logger.memory.recordUntil(false, start + length))
            return;
        const bool running = recording && report == plan.reports - 1;
        if (!running)
            logger.memory.stopRecording(false);
        start += length + interval + pause;
    }
    if (recording && plan.reports == 0)
        StartRecording(logger, false, now);
}

void FillRing(LoggerState& logger, const MemoryPlan& plan, sys_seconds now, bool recording) {
    LoggerMemory& memory = logger.memory;
    const int perPage = SamplesPerPage(
        int(RecordedQuantities(ModelOrDefault(logger.modelText), logger.config).size()));
    if (perPage == 0)
        return;
    long long dumped = 0;
    long long fresh = plan.samples;
    switch (plan.ringSituation) {
    case RingSituation::Normal:
    case RingSituation::InterruptedDump:
        dumped = kDumpedPages * perPage;
        break;
    case RingSituation::Overrun:
        fresh = (kMemoryPages + kOverrunPages) * perPage + perPage / 2;
        break;
    case RingSituation::ImminentOverrun:
        // A stopped recording would close its last page and overrun there and then.
        fresh = (kMemoryPages - 1) * perPage + (recording ? perPage / 2 : 0);
        break;
    }
    const seconds interval = SamplingInterval(logger.samplingCode);
    const long long total = dumped + fresh;
    const sys_seconds last =
        recording ? now : now - duration_cast<seconds>(kPauseBetweenRecordings);
    const sys_seconds first = plan.firstStart.value_or(last - interval * (total - 1));

    memory.ring.clear(kFirstRingPage);
    StartRecording(logger, true, first);
    if (dumped > 0) {
        memory.recordUntil(true, first + interval * (dumped - 1));
        const int dumpedUpTo = memory.ring.writePointer();
        memory.ring.setPointers(dumpedUpTo, dumpedUpTo, 0);
    }
    memory.recordUntil(true, first + interval * (total - 1));
    if (!recording)
        memory.stopRecording(true);

    if (plan.ringSituation == RingSituation::InterruptedDump) {
        // The program got through half of the new pages before the line went quiet.
        const int start = memory.ring.readPointer();
        memory.ring.setPointers(start + memory.ring.newPages() / 2, start, kRingDumpInterrupted);
    }
}

} // namespace

void FillMemory(LoggerState& logger, const MemoryPlan& plan, sys_seconds now) {
    const bool recording = logger.flags & kFlagRecording;
    logger.memory.clear();
    logger.memory.normal.fillerPages = plan.fillerPages;
    if (logger.flags & kFlagContinuousMemory)
        FillRing(logger, plan, now, recording);
    else if (plan.samples > 0)
        FillReports(logger, plan, now, recording);
    if (!logger.memory.recorder.running)
        logger.flags &= static_cast<std::uint8_t>(~kFlagRecording);
}

} // namespace qv7::sim
