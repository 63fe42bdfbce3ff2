#pragma once
// The edit of one alarm threshold: at most 6 characters and one decimal digit, limited
// while the user types so that the value fits the logger's tenths.

#include <QLineEdit>

namespace qv7 {

class Prompt;

class ThresholdEdit : public QLineEdit {
    Q_OBJECT
  public:
    ThresholdEdit(Prompt& prompt, QWidget* parent = nullptr);

    // Shows tenths as threshold text, starting again from the full length limit.
    void setThreshold(int tenths);
    // Empties the edit, as a disabled alarm shows it.
    void clearThreshold();

  private:
    void applyTypingRule(const QString& text);

    Prompt& prompt_;
};

} // namespace qv7
