#pragma once
// "Mod. Progr. Password": the new password typed twice. OK writes it through the
// application lock; two different texts keep the dialog open.

#include <QDialog>

class QLineEdit;

namespace qv7 {

class ApplicationLock;
class Prompt;
class Workspace;

class CModPswDlg : public QDialog {
    Q_OBJECT
  public:
    CModPswDlg(ApplicationLock& lock, const Workspace& workspace, Prompt& prompt,
               QWidget* parent = nullptr);

    void accept() override;

  private:
    ApplicationLock& lock_;
    const Workspace& workspace_;
    Prompt& prompt_;
    QLineEdit* password_;
    QLineEdit* retyped_;
};

} // namespace qv7
