#pragma once
// The instrument link's view of the serial port with its event thread.

#include "comm/CSerialWnd.h"
#include "comm/InstrumentLink.h"

#include <algorithm>
#include <chrono>
#include <string>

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
    std::string readPage(std::size_t size, std::chrono::milliseconds wait) override;

  private:
    CSerialWnd& serial_;
};

// Reads until size bytes came or wait has passed: a page that is complete early goes on
// at once instead of always waiting the full time.
inline std::string SerialLinkPort::readPage(std::size_t size, std::chrono::milliseconds wait) {
    std::string page;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    char buffer[512];
    while (page.size() < size && std::chrono::steady_clock::now() < deadline) {
        std::size_t got = 0;
        serial_.Read(buffer, std::min(sizeof buffer, size - page.size()), &got);
        page.append(buffer, got);
    }
    return page;
}

} // namespace qv7
