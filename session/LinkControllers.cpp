/*
 * Builds the three link controllers, sharing one instrument link, application state and prompt.
 */
#include "session/LinkControllers.h"

#include "session/AppState.h"

namespace qv7 {

LinkControllers::LinkControllers(InstrumentLink& link, AppState& app, Prompt& prompt)
    : registration_(link, app.workspace, app, prompt), variantBits_(link, app),
      calibration_(link, app, prompt) {}

} // namespace qv7
