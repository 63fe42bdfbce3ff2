/*
 * Turns the serial event thread's callbacks into items in a mutex-guarded deque and wakes one
 * waiter per item. Each callback drops the lock before notify_one, so the woken thread need not
 * block on it again. take hands items out oldest first and returns nullopt when the timeout passes
 * with the deque still empty.
 */
#include "comm/SerialLineQueue.h"

namespace qv7 {

void SerialLineQueue::onSerialLine(std::string line, std::uint32_t, std::uint32_t) {
    {
        std::lock_guard lock(mutex_);
        items_.push_back({Item::Line, std::move(line)});
    }
    ready_.notify_one();
}

void SerialLineQueue::onSerialFormatError() {
    {
        std::lock_guard lock(mutex_);
        items_.push_back({Item::FormatError, {}});
    }
    ready_.notify_one();
}

void SerialLineQueue::onSerialDisconnected() {
    {
        std::lock_guard lock(mutex_);
        items_.push_back({Item::Disconnected, {}});
    }
    ready_.notify_one();
}

std::optional<SerialLineQueue::Item> SerialLineQueue::take(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!ready_.wait_for(lock, timeout, [this] { return !items_.empty(); }))
        return std::nullopt;
    Item item = std::move(items_.front());
    items_.pop_front();
    return item;
}

std::size_t SerialLineQueue::size() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

} // namespace qv7
