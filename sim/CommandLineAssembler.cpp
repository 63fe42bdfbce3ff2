/*
 * Collects received bytes into command lines across any number of feed calls, keeping a partial
 * line and an overflow flag between calls.
 */
#include "sim/CommandLineAssembler.h"

namespace qv7::sim {

std::vector<std::string> CommandLineAssembler::feed(std::string_view bytes) {
    std::vector<std::string> lines;
    for (const char c : bytes) {
        if (c == '\n') {
            // A CR is dropped only when it directly precedes the LF.
            if (!pending_.empty() && pending_.back() == '\r')
                pending_.pop_back();
            if (!overflowed_ && !pending_.empty())
                lines.push_back(std::move(pending_));
            pending_.clear();
            // Whatever happened in the line before, the next line starts fresh after an LF.
            overflowed_ = false;
        } else if (!overflowed_) {
            pending_ += c;
            // One byte beyond the limit may only be the CR of the line end.
            const bool tooLong = pending_.size() > kMaxCommandLineLength + 1 ||
                                 (pending_.size() == kMaxCommandLineLength + 1 && c != '\r');
            if (tooLong) {
                overflowed_ = true;
                pending_.clear();
            }
        }
    }
    return lines;
}

void CommandLineAssembler::clear() {
    pending_.clear();
    overflowed_ = false;
}

} // namespace qv7::sim
