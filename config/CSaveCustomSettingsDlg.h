#pragma once
// "Save custom settings": asks for a name the listed configurations do not already use.
// The option page then stores its controls and writes the file under that name.

#include <QDialog>

#include <string>
#include <vector>

class QLineEdit;
class QListWidget;

namespace qv7 {

class Prompt;
class Workspace;

class CSaveCustomSettingsDlg : public QDialog {
    Q_OBJECT
  public:
    CSaveCustomSettingsDlg(const Workspace& workspace, Prompt& prompt, QWidget* parent = nullptr);

    // The name typed, in the program's encoding; meaningful once the dialog is accepted.
    std::string settingsName() const;

    void accept() override;

  private:
    Prompt& prompt_;
    std::vector<std::string> listed_;
    QLineEdit* name_;
    QListWidget* list_;
};

} // namespace qv7
