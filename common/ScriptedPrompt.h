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
        // What an offer showed under its text, and the action it offered.
        std::string details = {};
        std::string action = {};
    };

    // Answers given to askYesNo in order; once used up, defaultAnswer.
    std::deque<bool> answers;
    bool defaultAnswer = false;
    std::vector<Shown> shown;
    // Answers given to offer in order; once used up, the action is not taken.
    std::deque<bool> offerAnswers;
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

    // Recorded as a message of its text alone, so that the texts shown read the same
    // whether or not a message carries details.
    bool offer(std::string_view text, std::string_view details, std::string_view action,
               PromptIcon icon) override {
        shown.push_back(
            {std::string(text), icon, false, std::string(details), std::string(action)});
        if (onShown)
            onShown(shown.back().text);
        if (offerAnswers.empty())
            return false;
        const bool a = offerAnswers.front();
        offerAnswers.pop_front();
        return a && !action.empty();
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const auto& s : shown)
            t.push_back(s.text);
        return t;
    }
};

} // namespace qv7
