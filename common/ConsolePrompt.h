#pragma once
// The command line's prompt: messages go to stderr, prefixed by their kind; a question
// takes its answer from --yes or --no when given, else from a line of stdin ("y" or
// "yes" is Yes; anything else, or the end of input, is No).

#include "common/Prompt.h"

#include <cstdio>
#include <optional>

namespace qv7 {

class ConsolePrompt : public Prompt {
  public:
    ConsolePrompt(std::FILE* out = stderr, std::FILE* in = stdin) : out_(out), in_(in) {}

    void setFixedAnswer(std::optional<bool> answer) { fixedAnswer_ = answer; }

    void message(std::string_view text, PromptIcon icon) override;
    bool askYesNo(std::string_view text, std::string_view caption, PromptIcon icon) override;
    // The details follow the text, indented; nothing further is offered on a terminal.
    bool offer(std::string_view text, std::string_view details, std::string_view action,
               PromptIcon icon) override;

    // How many messages with the exclamation or stop icon were shown: the command line
    // uses it to tell a failed operation from a clean one.
    int warningCount() const { return warnings_; }

  private:
    std::FILE* out_;
    std::FILE* in_;
    std::optional<bool> fixedAnswer_;
    int warnings_ = 0;
};

} // namespace qv7
