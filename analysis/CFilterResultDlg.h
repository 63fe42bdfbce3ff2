#pragma once
// The filter's result window: what was filtered, with which thresholds, and the result
// list. It stays open beside the table; a row that names an interval's start lets "Go to
// Interval..." show that interval in the table.

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace qv7 {

inline constexpr char kFilterResultTitle[] = "Filter Result";
inline constexpr char kFilterSummaryColumn[] = "Filter Summary";
inline constexpr char kGoToInterval[] = "Go to Interval...";

class CFilterResultDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CFilterResultDlg(QWidget* parent = nullptr);

    // selection: "Filter Selected : ..."; settings: the conditions and thresholds, one
    // text per line; rows: the result list.
    void showResult(const std::string& selection, const std::vector<std::string>& settings,
                    const std::vector<std::string>& rows);

    QListWidget* resultList() const { return list_; }
    QPushButton* goToButton() const { return goTo_; }
    QString selectionText() const;

  signals:
    // The result row chosen for "Go to Interval...".
    void goToInterval(const QString& row);

  private:
    QLabel* selection_;
    QLabel* settings_;
    QListWidget* list_;
    QPushButton* goTo_;
};

} // namespace qv7
