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
};

} // namespace qv7
