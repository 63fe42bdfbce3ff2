/*
 * Splits a history file's samples into sections, either through the by-download listing or by
 * walking the data lines once. In the period walk a section opens at the first sample, and again
 * at any sample whose time reaches the boundary derived from the first timed sample of the current
 * section. Damaged lines are counted but never open a section.
 */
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
    // None yet while the section has no sample with a readable time.
    constexpr std::int64_t kNone = INT64_MAX;
    std::int64_t boundary = kNone;
    const bool read = ForEachDataLine(reader, [&](std::string_view line, LineKind kind) {
        if (kind == LineKind::DamagedSample)
            ++listing.damagedLineCount;
        if (kind != LineKind::Sample)
            return true;
        const auto time = ParseTimeStamp(line);
        // A sample without a readable time never opens a section after the first and is counted in
        // the current one.
        if (listing.sections.empty() || (time && *time >= boundary)) {
            const int n = static_cast<int>(listing.sections.size()) + 1;
            listing.sections.emplace_back(FormatText(kSectionLabelFormat, n), listing.sampleCount);
            listing.firstTimes.emplace_back(line.substr(0, kTimeStampLength));
            // Reset so the first timed sample of the new section, possibly this one, sets its
            // boundary just below.
            boundary = kNone;
        }
        if (boundary == kNone && time)
            boundary = SectionBoundary(type, *time);
        ++listing.sampleCount;
        return true;
    });
    listing.status = ListingStatus(read, listing.sections.empty());
    return listing;
}

} // namespace qv7
