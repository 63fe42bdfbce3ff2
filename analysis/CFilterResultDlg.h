#pragma once
// The filter's result window: what was filtered, with which thresholds, and the result
// list. It stays open beside the table; a row that names an interval's start lets "Go to
// Interval..." show that interval in the table.

#include "analysis/LimitFilter.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace qv7 {

inline constexpr char kFilterResultTitle[] = "Filter Result";
inline constexpr char kFilterSummaryColumn[] = "Filter Summary";
inline constexpr char kGoToInterval[] = "Go to Interval...";

// A channel the filter looked at: its group's title and what was chosen for it.
struct FilterResultChannel {
    std::string title;
    CDataFilter filter;
};

class CFilterResultDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CFilterResultDlg(QWidget* parent = nullptr);

    // selection: "Filter Selected : ..."; channels: the one or two channels filtered,
    // shown with their conditions and thresholds, read-only; rows: the result list.
    void showResult(const std::string& selection, const std::vector<FilterResultChannel>& channels,
                    const std::vector<std::string>& rows);

    QListWidget* resultList() const { return list_; }
    QPushButton* goToButton() const { return goTo_; }
    QString selectionText() const;
    // The condition check boxes shown, channel after channel: High, Low, Window.
    std::vector<QCheckBox*> conditionBoxes() const;

  signals:
    // The result row chosen for "Go to Interval...".
    void goToInterval(const QString& row);

  private:
    QLabel* selection_;
    QWidget* settings_ = nullptr; // rebuilt for every result
    QVBoxLayout* layout_;
    QListWidget* list_;
    QPushButton* goTo_;
};

} // namespace qv7
