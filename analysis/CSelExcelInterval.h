#pragma once
// "Select interval to Export": the blocks of 30000 rows of a long report, with "All rows"
// first, since a workbook today holds far more rows than the spreadsheet programs of old.
// OK stays disabled until a row is chosen.

#include "analysis/SpreadsheetExport.h"

#include <QDialog>

#include <optional>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace qv7 {

class CSelExcelInterval : public QDialog {
    Q_OBJECT

  public:
    CSelExcelInterval(const std::vector<SpreadsheetBlock>& blocks, std::size_t rowCount,
                      QWidget* parent = nullptr);

    // The rows chosen; empty before a row is selected.
    std::optional<RowSpan> chosenRows() const;

    QTreeWidget* intervalList() const { return list_; }
    QPushButton* okButton() const { return ok_; }

  private:
    std::vector<RowSpan> spans_; // per row of the list
    QTreeWidget* list_;
    QPushButton* ok_;
};

} // namespace qv7
