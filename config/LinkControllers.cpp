/*
 * Builds the registration, variant-bits and calibration controllers, each bound to the same link
 * and connected instrument.
 */
#include "config/LinkControllers.h"

namespace qv7 {

LinkControllers::LinkControllers(InstrumentLink& link, const Workspace& workspace,
                                 ConnectedInstrument& instrument, Prompt& prompt)
    : registration_(link, workspace, instrument, prompt), variantBits_(link, instrument),
      calibration_(link, instrument, workspace, prompt) {}

} // namespace qv7
