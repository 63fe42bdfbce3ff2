#pragma once
// "Split & Archive  Dynamic Record File": the instrument, the storing interval, a new
// archive's name or an existing archive, the date and time of the archiving and a note.
// Opened from the Instrument Manager's "Close DRF && Archive" it closes the history:
// every element is archived and nothing goes back.

#include "storage/ArchiveSplit.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace qv7 {

class CArchiveDlg : public QDialog {
    Q_OBJECT

  public:
    struct Setup {
        std::string type, serialNumber, userCode;
        std::string dateTime;                          // preset of "Date Time"
        StoreType storeType = StoreType::DownloadDate; // the remembered sort period
        std::string defaultName;                       // "archive%d"
        std::vector<std::string> existingArchives;
        bool closeMode = false;
        bool historyLoaded = true; // OK follows it
    };

    explicit CArchiveDlg(const Setup& setup, QWidget* parent = nullptr);

    // What the user chose.
    SplitOptions options() const;

    QComboBox* storingInterval() const { return interval_; }
    QRadioButton* createNew() const { return createNew_; }
    QRadioButton* addExisting() const { return addExisting_; }
    QLineEdit* archiveName() const { return name_; }
    QComboBox* selectedArchive() const { return existing_; }
    QLineEdit* dateTime() const { return dateTime_; }
    QLineEdit* note() const { return note_; }

  private:
    bool closeMode_;
    QComboBox* interval_;
    QRadioButton* createNew_;
    QRadioButton* addExisting_;
    QLineEdit* name_;
    QComboBox* existing_;
    QLineEdit* dateTime_;
    QLineEdit* note_;
};

} // namespace qv7
