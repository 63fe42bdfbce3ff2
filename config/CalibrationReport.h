#pragma once
// The calibration report of an instrument and day, and its abort log, in the workspace's
// calibration folder. Every entry is appended and the file closed again at once, so that
// a report stays whole up to its last entry whatever happens to the program.

#include <functional>
#include <optional>
#include <string>

namespace qv7 {

class CalibrationReport {
  public:
    // folder ends with its separator; date is the PC date as "%Y%m%d".
    CalibrationReport(std::string folder, const std::string& model, const std::string& serial,
                      const std::string& date);

    // Appends text; false when the report cannot be opened or written.
    bool append(const std::string& text);
    bool appendAbort(const std::string& text);
    // The report's text; nothing when it cannot be read (a missing report is empty).
    std::optional<std::string> read() const;
    bool exists() const;
    // The number after the last line that begins with key, if any.
    std::optional<double> lastValue(const std::string& key) const;
    // Replaces the last sequence's report by this one, by one rename, so that one of the
    // two is there whatever happens.
    bool becomeLastReport();

    const std::string& path() const { return path_; }

  private:
    std::string folder_;
    std::string path_;
    std::string abortPath_;
};

} // namespace qv7
