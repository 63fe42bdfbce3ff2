#pragma once
// "View/Edit Comments": the comment of the open file in a multi-line edit.

#include <QDialog>

#include <string>

class QPlainTextEdit;

namespace qv7 {

class CEditCommentsDlg : public QDialog {
    Q_OBJECT

  public:
    // comment as read from the file (Windows-1252, lines separated by "\r\n").
    explicit CEditCommentsDlg(const std::string& comment, QWidget* parent = nullptr);

    // The edited comment as it is stored: "\r\n" line ends, lines of at most 100
    // characters.
    std::string comment() const;

    QPlainTextEdit* edit() const { return edit_; }

  protected:
    // The "/" key is swallowed: four of them make the line that closes the comment block
    // in the file.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPlainTextEdit* edit_;
};

} // namespace qv7
