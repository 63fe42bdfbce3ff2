#include "analysis/ReportLoader.h"

#include "analysis/DataFileLines.h"
#include "analysis/LoadStatistics.h"
#include "comm/CMLInstrument.h"
#include "common/TextStream.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>

namespace qv7 {

namespace {

constexpr int kMaxChannels = 3;

// Gathers the rows and statistics of one report as its sample lines arrive.
//
// The rows are the bulk of a loaded report, and a doubling array briefly holds the old
// and the new copy at once. So the array is sized once from the bytes the file has left
// and the bytes a row took so far, and only grows again if the estimate falls short.
class ReportCollector {
  public:
    ReportCollector(const CMLInstrument& instrument, std::vector<CDataItem>& rows,
                    std::uintmax_t fileBytes)
        : instrument_(instrument), rows_(rows), fileBytes_(fileBytes),
          channels_(std::min(instrument.GetChannelCount(), kMaxChannels)) {}

    void addLine(std::string_view line, std::uintmax_t bytesRead) {
        if (rows_.empty())
            firstRowAt_ = bytesRead - line.size();
        makeRoom(bytesRead);
        const auto time = ParseTimeStamp(line);
        if (rows_.empty())
            first_ = *time;
        else if (rows_.size() == 1)
            summary_.samplingInterval = SamplingIntervalText(*time - first_);
        const std::string_view stamp = line.substr(0, kTimeStampLength);
        if (rows_.empty())
            summary_.start.assign(stamp);
        lastStamp_ = stamp;

        CDataItem& row = rows_.emplace_back();
        row.date.assign(line.substr(0, kDateLength));
        row.time.assign(line.substr(kTimeOffset, kTimeLength));
        std::string_view fields[kMaxChannels];
        SplitChannelFields(line, fields, channels_);
        std::string* texts[kMaxChannels] = {&row.channel1, &row.channel2, &row.channel3};
        for (int c = 0; c < channels_; ++c) {
            texts[c]->assign(fields[c]);
            if (statistics_[c].accumulate(fields[c]))
                ++codedRows_[c];
        }
    }

    // Finishes the summary; true when some channel is coded in some rows but not all.
    bool finish(ReportSummary& summary) {
        summary_.stop.assign(lastStamp_);
        summary_.sampleCount = static_cast<int>(rows_.size());
        const auto& sensors = instrument_.GetProbeDescriptions();
        bool coded = false;
        for (int c = 0; c < channels_; ++c) {
            ChannelSummary channel = statistics_[c].finish(LayoutUnit(instrument_.GetKind(), c));
            if (c < static_cast<int>(sensors.size()))
                channel.sensor = sensors[c];
            summary_.channels.push_back(std::move(channel));
            if (codedRows_[c] > 0 && codedRows_[c] < rows_.size())
                coded = true;
        }
        // An estimate for a file of many reports overshoots; give the rest back.
        if (rows_.capacity() > rows_.size() + rows_.size() / 4 + kFirstRows)
            rows_.shrink_to_fit();
        summary = std::move(summary_);
        return coded;
    }

  private:
    static constexpr std::size_t kFirstRows = 1024;

    void makeRoom(std::uintmax_t bytesRead) {
        if (rows_.size() < rows_.capacity())
            return;
        if (rows_.empty()) {
            rows_.reserve(kFirstRows);
            return;
        }
        const std::uintmax_t used = std::max<std::uintmax_t>(1, bytesRead - firstRowAt_);
        const std::uintmax_t left = fileBytes_ > bytesRead ? fileBytes_ - bytesRead : 0;
        const std::uintmax_t bytesPerRow = std::max<std::uintmax_t>(1, used / rows_.size());
        std::size_t wanted = rows_.size() + static_cast<std::size_t>(left / bytesPerRow);
        wanted += wanted / 32 + 64;
        rows_.reserve(std::max(wanted, rows_.size() + rows_.size() / 2));
    }

    const CMLInstrument& instrument_;
    std::vector<CDataItem>& rows_;
    std::uintmax_t fileBytes_;
    std::uintmax_t firstRowAt_ = 0;
    int channels_;
    std::array<ChannelStatistics, kMaxChannels> statistics_;
    std::array<std::size_t, kMaxChannels> codedRows_{};
    std::int64_t first_ = 0;
    std::string lastStamp_;
    ReportSummary summary_;
};

// Reads the lines of path that are not comments, with the bytes read so far, until
// visit returns false.
bool ForEachLine(TextFileReader& reader,
                 const std::function<bool(std::string_view, LineKind, std::uintmax_t)>& visit) {
    CommentBlockSkipper comments;
    std::string line;
    std::uintmax_t bytesRead = 0;
    while (reader.readLine(line)) {
        bytesRead += line.size() + (reader.lineHadNewline() ? 2 : 0);
        if (comments.skip(line))
            continue;
        LineKind kind = KindOfLine(line);
        if (kind == LineKind::Sample && !reader.lineHadNewline())
            kind = LineKind::DamagedSample;
        if (!visit(line, kind, bytesRead))
            break;
    }
    return !reader.failed();
}

std::uintmax_t FileBytes(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

} // namespace

LoadOutcome LoadReport(const std::string& path, int number, const CMLInstrument& instrument,
                       std::vector<CDataItem>& rows, ReportSummary& summary) {
    rows.clear();
    summary.Clear();
    LoadOutcome outcome;
    TextFileReader reader;
    if (!reader.open(path)) {
        outcome.status = LoadStatus::Unreadable;
        return outcome;
    }
    ReportCollector collector(instrument, rows, FileBytes(path));
    enum class Where { Before, Inside } where = Where::Before;
    const bool read =
        ForEachLine(reader, [&](std::string_view line, LineKind kind, std::uintmax_t bytesRead) {
            const auto marker = ReportMarkerNumber(line);
            if (where == Where::Before) {
                if (marker == number)
                    where = Where::Inside;
                return true;
            }
            if (marker)
                return false; // the next report
            if (kind == LineKind::Sample)
                collector.addLine(line, bytesRead);
            else if (kind == LineKind::DamagedSample)
                ++outcome.damagedLineCount;
            return true;
        });
    if (!read) {
        rows.clear();
        outcome.status = LoadStatus::Unreadable;
        return outcome;
    }
    if (where == Where::Before) {
        outcome.status = LoadStatus::ReportNotFound;
        return outcome;
    }
    outcome.codedReadings = collector.finish(summary);
    return outcome;
}

LoadOutcome LoadSampleRange(const std::string& path, int firstRow, int endRow,
                            const CMLInstrument& instrument, std::vector<CDataItem>& rows,
                            ReportSummary& summary) {
    rows.clear();
    summary.Clear();
    LoadOutcome outcome;
    TextFileReader reader;
    if (!reader.open(path)) {
        outcome.status = LoadStatus::Unreadable;
        return outcome;
    }
    ReportCollector collector(instrument, rows, FileBytes(path));
    int row = 0;
    const bool read =
        ForEachLine(reader, [&](std::string_view line, LineKind kind, std::uintmax_t bytesRead) {
            if (kind == LineKind::DamagedSample && row >= firstRow)
                ++outcome.damagedLineCount;
            if (kind != LineKind::Sample)
                return true;
            if (row >= firstRow)
                collector.addLine(line, bytesRead);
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

} // namespace qv7
