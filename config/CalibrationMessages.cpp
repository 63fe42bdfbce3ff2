#include "config/CalibrationMessages.h"

#include "comm/LinkTexts.h"
#include "common/Prompt.h"

namespace qv7 {

CalibrationMessages::CalibrationMessages(InstrumentLink& link,
                                         const ConnectedInstrument& instrument, Prompt& prompt)
    : link_(link), instrument_(instrument), prompt_(prompt) {
    link_.subscribe(*this);
}

CalibrationMessages::~CalibrationMessages() {
    link_.unsubscribe(*this);
}

void CalibrationMessages::linkReply(int commandNumber, const std::string& /*reply*/) {
    switch (commandNumber) {
    case kCmdCalibrateInternal:
        prompt_.message(texts::kInternalCalibrationDone, PromptIcon::Information);
        break;
    case kCmdCalibrateExternal:
        // The KX420-2 has no external probe: its second channel is internal too.
        prompt_.message(instrument_.currentBlock.model.find("KX420-2") != std::string::npos
                            ? texts::kInternalCalibrationDone
                            : texts::kExternalCalibrationDone,
                        PromptIcon::Information);
        break;
    case kCmdCalibrateHumidity:
        prompt_.message(texts::kHumidityCalibrationDone, PromptIcon::Information);
        break;
    case kCmdSetSerial:
        prompt_.message(texts::kSerialNumberSet, PromptIcon::Information);
        break;
    default:
        break;
    }
}

} // namespace qv7
