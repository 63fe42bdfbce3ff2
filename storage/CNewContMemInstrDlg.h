#pragma once
// "Instrument Manager": the registered instruments, registering the connected one,
// deleting an entry, changing its location, and opening an instrument's history file.
// The registry work is storage/InstrumentRegistry.h; this dialog only shows and collects.

#include "storage/InstrumentRegistry.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace qv7 {

class Prompt;
class Workspace;

class CNewContMemInstrDlg : public QDialog {
    Q_OBJECT
  public:
    // Fills the list from the registry at once.
    CNewContMemInstrDlg(const Workspace& workspace, Prompt& prompt, QWidget* parent = nullptr);

    // The instrument the dialog is opened for (from the connected logger): shows its type,
    // serial number, user code and default history file name and selects its row when
    // it is registered. canRegister enables "Register Instr." for an instrument found
    // unregistered.
    void setInstrument(const std::string& type, const std::string& serialNumber,
                       const std::string& userCode, bool canRegister);

    // "Load DRF": loads the selected instrument's history file into the document. Without
    // it the button does nothing.
    void setLoadHistory(std::function<void(const RegistryEntry&)> load) {
        loadHistory_ = std::move(load);
    }

    // "Close DRF && Archive" and "Instrument  Archive" for the selected row; the manager
    // closes when the action gives true. Without them the buttons stay disabled.
    using ArchiveAction = std::function<bool(const RegistryEntry&)>;
    void setArchiveActions(ArchiveAction closeAndArchive, ArchiveAction viewArchives) {
        closeAndArchiveAction_ = std::move(closeAndArchive);
        viewArchivesAction_ = std::move(viewArchives);
    }

    const std::vector<RegistryEntry>& rows() const { return rows_; }

    // Esc and the window's close button close as "Close" does, after the location check.
    void reject() override;

  private:
    void fillList();
    void selectRow(int row);
    void clearFields();
    void onRegister();
    void onDelete();
    void onLoadHistory();
    void onArchiveAction(const ArchiveAction& action);
    void onClose();
    // False when the dialog must stay open (location change not confirmed or refused).
    bool confirmLocation();

    const Workspace& workspace_;
    Prompt& prompt_;
    std::vector<RegistryEntry> rows_;
    int selected_ = -1;
    std::function<void(const RegistryEntry&)> loadHistory_;
    ArchiveAction closeAndArchiveAction_;
    ArchiveAction viewArchivesAction_;

    QTreeWidget* list_;
    QLineEdit* type_;
    QLineEdit* userCode_;
    QLineEdit* location_;
    QLineEdit* serialNumber_;
    QLineEdit* fileName_;
    QPushButton* register_;
    QPushButton* delete_;
    QPushButton* loadHistoryButton_;
    QPushButton* closeAndArchive_;
    QPushButton* archive_;
    QPushButton* close_;
};

} // namespace qv7
