/*
 * Loads one report, or one range of sample lines, into SampleRows in a single pass, using a
 * ReportCollector that fills the rows and per-channel statistics line by line and builds the
 * ReportSummary in finish. LoadReport skips to the matching report marker and stops at the next
 * marker; LoadSampleRange counts sample lines over the whole file. The vector overloads load
 * compact rows and convert them. FirstReportLoader feeds a collector from a listing's pass, and
 * finish must come after the last line.
 */
#include "analysis/ReportLoader.h"

#include "analysis/DataFileLines.h"
#include "analysis/LoadStatistics.h"
#include "comm/CMLInstrument.h"
#include "common/TextStream.h"

#include <algorithm>
#include <array>

namespace qv7 {

namespace {
// Sizes the collector's fixed arrays; an instrument with more channels has only its first three
// loaded.
constexpr int kMaxChannels = 3;
} // namespace

// Gathers the rows and statistics of one report as its sample lines arrive. Only the first
// two time stamps are read as times, for the sampling interval; the rows keep every stamp
// as it stands.
class ReportCollector {
  public:
    ReportCollector(const CMLInstrument& instrument, SampleRows& rows)
        : instrument_(instrument), rows_(rows),
          channels_(std::min(instrument.GetChannelCount(), kMaxChannels)) {}

    void addLine(std::string_view line) {
        // Only the first two samples are read as times. Example: stamps five minutes apart pass a
        // difference of 300 seconds to SamplingIntervalText; with a single sample the interval is
        // never set.
        if (rows_.size() < 2) {
            const auto time = ParseTimeStamp(line);
            if (rows_.empty())
                first_ = *time;
            else
                summary_.samplingInterval = SamplingIntervalText(*time - first_);
        }
        const std::string_view stamp = line.substr(0, kTimeStampLength);
        if (rows_.empty())
            summary_.start.assign(stamp);
        // Every line passes here: a copy into a fixed buffer, not a string assignment.
        std::copy(stamp.begin(), stamp.end(), lastStamp_.begin());
        lastStampLength_ = stamp.size();

        std::string_view fields[kMaxChannels];
        SplitChannelFields(line, fields, channels_);
        // The row reads its numbers as it keeps them; the statistics take them from it.
        ChannelReading readings[kMaxChannels];
        rows_.append(line.substr(0, kDateLength), line.substr(kTimeOffset, kTimeLength), fields,
                     channels_, readings);
        // accumulate returns true for a coded reading, and codedRows_ counts such rows per
        // channel.
        for (int c = 0; c < channels_; ++c)
            if (statistics_[c].accumulate(fields[c], readings[c]))
                ++codedRows_[c];
    }

    // Finishes the summary; true when some channel is coded in some rows but not all.
    bool finish(ReportSummary& summary) {
        // With no rows lastStampLength_ is still 0, so stop ends up empty.
        summary_.stop.assign(lastStamp_.data(), lastStampLength_);
        summary_.sampleCount = static_cast<int>(rows_.size());
        const auto& sensors = instrument_.GetProbeDescriptions();
        bool coded = false;
        for (int c = 0; c < channels_; ++c) {
            // Each channel gets the unit its index has in the instrument's layout, and a sensor
            // description only when the instrument has one for that index.
            ChannelSummary channel = statistics_[c].finish(LayoutUnit(instrument_.GetKind(), c));
            if (c < static_cast<int>(sensors.size()))
                channel.sensor = sensors[c];
            summary_.channels.push_back(std::move(channel));
            // Example: of 100 rows, a channel coded in 5 sets the warning, while one coded in all
            // 100 or in none does not.
            if (codedRows_[c] > 0 && codedRows_[c] < rows_.size())
                coded = true;
        }
        // The collector's summary is moved out to the caller, so finish is meant to be called
        // once.
        summary = std::move(summary_);
        return coded;
    }

