#pragma once
// "UnLock Program" asks for the current password here. The text typed counts whichever
// button closes the dialog; after Cancel it is the empty text, which is checked too.

#include <QDialog>

#include <string>

class QLineEdit;

namespace qv7 {

class CPasswordDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CPasswordDlg(QWidget* parent = nullptr);

    // The password typed, in the program's encoding; empty after Cancel.
    std::string password() const;

  private:
    QLineEdit* password_;
};

} // namespace qv7
