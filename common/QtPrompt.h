#pragma once
// The GUI's prompt: modal message boxes over a parent window.

#include "common/Prompt.h"

class QWidget;

namespace qv7 {

class QtPrompt : public Prompt {
  public:
    explicit QtPrompt(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(std::string_view text, PromptIcon icon) override;
    bool askYesNo(std::string_view text, std::string_view caption, PromptIcon icon) override;
    // The details under the text, and the action as a button beside OK.
    bool offer(std::string_view text, std::string_view details, std::string_view action,
               PromptIcon icon) override;

  private:
    QWidget* parent_;
};

} // namespace qv7
