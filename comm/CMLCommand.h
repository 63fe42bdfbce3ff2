#pragma once
// One command to the logger: its number, the exact bytes to send (CR LF included), a
// copy of its parameter and how long the sender waits for the reply.

#include "comm/CommandNumbers.h"

#include <string>

namespace qv7 {

class CMLCommand {
  public:
    static constexpr int kHighestNumber = 55;

    // Builds command number from its two text parameters; unused is ignored, as by the
    // logger's original command builder. A number outside 0..55 gives an empty text.
    CMLCommand(int number, const std::string& p1 = {}, const std::string& p2 = {}, int unused = 0);
    virtual ~CMLCommand() = default;

    std::string GetText() const { return text_; }
    int GetNumber() const { return number_; }
    int GetTimeout() const { return timeoutMs_; }
    std::string GetParameter() const { return parameter_; }
    // 0 when the command was refused (command 10 on a digit register); such a command
    // must not be queued.
    int IsValid() const { return valid_; }

  private:
    int valid_ = 1;
    int number_;
    std::string text_;
    std::string parameter_;
    int timeoutMs_ = 0;
};

} // namespace qv7
