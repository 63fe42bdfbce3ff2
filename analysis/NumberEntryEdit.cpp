/*
 * Hooks a line edit so that each edit by the user runs CheckNumberEntry on the new text and acts
 * on its verdict through the prompt.
 */
#include "analysis/NumberEntryEdit.h"

#include "analysis/FilterSetupRules.h"
#include "common/Prompt.h"
#include "common/QtText.h"

#include <QLineEdit>

namespace qv7 {

void WatchNumberEntry(QLineEdit* edit, Prompt& prompt, const char* invalidCharacterText) {
    // textEdited fires only for user edits and not for setText, so putting the text back below
    // does not run this check again. prompt is held by reference and must outlive edit.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [edit, &prompt, invalidCharacterText](const QString& text) {
                         const NumberEntry entry = CheckNumberEntry(FromQString(text));
                         switch (entry.verdict) {
                         case NumberEntry::Verdict::InvalidCharacter:
                             prompt.message(invalidCharacterText, PromptIcon::Stop);
                             return;
                         case NumberEntry::Verdict::TooManyDigits:
                             prompt.message(kNumberRangeWarning, PromptIcon::Exclamation);
                             // The rejected text is replaced by the one CheckNumberEntry gives
                             // back.
                             edit->setText(ToQString(entry.text));
                             return;
                         case NumberEntry::Verdict::Accepted:
                             break;
                         }
                         // A negative maxLength leaves the edit's current limit as it is.
                         if (entry.maxLength >= 0)
                             edit->setMaxLength(entry.maxLength);
                     });
}

} // namespace qv7
