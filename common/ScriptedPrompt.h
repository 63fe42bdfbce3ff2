#pragma once
// A prompt that answers from a script and records what it was shown; for tests, and
// for callers that must run without anybody to ask.

#include "common/Prompt.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace qv7 {

class ScriptedPrompt : public Prompt {
  public:
    struct Shown {
        std::string text;
        PromptIcon icon;
        bool question;
    };

    // Answers given to askYesNo in order; once used up, defaultAnswer.
    std::deque<bool> answers;
    bool defaultAnswer = false;
    std::vector<Shown> shown;
    // Called with each text as it is shown, while the caller waits for the answer.
    std::function<void(const std::string& text)> onShown;

    void message(std::string_view text, PromptIcon icon) override {
        shown.push_back({std::string(text), icon, false});
        if (onShown)
            onShown(shown.back().text);
    }
    bool askYesNo(std::string_view text, std::string_view, PromptIcon icon) override {
        shown.push_back({std::string(text), icon, true});
        if (onShown)
            onShown(shown.back().text);
        if (answers.empty())
            return defaultAnswer;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const auto& s : shown)
            t.push_back(s.text);
        return t;
    }
};

} // namespace qv7
