/*
 * Listens on the link for its whole lifetime. On each status read showing no recording, it ORs the
 * variant bits named by the pending block's model text into that block's configuration byte, then
 * queues the byte as two hex digits.
 */
#include "comm/VariantBitsController.h"

#include "common/Hex.h"

namespace qv7 {

VariantBitsController::VariantBitsController(InstrumentLink& link, ConnectedInstrument& instrument)
    : link_(link), instrument_(instrument) {
    link_.subscribe(*this);
}

VariantBitsController::~VariantBitsController() {
    link_.unsubscribe(*this);
}

void VariantBitsController::linkConnectionStatusRead(bool recording) {
    // A logger that records must not get a new configuration byte.
    if (recording)
        return;
    SetupBlock& next = instrument_.newBlock;
    if (next.model.find("410-1") != std::string::npos)
        next.config |= config_bits::kVariant410_1;
    if (next.model.find("410-2") != std::string::npos)
        next.config |= config_bits::kVariant410_2;
    link_.queue(kCmdWriteConfig, {}, HexByte(next.config));
}

} // namespace qv7
