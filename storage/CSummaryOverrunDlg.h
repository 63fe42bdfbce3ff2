#pragma once
// The overrun events of the loaded ring-memory data: when the recorded time jumps and
// for how long. Shown after a dump that found events and from "View Overrun Info".

#include <QDialog>

#include <string>
#include <utility>

class QLabel;
class QTreeWidget;

namespace qv7 {

class COverrunSummary;

// The two columns of an event line "time ; gap": the time without the blank before
// ";", and the gap trimmed.
std::pair<std::string, std::string> SplitOverrunEvent(const std::string& line);

class CSummaryOverrunDlg : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kDateWidth = 120;
    static constexpr int kElapsedWidth = 190;

    explicit CSummaryOverrunDlg(const COverrunSummary& events, QWidget* parent = nullptr);

    QLabel* countLabel() const { return count_; }
    QTreeWidget* list() const { return list_; }

  private:
    QLabel* count_;
    QTreeWidget* list_;
};

} // namespace qv7
