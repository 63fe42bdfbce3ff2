#pragma once
// The model variant bits of a KX410: the logger keeps them in its configuration byte, and
// an idle one gets them written once per connection, when the connection's status read
// shows that it does not record.

#include "comm/InstrumentLink.h"

namespace qv7 {

class VariantBitsController : private LinkListener {
  public:
    VariantBitsController(InstrumentLink& link, ConnectedInstrument& instrument);
    ~VariantBitsController() override;
    VariantBitsController(const VariantBitsController&) = delete;
    VariantBitsController& operator=(const VariantBitsController&) = delete;

  private:
    void linkConnectionStatusRead(bool recording) override;

    InstrumentLink& link_;
    ConnectedInstrument& instrument_;
};

} // namespace qv7
