/*
 * Builds the main window's title strings and the connection pane text from fixed formats; the
 * blinker's single flag alternates the recording marker across ticks.
 */
#include "app/FrameTitle.h"

#include "common/AppTexts.h"
#include "common/Format.h"

#include <cstdio>

namespace qv7 {

namespace {
bool LocationKnown(const std::string& location) {
    // An empty location or "-1" counts as unknown, and the compliance note is then left off.
    return !location.empty() && location != "-1";
}
} // namespace

std::string FrameTitle(const std::optional<TitleInstrument>& instrument) {
    if (!instrument)
        return texts::kProductName;
    const auto& i = *instrument;
    std::string title = FormatText(texts::kTitleFormat, i.model.c_str(), i.serialNumber.c_str(),
                                   i.userCode.c_str(), i.location.c_str());
    if (LocationKnown(i.location))
        title += i.compliant ? texts::kTitleCompliant : texts::kTitleNotCompliant;
    return title;
}

std::string WithArchiveName(std::string title, const std::string& archiveName) {
    if (archiveName.empty())
        return title;
    // A bare product name gets a gap before the archive part; an instrument title takes it
    // directly.
    if (title == texts::kProductName)
        title += texts::kTitleProductGap;
    return title + FormatText(texts::kTitleArchive, archiveName.c_str());
}

std::string TitleBlinker::tick(const std::optional<TitleInstrument>& instrument, bool recording) {
    // While recording the flag flips each tick; once recording stops it is cleared at once.
    markerShown_ = recording && !markerShown_;
    std::string title = FrameTitle(instrument);
    if (markerShown_)
        title += texts::kTitleRecording;
    return title;
}

std::string ConnectedStatusText(int port, int baudRate, int stopBits) {
    const char* format = stopBits == 1   ? texts::kStatusConnectedOneAndHalf
                         : stopBits == 2 ? texts::kStatusConnectedTwoStop
                                         : texts::kStatusConnected;
    char text[80];
    std::snprintf(text, sizeof text, format, port, baudRate);
    return text;
}

std::string TitleWithFile(const std::string& title, const std::string& filePath) {
    if (filePath.empty())
        return title;
    const auto slash = filePath.find_last_of('/');
    const std::string name = slash == std::string::npos ? filePath : filePath.substr(slash + 1);
    // Only '/' separates folders; a path ending in '/' leaves the title unchanged, and
    // "/data/run.dlg" with title T gives "run.dlg - T".
    return name.empty() ? title : name + " - " + title;
}

} // namespace qv7
