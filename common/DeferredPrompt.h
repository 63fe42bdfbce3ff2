#pragma once
// A prompt that holds back the messages it is given until they are passed on, so that
// work done ahead of time can keep its messages behind those of a check that finishes
// later. Questions cannot wait for an answer: they pass on at once, after whatever was
// held back.

#include "common/Prompt.h"

#include <string>
#include <utility>
#include <vector>

namespace qv7 {

class DeferredPrompt : public Prompt {
  public:
    explicit DeferredPrompt(Prompt& target) : target_(target) {}

    void message(std::string_view text, PromptIcon icon = PromptIcon::None) override {
        held_.emplace_back(std::string(text), icon);
    }
    bool askYesNo(std::string_view text, std::string_view caption,
                  PromptIcon icon = PromptIcon::Question) override {
        passOn();
        return target_.askYesNo(text, caption, icon);
    }
    bool offer(std::string_view text, std::string_view details, std::string_view action,
               PromptIcon icon = PromptIcon::None) override {
        passOn();
        return target_.offer(text, details, action, icon);
    }

    // Tells the target what was held back, in order.
    void passOn() {
        for (const auto& [text, icon] : held_)
            target_.message(text, icon);
        held_.clear();
    }

  private:
    Prompt& target_;
    std::vector<std::pair<std::string, PromptIcon>> held_;
};

} // namespace qv7
