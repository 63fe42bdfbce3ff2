#pragma once
// Where the registry places the connected instrument: looked up as soon as its serial
// number has been read, and again when the user may have registered it. Its data are
// compliant when the registry gives it a location they can be sealed with.

#include "comm/InstrumentLink.h"

namespace qv7 {

class Workspace;

class RegistrationController : private LinkListener {
  public:
    RegistrationController(InstrumentLink& link, const Workspace& workspace,
                           ConnectedInstrument& instrument, Prompt& prompt);
    ~RegistrationController() override;
    RegistrationController(const RegistrationController&) = delete;
    RegistrationController& operator=(const RegistrationController&) = delete;

    // Reads the location of the instrument whose serial number is in the current block.
    void lookUp();

  private:
    void linkSerialNumberRead(const std::string& serialNumber) override;

    InstrumentLink& link_;
    const Workspace& workspace_;
    ConnectedInstrument& instrument_;
    Prompt& prompt_;
};

} // namespace qv7
