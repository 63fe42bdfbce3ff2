/*
 * Builds the raw 264-byte pages the logger sends from runs of samples. Every page starts fully
 * erased and gets its type and config byte, then its samples as big-endian bytes from offset 24
 * with their byte count, then a start-time header only if its type carries one. The checksum is
 * sealed last, so every byte written before it counts. ReportPages splits one report over as many
 * pages as it needs; ContinuousPage, FillerPage and EmptyPage each make a single page.
 */
#include "sim/MemoryPage.h"

#include <algorithm>

namespace qv7::sim {

namespace {

constexpr int kFirstYear = 2000;

// Filling with kErasedByte first leaves every byte not written later, such as unused sample space,
// reading as erased flash.
MemoryPage BlankPage(std::uint8_t type, std::uint8_t config) {
    MemoryPage page;
    page.fill(kErasedByte);
    page[kPageTypeOffset] = type;
    page[kConfigOffset] = config;
    return page;
}

void WriteHeader(MemoryPage& page, const SampleRun& run) {
    using namespace std::chrono;
    // The start is split into whole days and the time of day, so the six header bytes come out as
    // year minus 2000, month, day, hour, minute and second.
    const sys_days date = floor<days>(run.start);
    const year_month_day ymd{date};
    const hh_mm_ss clock{run.start - date};
    const int fields[] = {int(ymd.year()) - kFirstYear, int(unsigned(ymd.month())),
                          int(unsigned(ymd.day())),     int(clock.hours().count()),
                          int(clock.minutes().count()), int(clock.seconds().count())};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        page[kStartTimeOffset + i] = static_cast<std::uint8_t>(fields[i]);
    page[kIntervalCodeOffset] = static_cast<std::uint8_t>(run.intervalCode);
}

// Copies samples [first, first + count) of the run; returns the bytes written.
int WriteSamples(MemoryPage& page, const SampleRun& run, int first, int count) {
    // Each word goes high byte first: 210 tenths (0x00D2) becomes 0x00 then 0xD2. A full page of
    // 120 one-column samples writes 240 bytes, which still fits the one-byte count.
    std::size_t at = kSamplesOffset;
    const auto begin = run.words.begin() + std::ptrdiff_t(first) * run.columns;
    const auto end = begin + std::ptrdiff_t(count) * run.columns;
    for (auto word = begin; word != end; ++word) {
        page[at++] = static_cast<std::uint8_t>(*word >> 8);
        page[at++] = static_cast<std::uint8_t>(*word & 0xFF);
    }
    return int(at - kSamplesOffset);
}

bool IsHeaderType(std::uint8_t type) {
    return type == kPageReportFirst || type == kPageReportSingle || type == kPageContinuousFull ||
           type == kPageContinuousLast;
}

MemoryPage RunPage(std::uint8_t type, const SampleRun& run, int first, int count) {
    MemoryPage page = BlankPage(type, run.config);
    // Samples start at offset 24, after the header fields at 4 to 10, so writing them before the
    // header overwrites nothing.
    page[kByteCountOffset] = static_cast<std::uint8_t>(WriteSamples(page, run, first, count));
    if (IsHeaderType(type))
        WriteHeader(page, run);
    // Sealing must come after every other write, or the stored checksum would not match the page.
    SealPage(page);
    return page;
}

} // namespace

std::uint8_t PageChecksum(const MemoryPage& page) {
    std::uint8_t sum = 0;
    // The checksum byte itself is left out, so sealing an already sealed page gives the same
    // value.
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (i != kChecksumOffset)
            sum ^= page[i];
    }
    return sum;
}

void SealPage(MemoryPage& page) {
    page[kChecksumOffset] = PageChecksum(page);
}

int SamplesPerPage(int columns) {
    // 240 sample bytes split into two-byte words: one column gives 120 samples, two give 240 / 4 =
    // 60.
    return columns > 0 ? kSampleBytesPerPage / (2 * columns) : 0;
}

std::vector<MemoryPage> ReportPages(const SampleRun& report) {
    const int perPage = SamplesPerPage(report.columns);
    const int total = report.sampleCount();
    // Rounds up, with at least one page: 130 two-column samples at 60 a page need 3 pages, and 0
    // samples still give one page.
    const int pageCount = perPage > 0 ? std::max(1, (total + perPage - 1) / perPage) : 1;
    std::vector<MemoryPage> pages;
    pages.reserve(std::size_t(pageCount));
    for (int p = 0; p < pageCount; ++p) {
        const int first = p * perPage;
        // The last page takes what remains: in the 130-sample example page 2 starts at sample 120
        // and holds 10.
        const int count = std::min(perPage, total - first);
        const std::uint8_t type = pageCount == 1       ? kPageReportSingle
                                  : p == 0             ? kPageReportFirst
                                  : p == pageCount - 1 ? kPageReportLast
                                                       : kPageReportMiddle;
        pages.push_back(RunPage(type, report, first, count));
    }
    return pages;
}

MemoryPage ContinuousPage(const SampleRun& run, bool last) {
    // Samples past one page are not written, so a run longer than a page is cut short here.
    const int count = std::min(run.sampleCount(), SamplesPerPage(run.columns));
    return RunPage(last ? kPageContinuousLast : kPageContinuousFull, run, 0, count);
}

MemoryPage FillerPage() {
    // Filler and empty pages carry the erased value as their config byte as well.
    MemoryPage page = BlankPage(kPageFiller, kErasedByte);
    SealPage(page);
    return page;
}

MemoryPage EmptyPage() {
    MemoryPage page = BlankPage(kPageEmpty, kErasedByte);
    SealPage(page);
    return page;
}

} // namespace qv7::sim
