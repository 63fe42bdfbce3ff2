#pragma once
// The archives of an instrument: one row per archive of its archive list, the elements
// of the selected archive as sections, and the archive deleted on request. OK (or a
// double click on an element) gives the element to open.

#include "storage/ArchiveList.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace qv7 {

class Prompt;

class CViewArchiveDlg : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kNameWidth = 130;
    static constexpr int kDateWidth = 130;
    static constexpr int kStoreTypeWidth = 100;
    static constexpr int kSectionsWidth = 90;
    static constexpr int kNoteWidth = 180;

    // archiveFolder: the instrument's "Archive" folder.
    CViewArchiveDlg(std::string archiveFolder, const std::string& instrumentText, Prompt& prompt,
                    QWidget* parent = nullptr);

    // Whether the list holds an archive; "No Archives found" is shown when not.
    bool hasArchives();

    // After OK: the archive, and the path and title of the element to open.
    const std::string& chosenArchive() const { return chosenArchive_; }
    const std::string& chosenElement() const { return chosenElement_; }
    const std::string& chosenSection() const { return chosenSection_; }

    QTreeWidget* archives() const { return archives_; }
    QTreeWidget* elements() const { return elements_; }
    QPushButton* deleteButton() const { return delete_; }
    void deleteSelected();

  private:
    void fill();
    void showElements();
    void choose();

    std::string folder_;
    Prompt& prompt_;
    ArchiveList list_;
    QTreeWidget* archives_;
    QTreeWidget* elements_;
    QPushButton* delete_;
    std::string chosenArchive_, chosenElement_, chosenSection_;
};

} // namespace qv7
