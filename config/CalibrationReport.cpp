/*
 * Builds the paths of one instrument's report for a day and of its abort log once, at
 * construction, and keeps no file open between calls. Each entry goes through AppendTo, which
 * opens, writes and closes in one go. Every read goes back to disk, so lastValue sees entries
 * appended earlier in the same run. becomeLastReport moves the day's report onto the fixed
 * last-report name.
 */
#include "config/CalibrationReport.h"

#include "common/Format.h"
#include "common/TextStream.h"
#include "config/CalibrationTexts.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <sys/stat.h>

namespace qv7 {

namespace {

// The reports lie in the workspace's calibration folder: a link planted in place of one
// is refused rather than written through to wherever it points.
bool AppendTo(const std::string& path, const std::string& text) {
    TextFileWriter writer;
    if (!writer.open(path, TextFileWriter::Mode::AppendOwn))
        return false;
    writer.write(text);
    return writer.close();
}

} // namespace

CalibrationReport::CalibrationReport(std::string folder, const std::string& model,
                                     const std::string& serial, const std::string& date)
    : folder_(std::move(folder)),
      path_(folder_ + FormatText(report::kReportFile, model.c_str(), serial.c_str(), date.c_str())),
      abortPath_(folder_ + FormatText(report::kAbortFile, model.c_str(), serial.c_str())) {}

bool CalibrationReport::append(const std::string& text) {
    return AppendTo(path_, text);
}

bool CalibrationReport::appendAbort(const std::string& text) {
    return AppendTo(abortPath_, text);
}

bool CalibrationReport::exists() const {
    struct stat st {};
    return ::stat(path_.c_str(), &st) == 0;
}

std::optional<std::string> CalibrationReport::read() const {
    std::string text;
    if (!ReadTextFile(path_, text))
        return std::nullopt;
    return text;
}

std::optional<double> CalibrationReport::lastValue(const std::string& key) const {
    const auto text = read();
    if (!text)
        return std::nullopt;
    std::optional<double> value;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        // Only lines that start with key exactly count; the scan runs to the end, so a later
        // matching line overrides an earlier one.
        if (line.compare(0, key.size(), key) != 0)
            continue;
        const char* start = line.c_str() + key.size();
        char* end = nullptr;
        const double number = std::strtod(start, &end);
        // strtod skips leading blanks, so "Coefficente RH33: 33.0" gives 33.0; a matching line
        // with no number leaves the value found before it in place.
        if (end != start)
            value = number;
    }
    return value;
}

bool CalibrationReport::becomeLastReport() {
    return std::rename(path_.c_str(), (folder_ + report::kLastReportFile).c_str()) == 0;
}

} // namespace qv7
