#pragma once
// "Calculate Average": shows the text of "Calc Avg" (SelectionAverageText) read-only.

#include <QDialog>

#include <string>

class QPlainTextEdit;

namespace qv7 {

class CDisplayAvgDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CDisplayAvgDlg(const std::string& text, QWidget* parent = nullptr);

    QPlainTextEdit* textBox() const { return text_; }

  private:
    QPlainTextEdit* text_;
};

} // namespace qv7
