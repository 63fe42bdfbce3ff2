#pragma once
// Turns the logger's 264-byte memory pages into sample lines. One decoder serves a whole
// download: it carries the report and sample counters, the current time and the interval
// from page to page, because only the first page of a report names its start time. It
// reads and writes no file; the download appends the text it returns.
//
// Page layout: type (0), checksum (1, exclusive-or of every other byte), sample bytes
// used on a last page (2), channel configuration byte (3), start time (4..9) and interval
// code (10) on header pages, then 240 bytes of big-endian sample words from offset 24.

#include "storage/SampleCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv7 {

enum class PageMode {
    // The memory of a logger that stops when full: reports of header, middle and last pages.
    Normal,
    // The ring memory: every page carries its own start time; no reports.
    Continuous,
};

// Page types.
namespace page_types {
inline constexpr std::uint8_t kNoPage = 0x00;
inline constexpr std::uint8_t kFiller = 0x84;
// Normal memory.
inline constexpr std::uint8_t kReportFirst = 0xA5;
inline constexpr std::uint8_t kReportMiddle = 0xC3;
inline constexpr std::uint8_t kReportLast = 0x5A;   // "Z"
inline constexpr std::uint8_t kReportSingle = 0x3C; // "<"
// Continuous memory.
inline constexpr std::uint8_t kRingFull = 0x77;
inline constexpr std::uint8_t kRingLast = 0x99;
inline constexpr std::uint8_t kRingEmpty = 0xFF;
} // namespace page_types

inline constexpr std::size_t kPageBytes = 264;
inline constexpr std::size_t kPageSampleOffset = 24;
inline constexpr int kPageSampleBytes = 240;

// The checksum a page should carry at offset 1: the exclusive-or of all its other bytes.
std::uint8_t PageChecksum(std::string_view page);

enum class PageResult {
    Accepted, // decoded; its text is to be appended
    Ignored,  // taken and dropped on purpose (no page, filler, empty or unused ring page)
    Rejected, // bad checksum or a type the mode does not know; nothing changed
};

// What a continuous page shows in the records field instead of a count.
enum class PageNote { None, EmptyPage, UnusedPage };

struct PageOutcome {
    PageResult result = PageResult::Ignored;
    // Text to append to the dump file, "\r\n" line ends; may be empty.
    std::string text;
    // A single-page report whose start time is not a date: the user is told before its
    // samples are written (they start at 2000/01/01 00:00:00).
    bool dateInvalid = false;
    PageNote note = PageNote::None;
    // A page of unknown type: the progress display starts its timer again.
    bool restartProgress = false;
};

class PageDecoder {
  public:
    PageDecoder(int modelType, PageMode mode);

    // Back to the state of a new download.
    void reset();

    // Decodes one whole page (kPageBytes); a shorter or longer page is rejected.
    PageOutcome decode(std::string_view page);

    // Normal memory: the reports begun so far; continuous memory: the pages with samples.
    int reportCount() const { return reportCount_; }
    // Samples since the last header page.
    int sampleCount() const { return sampleCount_; }
    SampleTime currentTime() const { return currentTime_; }
    std::chrono::seconds interval() const { return interval_; }
    int modelType() const { return modelType_; }
    PageMode mode() const { return mode_; }

  private:
    // Sets the start time and interval of a header page; false when its date is not valid.
    bool startFromHeader(std::string_view page);
    // Appends the samples of the page that fit in limit bytes.
    void appendSamples(std::string_view page, int limit, std::string& text);

    int modelType_;
    PageMode mode_;
    int reportCount_ = 0;
    int sampleCount_ = 0;
    SampleTime currentTime_;
    std::chrono::seconds interval_{0};
};

} // namespace qv7
