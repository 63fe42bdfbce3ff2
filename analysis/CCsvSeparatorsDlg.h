#pragma once
// The separators of a CSV export: the field separator and the decimal separator, preset
// from the user's locale so that the spreadsheet program there reads the numbers.

#include "analysis/CsvExport.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace qv7 {

class CCsvSeparatorsDlg : public QDialog {
    Q_OBJECT

  public:
    CCsvSeparatorsDlg(CsvSeparators preset, QWidget* parent = nullptr);

    CsvSeparators separators() const;

    QComboBox* fieldBox() const { return field_; }
    QComboBox* decimalBox() const { return decimal_; }
    QPushButton* okButton() const { return ok_; }

  private:
    QComboBox* field_;
    QComboBox* decimal_;
    QPushButton* ok_;
};

} // namespace qv7
