/*
 * Lists the reports of a data file or the downloads of a history file in one pass of
 * ForEachDataLine. Each pass can hand the first report's or first download's lines to a
 * ReportLineSink, so the caller loads it during the same read. ListReports works from report
 * markers and seal lines, ListSectionsByDownload from separator lines; both set their status
 * through ListingStatus. The row builders flatten a listing into four or two strings per entry.
 */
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

// Output longer than 63 characters is cut by snprintf; the formats here stay well within that.
std::string Printf(const char* format, int n) {
    char text[64];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

} // namespace

ReportListing ListReports(const TextSource& source, ReportLineSink* firstReport) {
    ReportListing listing;
    TextFileReader reader;
    if (!reader.open(source)) {
        listing.status = ListStatus::Unreadable;
        return listing;
    }
    // current points into listing.reports; it is set again right after each push_back, so a
    // reallocation never leaves it dangling.
    ReportEntry* current = nullptr;
    const bool read = ForEachDataLine(reader, [&](std::string_view line, LineKind kind) {
        // A seal line and a report marker begin with a letter, a sample with a digit: the
        // hundreds of thousands of samples need not be asked.
        if (kind == LineKind::Other) {
            // A seal line can appear more than once; each replaces the last, and none belongs to a
            // report.
            if (IsSealLine(line)) {
                listing.storedSeal = std::string(TrimRight(line));
                return true;
            }
            if (const auto number = ReportMarkerNumber(line)) {
                listing.reports.push_back(ReportEntry{*number, {}, {}, 0, 0});
                current = &listing.reports.back();
                return true;
            }
        }
        // Lines before the first marker are skipped, damaged ones included, so they are not
        // counted in damagedLineCount.
        if (!current)
            return true;
        // The sink hears lines only while the first report is current; once a second marker
        // arrives the size is 2 and it hears nothing more.
        ReportLineSink* sink = listing.reports.size() == 1 ? firstReport : nullptr;
        switch (kind) {
        case LineKind::Sample:
            if (sink)
                sink->sampleLine(line);
            // The post-increment makes only the first sample set the start date.
            if (current->sampleCount++ == 0)
                current->startDate = line.substr(0, kDateLength);
            // A report holds hundreds of samples a day: the date is copied when it changes.
            if (const auto date = line.substr(0, kDateLength); current->endDate != date)
                current->endDate = date;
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
        return true;
    });
    // A failed read yields Unreadable even when reports were found, and the error lines are then
    // left unsummed at 0.
    listing.status = ListingStatus(read, listing.reports.empty());
    if (!read)
        return listing;
    for (const auto& r : listing.reports)
        listing.errorLineCount += r.errorLineCount;
    return listing;
}

// Example: report 3 with 120 samples gives "Report 3", its start date, its end date and "Num
// Sample: 120".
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

SectionListing ListSectionsByDownload(const TextSource& source, ReportLineSink* firstSection) {
    SectionListing listing;
    TextFileReader reader;
    if (!reader.open(source)) {
        listing.status = ListStatus::Unreadable;
        return listing;
    }
    // Labels count from 1, and the section's position is the number of samples read before it.
    // Example: after 250 samples with two sections open, the next is "Download 3 " at 250.
    auto openSection = [&] {
        const int n = static_cast<int>(listing.sections.size()) + 1;
        listing.sections.emplace_back(Printf(kDownloadLabelFormat, n), listing.sampleCount);
        // firstTimes grows with sections, so SectionListRows can index both with the same i.
        listing.firstTimes.emplace_back();
    };
    // Set when a section opens, so that its next sample supplies the section's first time.
    bool firstOfSection = false;
    // Damaged lines belong to the first download only when one of its samples follows
    // them, as when the download is loaded on its own.
    int damagedInFirst = 0;
    const bool read = ForEachDataLine(reader, [&](std::string_view line, LineKind kind) {
        if (IsDownloadSeparator(line)) {
            openSection();
            firstOfSection = true;
            return true;
        }
        // Damaged lines are buffered while at most one section exists, including before any
        // section; two of them followed by a first-download sample reach the sink as two
        // damagedLine calls and then the sampleLine.
        if (kind == LineKind::DamagedSample) {
            ++listing.damagedLineCount;
            if (firstSection && listing.sections.size() <= 1)
                ++damagedInFirst;
        }
        if (kind != LineKind::Sample)
            return true;
        // A sample before any separator opens a download of its own.
        if (listing.sections.empty()) {
            openSection();
            firstOfSection = true;
        }
        if (firstOfSection) {
            listing.firstTimes.back() = line.substr(0, kTimeStampLength);
            firstOfSection = false;
        }
        if (firstSection && listing.sections.size() == 1) {
            for (; damagedInFirst > 0; --damagedInFirst)
                firstSection->damagedLine();
            firstSection->sampleLine(line);
        }
        // Counted over every download, in the same way LoadSampleRange counts its rows.
        ++listing.sampleCount;
        return true;
    });
    listing.status = ListingStatus(read, listing.sections.empty());
    return listing;
}

// A read that did not reach the end is Unreadable even when it found entries.
ListStatus ListingStatus(bool readToEnd, bool foundNothing) {
    if (!readToEnd)
        return ListStatus::Unreadable;
    return foundNothing ? ListStatus::NoData : ListStatus::Ok;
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
