#include "comm/InstrumentInfo.h"

#include "app/AppState.h"
#include "comm/LinkTexts.h"
#include "common/Prompt.h"
#include "storage/InstrumentRegistry.h"

namespace qv7 {

InstrumentIdentity IdentityOf(const SetupBlock& block) {
    InstrumentIdentity id{block.model, block.serialNumber, block.firmwareVersion,
                          block.firmwareDate, block.userCode};
    const auto first = id.userCode.find_first_not_of(' ');
    id.userCode.erase(0, first == std::string::npos ? id.userCode.size() : first);
    return id;
}

InfoCloseAction CloseInstrumentInfo(const AppState& app, Prompt& prompt,
                                    const std::function<void()>& showLowBattery) {
    if (app.currentBlock.alarmStatus & alarm_bits::kBatteryLow) {
        if (showLowBattery)
            showLowBattery();
        else
            prompt.message(kLowBatteryWarning, PromptIcon::Exclamation);
    }
    const std::string location =
        RegisteredLocation(app.workspace, app.currentBlock.serialNumber, prompt);
    if (location == kNotRegistered &&
        prompt.askYesNo(texts::kCreateInstrFile, "Quorvana7", PromptIcon::Question))
        return InfoCloseAction::OpenInstrumentManager;
    return InfoCloseAction::None;
}

} // namespace qv7
