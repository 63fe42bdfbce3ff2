#include "analysis/ReportList.h"

#include "analysis/DataFileLines.h"
#include "analysis/LoadStatistics.h"
#include "common/TextStream.h"
#include "storage/Seal.h"

#include <cstdio>

namespace qv7 {

namespace {
constexpr char kReportRowFormat[] = "Report %d";
constexpr char kSampleCountRowFormat[] = "Num Sample: %d";
constexpr char kDownloadLabelFormat[] = "Download %d ";

std::string Printf(const char* format, int n) {
    char text[64];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// A sample line that ends the file without its line end was cut while being written or
// copied: its last field may be a part of a reading.
LineKind KindOfReadLine(const TextFileReader& reader, std::string_view line) {
    const LineKind kind = KindOfLine(line);
    if (kind == LineKind::Sample && !reader.lineHadNewline())
        return LineKind::DamagedSample;
    return kind;
}
} // namespace

ReportListing ListReports(const TextSource& source, ReportLineSink* firstReport) {
    ReportListing listing;
    TextFileReader reader;
    if (!reader.open(source)) {
        listing.status = ListStatus::Unreadable;
        return listing;
    }
    CommentBlockSkipper comments;
    ReportEntry* current = nullptr;
    std::string line;
    while (reader.readLine(line)) {
        if (comments.skip(line))
            continue;
        if (IsSealLine(line)) {
            listing.storedSeal = std::string(TrimRight(line));
            continue;
        }
        if (const auto number = ReportMarkerNumber(line)) {
            listing.reports.push_back(ReportEntry{*number, {}, {}, 0, 0});
            current = &listing.reports.back();
            continue;
        }
        if (!current)
            continue;
        ReportLineSink* sink = listing.reports.size() == 1 ? firstReport : nullptr;
        switch (KindOfReadLine(reader, line)) {
        case LineKind::Sample:
            if (sink)
                sink->sampleLine(line);
            if (current->sampleCount++ == 0)
                current->startDate = line.substr(0, kDateLength);
            current->endDate = line.substr(0, kDateLength);
            if (HasErrorCode(line))
                ++current->errorLineCount;
            break;
        case LineKind::DamagedSample:
            if (sink)
                sink->damagedLine();
            ++listing.damagedLineCount;
            break;
        case LineKind::Other:
            break;
        }
    }
    if (reader.failed()) {
        listing.status = ListStatus::Unreadable;
        return listing;
    }
    for (const auto& r : listing.reports)
        listing.errorLineCount += r.errorLineCount;
    listing.status = listing.reports.empty() ? ListStatus::NoData : ListStatus::Ok;
    return listing;
}

std::vector<std::string> ReportListRows(const ReportListing& listing) {
    std::vector<std::string> rows;
    rows.reserve(listing.reports.size() * 4);
    for (const auto& r : listing.reports) {
        rows.push_back(Printf(kReportRowFormat, r.number));
        rows.push_back(r.startDate);
        rows.push_back(r.endDate);
        rows.push_back(Printf(kSampleCountRowFormat, r.sampleCount));
    }
    return rows;
}

SectionListing ListSectionsByDownload(const TextSource& source) {
    SectionListing listing;
    TextFileReader reader;
    if (!reader.open(source)) {
        listing.status = ListStatus::Unreadable;
        return listing;
    }
    auto openSection = [&] {
        const int n = static_cast<int>(listing.sections.size()) + 1;
        listing.sections.emplace_back(Printf(kDownloadLabelFormat, n), listing.sampleCount);
        listing.firstTimes.emplace_back();
    };
    CommentBlockSkipper comments;
    bool firstOfSection = false;
    std::string line;
    while (reader.readLine(line)) {
        if (comments.skip(line))
            continue;
        if (IsDownloadSeparator(line)) {
            openSection();
            firstOfSection = true;
            continue;
        }
        const LineKind kind = KindOfReadLine(reader, line);
        if (kind == LineKind::DamagedSample)
            ++listing.damagedLineCount;
        if (kind != LineKind::Sample)
            continue;
        if (listing.sections.empty()) {
            openSection();
            firstOfSection = true;
        }
        if (firstOfSection) {
            listing.firstTimes.back() = line.substr(0, kTimeStampLength);
            firstOfSection = false;
        }
        ++listing.sampleCount;
    }
    if (reader.failed()) {
        listing.status = ListStatus::Unreadable;
        return listing;
    }
    listing.status = listing.sections.empty() ? ListStatus::NoData : ListStatus::Ok;
    return listing;
}

std::vector<std::string> SectionListRows(const SectionListing& listing) {
    std::vector<std::string> rows;
    rows.reserve(listing.sections.size() * 2);
    for (std::size_t i = 0; i < listing.sections.size(); ++i) {
        rows.push_back(listing.sections[i].label);
        rows.push_back(listing.firstTimes[i]);
    }
    return rows;
}

} // namespace qv7
