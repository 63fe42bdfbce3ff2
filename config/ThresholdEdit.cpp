/*
 * Keeps an alarm threshold edit within what the logger's tenths can hold. It reruns
 * ThresholdTypingRule on every text change, then either shrinks the length limit or drops the last
 * character.
 */
#include "config/ThresholdEdit.h"

#include "common/Prompt.h"
#include "config/SetupPageRules.h"
#include "config/SetupPageTexts.h"
#include "config/SetupQtConvert.h"

namespace qv7 {

ThresholdEdit::ThresholdEdit(Prompt& prompt, QWidget* parent) : QLineEdit(parent), prompt_(prompt) {
    setMaxLength(kThresholdMaxLength);
    // Every change counts, the shown value too: a loaded "23.5" must not take a second
    // decimal digit either.
    connect(this, &QLineEdit::textChanged, this, &ThresholdEdit::applyTypingRule);
}

// The full limit is restored first because an earlier Limit may have shrunk it, and setText would
// cut the shown value to that shorter length.
void ThresholdEdit::setThreshold(int tenths) {
    setMaxLength(kThresholdMaxLength);
    setText(setup_qt::Text(ThresholdText(tenths)));
}

void ThresholdEdit::clearThreshold() {
    setMaxLength(kThresholdMaxLength);
    clear();
}

void ThresholdEdit::applyTypingRule(const QString& text) {
    const ThresholdTyping rule = ThresholdTypingRule(setup_qt::Cp1252(text));
    switch (rule.action) {
    case ThresholdTyping::Action::Keep:
        break;
    case ThresholdTyping::Action::Limit:
        setMaxLength(rule.limit);
        break;
    case ThresholdTyping::Action::WarnAndDrop:
        prompt_.message(setup_texts::kWarnThresholdDigits, PromptIcon::Exclamation);
        // Dropping the last character changes the text again, so the rule runs once more on the
        // shorter text.
        setText(text.chopped(1));
        break;
    }
}

} // namespace qv7
