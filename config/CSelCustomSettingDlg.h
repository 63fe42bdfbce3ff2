#pragma once
// "Select custom settings": loads a saved configuration into the new block, or deletes
// one. The option page reloads its controls afterwards.

#include <QDialog>

class QListWidget;

namespace qv7 {

class Prompt;
class Workspace;
struct SetupBlock;

class CSelCustomSettingDlg : public QDialog {
    Q_OBJECT
  public:
    // Loading sets next and the clock of current (see LoadCustomSettings).
    CSelCustomSettingDlg(const Workspace& workspace, SetupBlock& current, SetupBlock& next,
                         Prompt& prompt, QWidget* parent = nullptr);

    // "Load settings": loads the selected configuration, if any, and closes.
    void accept() override;

  private:
    void deleteSelected();

    const Workspace& workspace_;
    SetupBlock& current_;
    SetupBlock& next_;
    Prompt& prompt_;
    QListWidget* list_;
};

} // namespace qv7
