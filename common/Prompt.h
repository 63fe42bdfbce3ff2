#pragma once
// How the program asks and tells the user something. The core only speaks through this
// interface; the GUI shows message boxes, the command line writes to stderr and reads
// its answers from its options or stdin, and tests script the answers.
//
// Texts are in the program's own encoding (Windows-1252); each implementation converts
// them for its screen.

#include <string>
#include <string_view>

namespace qv7 {

enum class PromptIcon { None, Information, Exclamation, Question, Stop };

class Prompt {
  public:
    virtual ~Prompt() = default;

    // A message the user acknowledges.
    virtual void message(std::string_view text, PromptIcon icon = PromptIcon::None) = 0;
    // A Yes/No question; true for Yes.
    virtual bool askYesNo(std::string_view text, std::string_view caption,
                          PromptIcon icon = PromptIcon::Question) = 0;
    // A message with details under it and, when action is not empty, a button for one
    // further thing the user may do from there; true when they chose it. A prompt that
    // cannot offer a choice shows text and details and answers false.
    virtual bool offer(std::string_view text, std::string_view details, std::string_view action,
                       PromptIcon icon = PromptIcon::None) {
        (void)action;
        message(details.empty() ? std::string(text)
                                : std::string(text) + "\n" + std::string(details),
                icon);
        return false;
    }
};

} // namespace qv7
