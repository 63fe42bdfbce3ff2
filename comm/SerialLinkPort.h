#pragma once
// The instrument link's view of the serial port with its event thread.

#include "comm/CSerialWnd.h"
#include "comm/InstrumentLink.h"

namespace qv7 {

class SerialLinkPort : public LinkPort {
  public:
    explicit SerialLinkPort(CSerialWnd& serial) : serial_(serial) {}

    void purge() override { serial_.Purge(); }
    void clearLineBuffer() override { serial_.ClearLineBuffer(); }
    bool write(const std::string& text) override {
        return serial_.Write(text) == serial_error::kSuccess;
    }
    void setReceiveEnabled(bool enabled) override { serial_.SetReceiveEnabled(enabled); }

  private:
    CSerialWnd& serial_;
};

} // namespace qv7
