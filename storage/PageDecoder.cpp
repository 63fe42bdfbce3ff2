/*
 * Decodes one fixed-size logger page at a time into sample-line text, carrying a time cursor from
 * page to page. decode checks the size, then the exclusive-or checksum, then acts on the type byte
 * according to the mode. Header types call startFromHeader to set the cursor and interval before
 * appendSamples writes lines. Middle and last pages go on from wherever the previous page left
 * currentTime_. The counters persist between calls, so pages must arrive in memory order, and a
 * new download needs reset() or a fresh decoder.
 */
#include "storage/PageDecoder.h"

#include "storage/DumpFileFormat.h"

#include <algorithm>

namespace qv7 {

namespace {

constexpr std::size_t kTypeOffset = 0;
constexpr std::size_t kChecksumOffset = 1;
constexpr std::size_t kUsedBytesOffset = 2;
constexpr std::size_t kConfigOffset = 3;
constexpr std::size_t kStartTimeOffset = 4;
constexpr std::size_t kIntervalOffset = 10;

std::uint8_t Byte(std::string_view page, std::size_t offset) {
    return static_cast<std::uint8_t>(page[offset]);
}

} // namespace

// Skipping offset 1 keeps the stored checksum out of its own sum: bytes 0x12, any checksum, then
// 0x34 give 0x26.
std::uint8_t PageChecksum(std::string_view page) {
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < page.size(); ++i)
        if (i != kChecksumOffset)
            sum ^= static_cast<std::uint8_t>(page[i]);
    return sum;
}

// reset() gives the time cursor the default start, so a page reached before any header still gets
// a defined timestamp.
PageDecoder::PageDecoder(int modelType, PageMode mode) : modelType_(modelType), mode_(mode) {
    reset();
}

void PageDecoder::reset() {
    reportCount_ = 0;
    sampleCount_ = 0;
    currentTime_ = DefaultSampleTime();
    interval_ = std::chrono::seconds{0};
}

bool PageDecoder::startFromHeader(std::string_view page) {
    std::uint8_t start[6];
    for (std::size_t i = 0; i < 6; ++i)
        start[i] = Byte(page, kStartTimeOffset + i);
    bool valid = true;
    currentTime_ = StartTimeOfHeader(start, &valid);
    // An interval code outside the table gives zero seconds, and every sample of the report then
    // shares the start time.
    interval_ = IntervalOfCode(Byte(page, kIntervalOffset));
    return valid;
}

void PageDecoder::appendSamples(std::string_view page, int limit, std::string& text) {
    const ChannelSet set = DecodeChannelSet(modelType_, Byte(page, kConfigOffset));
    const int sampleBytes = set.sampleBytes();
    // A step of zero would keep the sample loop below from ever ending.
    if (sampleBytes == 0)
        return;
    // A last page may claim more than the page holds; its samples end with the page, so a
    // wrong count can never read past it. 240 is a multiple of every sample size, so a
    // sample started below the limit always ends inside the page.
    limit = std::min(limit, kPageSampleBytes);
    if (limit <= 0)
        return;
    // Room for every line of the page at once, rather than growing the text line by line.
    constexpr std::size_t kLineRoom = 24, kColumnRoom = 16;
    // This is a ceiling division: a limit of 10 with 4-byte samples gives 3 lines, the last one
    // starting below the limit.
    const std::size_t lines = static_cast<std::size_t>((limit + sampleBytes - 1) / sampleBytes);
    text.reserve(text.size() +
                 lines * (kLineRoom + kColumnRoom * static_cast<std::size_t>(set.columns)));
    const int recorded = set.recordedCount();
    std::string values[ChannelSet::kMaxColumns];
    for (int used = 0; used < limit; used += sampleBytes) {
        const std::size_t at = kPageSampleOffset + static_cast<std::size_t>(used);
        // Only the recorded channels are read, as consecutive big-endian words; the slots from
        // recorded upward are never filled here.
        for (int v = 0; v < recorded; ++v)
            values[v] = SampleText(Byte(page, at + 2 * v), Byte(page, at + 2 * v + 1));
        AppendSampleLine(text, currentTime_, set, values);
        ++sampleCount_;
        // Each line moves the cursor one interval on, and this is how a later page without a
        // header continues the timeline.
        currentTime_ += interval_;
    }
}

PageOutcome PageDecoder::decode(std::string_view page) {
    PageOutcome out;
    if (page.size() != kPageBytes) {
        out.result = PageResult::Rejected;
        return out;
    }
    const std::uint8_t type = Byte(page, kTypeOffset);
    // out starts as Ignored with empty text, so returning it unchanged drops the page without
    // touching any counter.
    if (type == page_types::kNoPage)
        return out; // ignored, whatever its checksum

    // Only last and single pages use this count; appendSamples caps it at 240, although the byte
    // can hold up to 255.
    const int used = Byte(page, kUsedBytesOffset);
    const std::uint8_t lastType =
        mode_ == PageMode::Normal ? page_types::kReportLast : page_types::kRingLast;
    if (PageChecksum(page) != Byte(page, kChecksumOffset)) {
        if (type == page_types::kFiller)
            return out;
        // The logger ends a report that filled its last page with a page it does not
        // finish: its samples cannot be trusted, but the report is over.
        if (type == lastType && used == kPageSampleBytes) {
            out.result = PageResult::Accepted;
            out.text = kReportEnd;
            return out;
        }
        out.result = PageResult::Rejected;
        return out;
    }

    out.result = PageResult::Accepted;
    if (mode_ == PageMode::Normal) {
        switch (type) {
        case page_types::kReportFirst:
        case page_types::kReportSingle:
            ++reportCount_;
            sampleCount_ = 0;
            // The date check is reported only for a single-page report. A first page with a bad
            // date still starts at the default time, without a flag.
            out.dateInvalid = !startFromHeader(page) && type == page_types::kReportSingle;
            out.text = ReportHeading(reportCount_);
            if (type == page_types::kReportFirst) {
                appendSamples(page, kPageSampleBytes, out.text);
            } else {
                appendSamples(page, used, out.text);
                out.text += kReportEnd;
            }
            break;
        case page_types::kReportMiddle:
            appendSamples(page, kPageSampleBytes, out.text);
            break;
        case page_types::kReportLast:
            appendSamples(page, used, out.text);
            out.text += kReportEnd;
            break;
        case page_types::kFiller:
            out.result = PageResult::Ignored;
            break;
        // Unknown types leave every counter and the time cursor as they were.
        default:
            out.result = PageResult::Rejected;
            out.restartProgress = true;
            break;
        }
        return out;
    }

    switch (type) {
    case page_types::kRingFull:
    case page_types::kRingLast:
        ++reportCount_;
        sampleCount_ = 0;
        // Each continuous page counts as a report and restarts the sample counter. An invalid
        // start date is not flagged here; its samples fall back to the default time.
        startFromHeader(page);
        if (type == page_types::kRingFull) {
            appendSamples(page, kPageSampleBytes, out.text);
        } else {
            appendSamples(page, used, out.text);
            out.text += kReportEnd;
        }
        break;
    case page_types::kRingEmpty:
        out.result = PageResult::Ignored;
        out.note = PageNote::EmptyPage;
        break;
    // Any other type, filler included, is ignored with the unused note rather than rejected.
    default:
        out.result = PageResult::Ignored;
        out.note = PageNote::UnusedPage;
        break;
    }
    return out;
}

} // namespace qv7
