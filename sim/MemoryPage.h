#pragma once
// The logger's memory page: 264 bytes, stored as they are and sent raw after the reply
// line of a page command. Building pages is kept apart from the memory that holds them,
// so that the layout can be checked byte by byte without a logger around it.

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

namespace qv7::sim {

inline constexpr std::size_t kPageSize = 264;
inline constexpr std::size_t kPageTypeOffset = 0;
// Exclusive-or of every other byte of the page.
inline constexpr std::size_t kChecksumOffset = 1;
// Sample bytes used on the page; the program reads it on the last page of a report.
inline constexpr std::size_t kByteCountOffset = 2;
inline constexpr std::size_t kConfigOffset = 3;
// Year - 2000, month, day, hour, minute, second of the page's first sample.
inline constexpr std::size_t kStartTimeOffset = 4;
inline constexpr std::size_t kIntervalCodeOffset = 10;
inline constexpr std::size_t kSamplesOffset = 24;
inline constexpr int kSampleBytesPerPage = 240;
// Erased flash reads as all ones: whatever the logger has not written.
inline constexpr std::uint8_t kErasedByte = 0xFF;

// Page types of the normal memory.
inline constexpr std::uint8_t kPageReportFirst = 0xA5;
inline constexpr std::uint8_t kPageReportMiddle = 0xC3;
inline constexpr std::uint8_t kPageReportLast = 0x5A;   // "Z"
inline constexpr std::uint8_t kPageReportSingle = 0x3C; // "<"
// A page the logger skipped (a worn flash block); it holds no samples.
inline constexpr std::uint8_t kPageFiller = 0x84;
// Page types of the continuous memory: every page carries its own start time.
inline constexpr std::uint8_t kPageContinuousFull = 0x77;
inline constexpr std::uint8_t kPageContinuousLast = 0x99;
// A page never written since the memory was cleared.
inline constexpr std::uint8_t kPageEmpty = 0xFF;

using MemoryPage = std::array<std::uint8_t, kPageSize>;

// Samples as the logger takes them: from a start time, one every interval, each sample
// one big-endian word per recorded column. A report of the normal memory is one run;
// in the continuous memory each page is a run of its own.
struct SampleRun {
    std::chrono::sys_seconds start{};
    int intervalCode = 0;
    std::uint8_t config = 0;
    // Words per sample: the columns whose bit is set in config.
    int columns = 0;
    std::vector<std::uint16_t> words;

    int sampleCount() const { return columns > 0 ? int(words.size()) / columns : 0; }
};

std::uint8_t PageChecksum(const MemoryPage& page);
// Writes the checksum that makes the page whole.
void SealPage(MemoryPage& page);

// 120, 60 or 40 samples of one, two or three columns; 0 for no column at all.
int SamplesPerPage(int columns);

// The pages of one report in the order the logger sends them: "<" when the report fits
// one page, otherwise a first page, middle pages and a "Z" page whose byte count says
// how much of it is used. A report without recorded columns is one empty "<" page.
std::vector<MemoryPage> ReportPages(const SampleRun& report);

// One page of the continuous memory holding the whole run, which must fit a page:
// full, or the last page of a recording (also the page still being written) with its
// byte count.
MemoryPage ContinuousPage(const SampleRun& run, bool last);

MemoryPage FillerPage();
// All erased: type 0xFF, and its checksum comes out 0xFF as well.
MemoryPage EmptyPage();

} // namespace qv7::sim
