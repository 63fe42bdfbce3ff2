/*
 * Keeps the connected instrument's registry location and compliance flag current. Subscribing in
 * the constructor makes each serial-number read trigger lookUp, and the destructor unsubscribes.
 */
#include "storage/RegistrationController.h"

#include "storage/DataFile.h"
#include "storage/InstrumentRegistry.h"

namespace qv7 {

RegistrationController::RegistrationController(InstrumentLink& link, const Workspace& workspace,
                                               ConnectedInstrument& instrument, Prompt& prompt)
    : link_(link), workspace_(workspace), instrument_(instrument), prompt_(prompt) {
    link_.subscribe(*this);
}

RegistrationController::~RegistrationController() {
    link_.unsubscribe(*this);
}

void RegistrationController::lookUp() {
    instrument_.location =
        RegisteredLocation(workspace_, instrument_.currentBlock.serialNumber, prompt_);
    // compliant is derived from the location just stored, so these two assignments must stay in
    // this order.
    instrument_.compliant = IsSealableLocation(instrument_.location);
}

void RegistrationController::linkSerialNumberRead(const std::string& /*serialNumber*/) {
    lookUp();
}

} // namespace qv7
