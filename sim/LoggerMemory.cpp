/*
 * Implements the two sample memories and the recorder that feeds them. LoggerMemory sends each due
 * sample either to NormalMemory or to RingMemory. NormalMemory keeps whole reports and lays them
 * out as pages only when asked; RingMemory packs samples into the page being written and closes
 * that page into the ring when it is full. The ring's write, read and recovery pointers stay
 * within 0 to 1999. Dumps move the read pointer as pages go out, and closePage pushes read and
 * recovery ahead when writing reaches them.
 */
#include "sim/LoggerMemory.h"

#include <algorithm>
#include <array>

namespace qv7::sim {

namespace {

using namespace std::chrono;

// Interval codes 0 to 10.
constexpr std::array<int, 11> kIntervalSeconds{1, 5, 10, 15, 30, 60, 300, 600, 900, 1800, 3600};

// A logger left alone for months at one sample a second would owe millions of samples
// at the next command. Past a whole ring's worth, older samples would be overwritten
// anyway: only this many of the latest are taken.
constexpr long long kMostSamplesPerCatchUp = 2LL * kMemoryPages * kSampleBytesPerPage / 2;

// Pages rounded up, never fewer than one. For example, 25 samples at 10 a page take (25 + 9) / 10
// = 3 pages, and a report with no samples still holds a page.
int ReportPageCount(const SampleRun& report) {
    const int perPage = SamplesPerPage(report.columns);
    return perPage > 0 ? std::max(1, (report.sampleCount() + perPage - 1) / perPage) : 1;
}

// Wraps any page number, negatives included, into 0 to kMemoryPages - 1: -1 gives 1999 and 2000
// gives 0.
int RingIndex(int page) {
    return (page % kMemoryPages + kMemoryPages) % kMemoryPages;
}

} // namespace

seconds SamplingInterval(int code) {
    if (code < 0 || code >= int(kIntervalSeconds.size()))
        return minutes(1);
    return seconds(kIntervalSeconds[std::size_t(code)]);
}

// Fillers go one after each report page until they run out, and any that are left go at the end.
// With 2 fillers and a 3-page report the order is R1 F R2 F R3.
std::vector<MemoryPage> NormalMemory::pages() const {
    std::vector<MemoryPage> laidOut;
    if (reports.empty())
        return laidOut;
    int fillersLeft = fillerPages;
    for (const SampleRun& report : reports) {
        for (const MemoryPage& page : ReportPages(report)) {
            laidOut.push_back(page);
            if (fillersLeft > 0) {
                laidOut.push_back(FillerPage());
                --fillersLeft;
            }
        }
    }
    laidOut.insert(laidOut.end(), std::size_t(fillersLeft), FillerPage());
    return laidOut;
}

int NormalMemory::usedPages() const {
    if (reports.empty())
        return 0;
    int used = fillerPages;
    for (const SampleRun& report : reports)
        used += ReportPageCount(report);
    return used;
}

bool NormalMemory::beginReport(sys_seconds start, int intervalCode, std::uint8_t config,
                               int columns) {
    // With no report yet, usedPages() is 0 and leaves out the fillers, so they are added here. The
    // + 1 is the new report's first page.
    const int fillers = reports.empty() ? fillerPages : 0;
    if (usedPages() + fillers + 1 > kMemoryPages)
        return false;
    reports.push_back({start, intervalCode, config, columns, {}});
    return true;
}

bool NormalMemory::append(const std::vector<std::uint16_t>& words) {
    if (reports.empty())
        return false;
    SampleRun& report = reports.back();
    if (report.columns == 0)
        return true;
    const int count = report.sampleCount();
    // A positive multiple of the page's capacity means the next sample opens a page; the first
    // page was already counted by beginReport.
    const bool needsPage = count > 0 && count % SamplesPerPage(report.columns) == 0;
    if (needsPage && usedPages() + 1 > kMemoryPages)
        return false;
    report.words.insert(report.words.end(), words.begin(), words.end());
    return true;
}

void NormalMemory::clear() {
    // Skipped pages are worn flash: they stay skipped.
    reports.clear();
}

int RingMemory::newPages() const {
    // For example, write 5 and read 1998 give RingIndex(-1993) = 7 new pages, 1998 through 4.
    return RingIndex(write_ - read_);
}

MemoryPage RingMemory::page(int index) const {
    return pages_.empty() ? EmptyPage() : pages_[std::size_t(RingIndex(index))];
}

void RingMemory::append(sys_seconds time, int intervalCode, std::uint8_t config,
                        const std::vector<std::uint16_t>& words) {
    if (words.empty())
        return;
    if (pages_.empty())
        pages_.assign(kMemoryPages, EmptyPage());
    // A fresh page takes its time, interval, config and column count from its first sample.
    if (current_.sampleCount() == 0)
        current_ = {time, intervalCode, config, int(words.size()), {}};
    current_.words.insert(current_.words.end(), words.begin(), words.end());
    if (current_.sampleCount() == SamplesPerPage(current_.columns))
        closePage(false);
}

void RingMemory::closeRun() {
    if (current_.sampleCount() > 0)
        closePage(true);
}

void RingMemory::closePage(bool last) {
    pages_[std::size_t(write_)] = ContinuousPage(current_, last);
    current_ = {};
    write_ = RingIndex(write_ + 1);
    // Writing onto a page not dumped yet: the oldest new data are lost, and the program
    // is told at its next dump.
    if (write_ == read_) {
        status_ |= kRingOverrun;
        read_ = RingIndex(write_ + 1);
    }
    if (write_ == recovery_)
        recovery_ = RingIndex(write_ + 1);
    pages_[std::size_t(write_)] = EmptyPage();
}

void RingMemory::beginDump() {
    startDumpAt(read_);
}

void RingMemory::beginRecovery() {
    startDumpAt(recovery_);
}

void RingMemory::startDumpAt(int page) {
    recovery_ = page;
    read_ = page;
    // remaining counts the complete pages from page up to the one before write. The page being
    // written follows them in nextDumpPage.
    dump_ = Dump{page, RingIndex(write_ - page), false};
    // Until the dump is seen through to its end, the next one may have to repeat it.
    status_ |= kRingDumpInterrupted;
}

void RingMemory::rewindToOldest() {
    // This leaves 1999 complete pages for the next dump, since RingIndex(write - (write + 1)) is
    // 1999.
    read_ = RingIndex(write_ + 1);
}

// For example, with read 2 and write 5, calls send pages 2, 3 and 4, then page 5's samples as a
// last page, then nullopt. Read ends on 5.
std::optional<MemoryPage> RingMemory::nextDumpPage() {
    if (!dump_)
        return std::nullopt;
    if (dump_->remaining > 0) {
        const MemoryPage sent = page(dump_->cursor);
        dump_->cursor = RingIndex(dump_->cursor + 1);
        --dump_->remaining;
        read_ = dump_->cursor;
        return sent;
    }
    // Last, the page that was being written when the dump began. The read pointer
    // stays on it while it is still being written: the next dump sends it again, with
    // the samples it has gained by then.
    if (!dump_->currentSent) {
        dump_->currentSent = true;
        // If pages closed while the dump ran, the cursor lags write. One of those pages is sent
        // here, and the rest wait for the next dump.
        if (dump_->cursor != write_) {
            const MemoryPage sent = page(dump_->cursor);
            dump_->cursor = RingIndex(dump_->cursor + 1);
            read_ = dump_->cursor;
            return sent;
        }
        if (current_.sampleCount() > 0)
            return ContinuousPage(current_, true);
    }
    closeDump();
    return std::nullopt;
}

void RingMemory::closeDump() {
    dump_.reset();
    status_ &= static_cast<std::uint8_t>(~(kRingOverrun | kRingDumpInterrupted));
}

void RingMemory::setPointers(int read, int recovery, std::uint8_t status) {
    // write_ is left where it is.
    read_ = RingIndex(read);
    recovery_ = RingIndex(recovery);
    status_ = status;
}

void RingMemory::clear(int firstPage) {
    *this = RingMemory();
    write_ = read_ = recovery_ = RingIndex(firstPage);
}

bool LoggerMemory::startRecording(bool continuous, sys_seconds now, int intervalCode,
                                  std::uint8_t config, std::vector<Quantity> quantities,
                                  std::uint32_t seed) {
    const int columns = int(quantities.size());
    // nextSample is set to now, so the next recordUntil takes a sample at once.
    recorder = {true, now, intervalCode, config, std::move(quantities), seed};
    if (!continuous && !normal.beginReport(now, intervalCode, config, columns)) {
        recorder.running = false;
        return false;
    }
    return true;
}

bool LoggerMemory::recordUntil(bool continuous, sys_seconds now) {
    if (!recorder.running || recorder.nextSample > now)
        return true;
    const seconds interval = SamplingInterval(recorder.intervalCode);
    // Counts the samples due from nextSample up to and including now. For example, 10:00:00 at 60
    // s with now 10:02:30 gives 150 / 60 + 1 = 3, and nextSample ends at 10:03.
    const long long due = (now - recorder.nextSample) / interval + 1;
    // Only the ring skips ahead, and it moves by whole intervals so the kept samples stay on
    // rhythm.
    if (continuous && due > kMostSamplesPerCatchUp)
        recorder.nextSample += interval * (due - kMostSamplesPerCatchUp);
    for (; recorder.nextSample <= now; recorder.nextSample += interval) {
        const std::vector<std::uint16_t> words =
            SampleWords(recorder.quantities, recorder.nextSample, recorder.config, recorder.seed);
        if (continuous) {
            ring.append(recorder.nextSample, recorder.intervalCode, recorder.config, words);
        } else if (!normal.append(words)) {
            recorder.running = false;
            return false;
        }
    }
    return true;
}

void LoggerMemory::stopRecording(bool continuous) {
    // Only the ring has a partial page to close.
    if (recorder.running && continuous)
        ring.closeRun();
    recorder.running = false;
}

void LoggerMemory::clear() {
    normal.clear();
    ring.clear();
    recorder = {};
}

} // namespace qv7::sim