  private:
    const CMLInstrument& instrument_;
    SampleRows& rows_;
    int channels_;
    std::array<ChannelStatistics, kMaxChannels> statistics_;
    std::array<std::size_t, kMaxChannels> codedRows_{};
    std::int64_t first_ = 0;
    std::array<char, kTimeStampLength> lastStamp_{};
    std::size_t lastStampLength_ = 0;
    ReportSummary summary_;
};

namespace {

void ToItems(const SampleRows& compact, std::vector<CDataItem>& rows) {
    rows.assign(compact.begin(), compact.end());
}

} // namespace

LoadOutcome LoadReport(const TextSource& source, int number, const CMLInstrument& instrument,
                       SampleRows& rows, ReportSummary& summary) {
    rows.clear();
    summary.Clear();
    LoadOutcome outcome;
    TextFileReader reader;
    if (!reader.open(source)) {
        outcome.status = LoadStatus::Unreadable;
        return outcome;
    }
    ReportCollector collector(instrument, rows);
    enum class Where { Before, Inside } where = Where::Before;
    const bool read = ForEachDataLine(reader, [&](std::string_view line, LineKind kind) {
        // The marker is looked for on every line, samples included.
        const auto marker = ReportMarkerNumber(line);
        if (where == Where::Before) {
            // An optional with no value never equals number, so only a real marker of that number
            // starts the report.
            if (marker == number)
                where = Where::Inside;
            return true;
        }
        // Returning false ends the pass at the next report's marker.
        if (marker)
            return false; // the next report
        if (kind == LineKind::Sample)
            collector.addLine(line);
        else if (kind == LineKind::DamagedSample)
            ++outcome.damagedLineCount;
        return true;
    });
    // A failed read drops any rows already added; the summary was emptied above and is never
    // finished.
    if (!read) {
        rows.clear();
        outcome.status = LoadStatus::Unreadable;
        return outcome;
    }
    // Without the marker no line was collected, so the rows are still empty.
    if (where == Where::Before) {
        outcome.status = LoadStatus::ReportNotFound;
        return outcome;
    }
    outcome.codedReadings = collector.finish(summary);
    return outcome;
}

LoadOutcome LoadSampleRange(const TextSource& source, int firstRow, int endRow,
                            const CMLInstrument& instrument, SampleRows& rows,
                            ReportSummary& summary) {
    rows.clear();
    summary.Clear();
    LoadOutcome outcome;
    TextFileReader reader;
    if (!reader.open(source)) {
        outcome.status = LoadStatus::Unreadable;
        return outcome;
    }
    ReportCollector collector(instrument, rows);
    int row = 0;
    const bool read = ForEachDataLine(reader, [&](std::string_view line, LineKind kind) {
        // Damaged lines count only once row has reached firstRow.
        if (kind == LineKind::DamagedSample && row >= firstRow)
            ++outcome.damagedLineCount;
        if (kind != LineKind::Sample)
            return true;
        // An empty range takes nothing, not the first sample after it.
        if (row >= endRow)
            return false;
        if (row >= firstRow)
            collector.addLine(line);
        // Stops right after the sample at endRow - 1. Example: firstRow 2 and endRow 4 add rows 2
        // and 3, then stop.
        return ++row < endRow;
    });
    if (!read) {
        rows.clear();
        outcome.status = LoadStatus::Unreadable;
        return outcome;
    }
    outcome.codedReadings = collector.finish(summary);
    return outcome;
}

LoadOutcome LoadReport(const TextSource& source, int number, const CMLInstrument& instrument,
                       std::vector<CDataItem>& rows, ReportSummary& summary) {
    SampleRows compact;
    const auto outcome = LoadReport(source, number, instrument, compact, summary);
    // The conversion runs on failure too; compact is empty then, so rows end up empty.
    ToItems(compact, rows);
    return outcome;
}

LoadOutcome LoadSampleRange(const TextSource& source, int firstRow, int endRow,
                            const CMLInstrument& instrument, std::vector<CDataItem>& rows,
                            ReportSummary& summary) {
    SampleRows compact;
    const auto outcome = LoadSampleRange(source, firstRow, endRow, instrument, compact, summary);
    ToItems(compact, rows);
    return outcome;
}

FirstReportLoader::FirstReportLoader(const CMLInstrument& instrument, SampleRows& rows)
    : collector_(std::make_unique<ReportCollector>(instrument, rows)) {
    // The collector keeps a reference to rows, so clearing them here makes the listing's pass
    // start from empty rows.
    rows.clear();
}

// Defined here, where ReportCollector is a complete type, as std::unique_ptr needs for deleting
// it.
FirstReportLoader::~FirstReportLoader() = default;

void FirstReportLoader::sampleLine(std::string_view line) {
    collector_->addLine(line);
}

void FirstReportLoader::damagedLine() {
    ++outcome_.damagedLineCount;
}

// status is never changed by the loader, so it stays Ok; only the damaged count and the coded
// warning are filled in.
LoadOutcome FirstReportLoader::finish(ReportSummary& summary) {
    summary.Clear();
    outcome_.codedReadings = collector_->finish(summary);
    return outcome_;
}

} // namespace qv7
