/*
 * Builds the .xlsx export with libxlsxwriter. LegendOfReport scans the whole report to mark the
 * channels that are coded in every row or only in some. SpreadsheetBlocks cuts the export rows
 * into labelled fixed-size blocks. WriteSpreadsheet writes one span to a temporary file beside the
 * target, flushes it with fsync and renames it over the target. AsideFile deletes the temporary
 * file unless the rename succeeded.
 */
#include "analysis/SpreadsheetExport.h"

#include "analysis/LoadStatistics.h"
#include "common/AtomicFile.h"
#include "common/Format.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace qv7 {

namespace {

inline constexpr char kIntervalLabel[] = "Interval  %d";
inline constexpr char kIntervalStart[] = "%s %s";

// The text of channel 0, 1 or (any other) 2 of row index.
std::string_view ChannelText(const SampleRows& rows, std::size_t index, int channel,
                             std::string& buffer) {
    // Sample columns 0 and 1 hold the date and time, so channel c sits at column c + 2, capped at
    // 4.
    return rows.text(index, channel == 0 ? 2 : channel == 1 ? 3 : 4, buffer);
}

std::string Text(std::string_view view) {
    return std::string(view);
}

// Drops the workbook written beside the target unless it was put in place.
class AsideFile {
  public:
    explicit AsideFile(std::string path) : path_(std::move(path)) {}
    // An emptied path marks the file as already moved into place, so the destructor leaves it
    // alone.
    ~AsideFile() {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    AsideFile(const AsideFile&) = delete;
    AsideFile& operator=(const AsideFile&) = delete;
    const std::string& path() const { return path_; }
    void release() { path_.clear(); }

  private:
    std::string path_;
};

// Flushes the workbook's bytes to the disk before the rename makes it the file.
bool Sync(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Only the result of fsync decides the outcome; the descriptor is closed either way.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

SpreadsheetLegend LegendOfReport(const SampleRows& samples, int channelCount) {
    SpreadsheetLegend legend;
    if (samples.empty())
        return legend;
    // At most three channels are tested, one for each slot of fullyCoded.
    for (int c = 0; c < std::min(channelCount, 3); ++c) {
        std::size_t coded = 0;
        std::string buffer;
        for (std::size_t i = 0; i < samples.size(); ++i)
            if (IsCodedText(ChannelText(samples, i, c, buffer)))
                ++coded;
        // Example with 100 rows: 100 coded rows mark the channel fully coded, so it is left empty.
        // 40 coded rows set needed, so the legend row is written.
        legend.fullyCoded[c] = coded == samples.size();
        if (coded > 0 && coded < samples.size())
            legend.needed = true;
    }
    return legend;
}

std::vector<SpreadsheetBlock> SpreadsheetBlocks(const ExportRows& rows) {
    std::vector<SpreadsheetBlock> blocks;
    // Example: 65000 rows give the blocks [0,30000), [30000,60000) and [60000,65000), labelled
    // "Interval  1" to "Interval  3". Each block starts with its first row's date and time.
    for (std::size_t begin = 0; begin < rows.count(); begin += kSpreadsheetBlockRows) {
        const std::size_t end = std::min(begin + kSpreadsheetBlockRows, rows.count());
        blocks.push_back({{begin, end},
                          FormatText(kIntervalLabel, static_cast<int>(blocks.size() + 1)),
                          FormatText(kIntervalStart, Text(rows.date(begin)).c_str(),
                                     Text(rows.time(begin)).c_str())});
    }
    return blocks;
}

SpreadsheetResult WriteSpreadsheet(const std::string& path, const ExportRows& rows, RowSpan span,
                                   const SpreadsheetLegend& legend) {
    // The span is clipped to the rows that exist. An empty or reversed span returns NoRows before
    // any file is created.
    span.end = std::min(span.end, rows.count());
    if (span.begin >= span.end)
        return {SpreadsheetStatus::NoRows, {}};

    std::string asideName;
    // Only the temporary file's name is kept. The descriptor is closed so the library can open the
    // path itself.
    const int fd = CreateFileBeside(path, asideName);
    if (fd < 0)
        return {SpreadsheetStatus::CannotCreate, std::strerror(errno)};
    ::close(fd);
    AsideFile aside(asideName);

    // Rows go out in order, so the sheet need not be held whole in memory.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(aside.path().c_str(), &options);
    if (!workbook)
        return {SpreadsheetStatus::CannotCreate, std::strerror(errno ? errno : ENOMEM)};
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    if (!sheet) {
        workbook_close(workbook);
        return {SpreadsheetStatus::WriteFailed, "no worksheet"};
    }

    const int channels = std::min(rows.channelCount(), 3);
    lxw_row_t sheetRow = 0;
    lxw_error error = LXW_NO_ERROR;
    // Only the first error is kept, so the reported detail names the earliest failure.
    auto keep = [&error](lxw_error e) {
        if (error == LXW_NO_ERROR)
            error = e;
    };
    if (legend.needed) {
        // For each channel that is not wholly coded, the legend row holds the value that coded
        // readings become in the rows below.
        keep(worksheet_write_string(sheet, 0, 0, kLegendWarning, nullptr));
        keep(worksheet_write_string(sheet, 0, 1, kLegendErrorDetected, nullptr));
        for (int c = 0; c < channels; ++c)
            if (!legend.fullyCoded[c])
                keep(worksheet_write_number(sheet, 0, static_cast<lxw_col_t>(2 + c),
                                            kCodedReplacement[c], nullptr));
        ++sheetRow;
    }
    // The loop stops at the first error, but the workbook is still closed below.
    for (std::size_t i = span.begin; i < span.end && error == LXW_NO_ERROR; ++i, ++sheetRow) {
        // The date and time are the logger's texts; a number would take the reader's
        // time zone and date order.
        keep(worksheet_write_string(sheet, sheetRow, 0, Text(rows.date(i)).c_str(), nullptr));
        keep(worksheet_write_string(sheet, sheetRow, 1, Text(rows.time(i)).c_str(), nullptr));
        const bool separator = rows.separator(i);
        for (int c = 0; c < channels; ++c) {
            if (legend.fullyCoded[c])
                continue;
            const std::string_view text = rows.channel(i, c);
            double value = 0;
            // A separator row writes 0 in every channel, and so does a cell that is neither coded
            // nor readable. A reading of 234 tenths is written as 23.4.
            if (!separator) {
                if (IsCodedText(text))
                    value = kCodedReplacement[c];
                else if (const auto tenths = ValueInTenths(text))
                    value = static_cast<double>(*tenths) / 10.0;
            }
            keep(worksheet_write_number(sheet, sheetRow, static_cast<lxw_col_t>(2 + c), value,
                                        nullptr));
        }
    }
    const lxw_error closed = workbook_close(workbook);
    // workbook_close writes out the file itself, so its error counts like any write error.
    keep(closed);
    if (error != LXW_NO_ERROR)
        return {SpreadsheetStatus::WriteFailed, lxw_strerror(error)};
    // The rename runs only after the bytes are flushed. If either step fails, aside deletes the
    // temporary file and the target stays as it was.
    if (!Sync(aside.path()) || std::rename(aside.path().c_str(), path.c_str()) != 0)
        return {SpreadsheetStatus::WriteFailed, std::strerror(errno)};
    aside.release();
    return {};
}

} // namespace qv7
