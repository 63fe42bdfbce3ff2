#pragma once
// What the setup sheet needs from the window that opens it. The pages act on the
// instrument while the sheet is open (alarm resets, clearing the memory), so they reach
// the main window's command queue through this interface; tests put a fake behind it.

#include "comm/CMLCommand.h"

#include <memory>

namespace qv7 {

class Prompt;
class Workspace;

class SetupSheetHost {
  public:
    virtual ~SetupSheetHost() = default;

    // The main window's recording flag (FLAGS bit 1 of the last read). While it is set the
    // pages disable what would change the clock or the memory layout.
    virtual bool isRecording() const = 0;
    // Queues a command the page has already checked with IsValid(); the page shows the
    // message when a command cannot be built, the host never does. False when the host
    // did not queue it.
    virtual bool queueCommand(std::unique_ptr<CMLCommand> command) = 0;
    // Sets the pending operation to clearing the memory and queues the status read ("RH")
    // whose reply continues the clear-memory chain.
    virtual void startClearMemory() = 0;
    // Where the pages ask and tell the user.
    virtual Prompt& prompt() = 0;
    // The workspace holding the custom settings files.
    virtual const Workspace& workspace() const = 0;
};

} // namespace qv7
