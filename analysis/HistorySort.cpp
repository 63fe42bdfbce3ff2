#include "analysis/HistorySort.h"

#include "analysis/DataFileLines.h"
#include "common/Format.h"
#include "common/TextStream.h"

#include <cstdint>

namespace qv7 {

namespace {
constexpr char kSectionLabelFormat[] = "Section %d ";
} // namespace

SectionListing ListSectionsBy(const std::string& path, StoreType type) {
    if (type == StoreType::DownloadDate)
        return ListSectionsByDownload(path);
    SectionListing listing;
    TextFileReader reader;
    if (!reader.open(path)) {
        listing.status = ListStatus::Unreadable;
        return listing;
    }
    CommentBlockSkipper comments;
    // None yet while the section has no sample with a readable time.
    constexpr std::int64_t kNone = INT64_MAX;
    std::int64_t boundary = kNone;
    std::string line;
    while (reader.readLine(line)) {
        if (comments.skip(line))
            continue;
        LineKind kind = KindOfLine(line);
        // A sample line that ends the file without its line end was cut while written.
        if (kind == LineKind::Sample && !reader.lineHadNewline())
            kind = LineKind::DamagedSample;
        if (kind == LineKind::DamagedSample)
            ++listing.damagedLineCount;
        if (kind != LineKind::Sample)
            continue;
        const auto time = ParseTimeStamp(line);
        if (listing.sections.empty() || (time && *time >= boundary)) {
            const int n = static_cast<int>(listing.sections.size()) + 1;
            listing.sections.emplace_back(FormatText(kSectionLabelFormat, n), listing.sampleCount);
            listing.firstTimes.push_back(line.substr(0, kTimeStampLength));
            boundary = kNone;
        }
        if (boundary == kNone && time)
            boundary = SectionBoundary(type, *time);
        ++listing.sampleCount;
    }
    if (reader.failed()) {
        listing.status = ListStatus::Unreadable;
        return listing;
    }
    listing.status = listing.sections.empty() ? ListStatus::NoData : ListStatus::Ok;
    return listing;
}

} // namespace qv7
