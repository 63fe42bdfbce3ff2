#pragma once
// "Print Document": the printout's title, proposed by the program and edited by the user.

#include <QDialog>

#include <string>

class QLineEdit;

namespace qv7 {

class CSelDocToPrint : public QDialog {
    Q_OBJECT

  public:
    CSelDocToPrint(const std::string& title, QWidget* parent = nullptr);

    // In the program's own encoding, at most 255 characters.
    std::string title() const;
    QLineEdit* titleEdit() const { return edit_; }

  private:
    QLineEdit* edit_;
};

} // namespace qv7
