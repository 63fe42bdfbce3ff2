#pragma once
// What is known of the instrument on the line, or of the one whose file is open: the
// instrument object, the configuration as last read and as the user edits it, and where
// the registry places it. The link writes what the logger answers; the registration
// controller fills in the location and whether its data are compliant.

#include "comm/CMLInstrument.h"
#include "comm/SetupBlock.h"

#include <memory>
#include <string>

namespace qv7 {

struct ConnectedInstrument {
    // The instrument connected, or of the open file; null when none.
    std::unique_ptr<CMLInstrument> instrument;
    // The configuration as last read from the instrument, and as the user edits it.
    SetupBlock currentBlock;
    SetupBlock newBlock;
    // The registered location of the connected instrument; "-1" when not registered.
    std::string location = "-1";
    // Whether the data shown are compliant with EN 12830 (a registered location).
    bool compliant = false;

    // The model kind the replies are decoded by; a KX420 until the model is known.
    int kind() const { return instrument ? instrument->GetKind() : kKindKX420; }
};

} // namespace qv7
