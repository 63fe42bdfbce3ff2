/*
 * Builds the identity shown in the instrument information window from a setup block, and decides
 * what closing that window leads to.
 */
#include "comm/InstrumentInfo.h"

#include "comm/LinkTexts.h"
#include "comm/SetupBlock.h"
#include "common/Prompt.h"
#include "common/Workspace.h"
#include "storage/InstrumentRegistry.h"

namespace qv7 {

InstrumentIdentity IdentityOf(const SetupBlock& block) {
    InstrumentIdentity id{block.model, block.serialNumber, block.firmwareVersion,
                          block.firmwareDate, block.userCode};
    // For example "  AB12" gives first = 2 and two characters are erased; an all-blank code gives
    // npos, so the whole string is erased and the code shows empty.
    const auto first = id.userCode.find_first_not_of(' ');
    id.userCode.erase(0, first == std::string::npos ? id.userCode.size() : first);
    return id;
}

InfoCloseAction CloseInstrumentInfo(const Workspace& workspace, const SetupBlock& current,
                                    Prompt& prompt, const std::function<void()>& showLowBattery) {
    if (current.alarmStatus & alarm_bits::kBatteryLow) {
        if (showLowBattery)
            showLowBattery();
        else
            prompt.message(kLowBatteryWarning, PromptIcon::Exclamation);
    }
    // Looked up after the battery warning, so the user sees that warning before the registration
    // question.
    const std::string location = RegisteredLocation(workspace, current.serialNumber, prompt);
    if (location == kNotRegistered &&
        prompt.askYesNo(texts::kCreateInstrFile, "Quorvana7", PromptIcon::Question))
        return InfoCloseAction::OpenInstrumentManager;
    return InfoCloseAction::None;
}

} // namespace qv7
