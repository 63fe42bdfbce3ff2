#pragma once
// The controllers every front end subscribes to its link, so that the window and the
// command line do the same after each reply: the registry lookup and compliance of the
// connected instrument, its model variant bits, and the service calibration. The
// downloads subscribe through their own router.

#include "comm/VariantBitsController.h"
#include "config/CalibrationController.h"
#include "storage/RegistrationController.h"

namespace qv7 {

class Workspace;

class LinkControllers {
  public:
    LinkControllers(InstrumentLink& link, const Workspace& workspace,
                    ConnectedInstrument& instrument, Prompt& prompt);

    RegistrationController& registration() { return registration_; }
    CalibrationController& calibration() { return calibration_; }

  private:
    RegistrationController registration_;
    VariantBitsController variantBits_;
    CalibrationController calibration_;
};

} // namespace qv7
