#pragma once
// A threshold edit of the filter and limit dialogs: after every change the text is
// checked as the number-entry rules say (FilterSetupRules.h); an invalid character is
// told and left for the user to correct, a fourth whole digit is told and taken back.

class QLineEdit;

namespace qv7 {

class Prompt;

// invalidCharacterText: the dialog's own wording of the invalid-character message.
void WatchNumberEntry(QLineEdit* edit, Prompt& prompt, const char* invalidCharacterText);

} // namespace qv7
