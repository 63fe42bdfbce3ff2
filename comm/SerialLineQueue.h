#pragma once
// A sink that keeps the event thread's lines, format errors and disconnections for a thread without
// an event loop of its own (the command line, tests) to take one at a time.

#include "comm/CSerialWnd.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace qv7 {

class SerialLineQueue : public SerialLineSink {
  public:
    struct Item {
        enum Kind { Line, FormatError, Disconnected };
        Kind kind = Line;
        std::string line; // CR LF included
    };

    void onSerialLine(std::string line, std::uint32_t event, std::uint32_t userValue) override;
    void onSerialFormatError() override;
    void onSerialDisconnected() override;

    // The oldest item, waiting at most timeout for one.
    std::optional<Item> take(std::chrono::milliseconds timeout);
    std::size_t size() const;

  private:
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Item> items_;
};

} // namespace qv7
