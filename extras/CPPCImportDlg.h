#pragma once
// "Import from Pocket PC": the downloads of the handheld's store list, one row each; the
// user picks the ones to import. OK with nothing picked asks for a pick and stays open.

#include "extras/HandheldImport.h"

#include <QDialog>

#include <string>
#include <vector>

class QTreeWidget;

namespace qv7 {

class Prompt;
class Workspace;

class CPPCImportDlg : public QDialog {
    Q_OBJECT
  public:
    CPPCImportDlg(const std::vector<HandheldListEntry>& entries, const Workspace& workspace,
                  Prompt& prompt, QWidget* parent = nullptr);

    // The file names of the rows picked, in list order; meaningful once accepted.
    std::vector<std::string> selectedFileNames() const;
    QTreeWidget* list() const { return list_; }

    void accept() override;

  private:
    void browseImportedFiles();

    const Workspace& workspace_;
    Prompt& prompt_;
    QTreeWidget* list_;
    std::vector<std::string> selected_;
};

} // namespace qv7
