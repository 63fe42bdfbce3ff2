/*
 * Implements Prompt on two stdio streams. Each text is converted from Windows-1252 to UTF-8 and
 * loses any CR before LF. Messages and offers are printed and flushed; questions either echo the
 * fixed answer or read one line of input.
 */
#include "common/ConsolePrompt.h"

#include "common/Codepage.h"

#include <string>

namespace qv7 {

namespace {
// A message box's text may hold CR LF pairs; a terminal wants plain line feeds.
std::string ForTerminal(std::string_view text) {
    std::string t = Cp1252ToUtf8(text);
    std::string out;
    out.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        // Only a CR directly before LF is dropped; a lone CR stays in the text.
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n')
            continue;
        out += t[i];
    }
    return out;
}
} // namespace

void ConsolePrompt::message(std::string_view text, PromptIcon icon) {
    if (icon == PromptIcon::Exclamation || icon == PromptIcon::Stop)
        ++warnings_;
    std::fprintf(out_, "%s\n", ForTerminal(text).c_str());
    std::fflush(out_);
}

bool ConsolePrompt::offer(std::string_view text, std::string_view details, std::string_view,
                          PromptIcon icon) {
    message(text, icon);
    std::string line;
    // The appended LF makes the last details line print too; empty lines are skipped and the
    // action is ignored.
    for (char c : ForTerminal(details) + "\n") {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (!line.empty())
            std::fprintf(out_, "  %s\n", line.c_str());
        line.clear();
    }
    std::fflush(out_);
    return false;
}

bool ConsolePrompt::askYesNo(std::string_view text, std::string_view, PromptIcon) {
    const std::string question = ForTerminal(text);
    if (fixedAnswer_) {
        std::fprintf(out_, "%s [y/n] %s\n", question.c_str(), *fixedAnswer_ ? "y" : "n");
        std::fflush(out_);
        return *fixedAnswer_;
    }
    std::fprintf(out_, "%s [y/n] ", question.c_str());
    std::fflush(out_);
    char line[64];
    if (!std::fgets(line, sizeof line, in_)) {
        std::fprintf(out_, "n\n");
        return false;
    }
    const std::string answer(line);
    // Any line starting with y or Y counts as Yes, so "yes" and "yeah" both do.
    return answer.rfind("y", 0) == 0 || answer.rfind("Y", 0) == 0;
}

} // namespace qv7
