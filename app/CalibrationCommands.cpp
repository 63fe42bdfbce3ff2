// Option > Calibration: the service calibration of the connected logger.

#include "app/CMainFrame.h"
#include "app/CommandSets.h"
#include "config/CalibrationWindows.h"
#include "config/LinkControllers.h"

namespace qv7 {

// One calibration window set per command set, built from the frame's calibration link controller
// and prompt, with the frame as parent.
CalibrationCommands::CalibrationCommands(CMainFrame& frame)
    : CommandSet(frame), windows_(std::make_unique<CalibrationWindows>(
                             frame.linkControllers().calibration(), frame.prompt(), &frame)) {}

CalibrationCommands::~CalibrationCommands() = default;

// Each time the command is chosen it calls open on that same window set.
void CalibrationCommands::addHandlers(CommandHandlers& handlers) {
    handlers[ID_OPTION_CALIBRATION] = [this] { windows_->open(); };
}

} // namespace qv7
