#pragma once
// The main window's title and the text of its connection pane.

#include "common/TitleInstrument.h"

#include <optional>
#include <string>

namespace qv7 {

// The plain title: the product name alone, or the instrument line with the compliance
// note when the location is known.
std::string FrameTitle(const std::optional<TitleInstrument>& instrument);

// title with the name of the archive whose element is shown; title alone when none is.
std::string WithArchiveName(std::string title, const std::string& archiveName);
// The title with the name of the open data file in front, so that a window in the task
// bar says which file it shows; the title alone when no file is open.
std::string TitleWithFile(const std::string& title, const std::string& filePath);

// The one-second title refresh. While the instrument records, the marker is appended on
// one tick and taken away on the next, so it blinks; otherwise the plain title stands.
class TitleBlinker {
  public:
    std::string tick(const std::optional<TitleInstrument>& instrument, bool recording);
    void reset() { markerShown_ = false; }

  private:
    bool markerShown_ = false;
};

// The connection pane after a successful identification: port, baud rate and the
// stop-bit setting (0 one, 1 one and a half, 2 two).
std::string ConnectedStatusText(int port, int baudRate, int stopBits);

} // namespace qv7
