#pragma once
// "Continuous memory dump operation": what the ring memory holds and how to dump it. The
// texts and the enabling come whole from RingChoiceViewOf; the window only shows them
// and gives back the radio chosen.

#include "storage/RingSituation.h"

#include <QDialog>

#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qv7 {

class CContMemDumpStatusInfoDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CContMemDumpStatusInfoDlg(const RingChoiceView& view, QWidget* parent = nullptr);

    // 1 or 2, the radio checked.
    int choice() const;

    // Shows the window modally: the choice on OK, nothing on Cancel.
    static std::optional<int> Ask(const RingChoiceView& view, QWidget* parent);

    QLabel* warningLabel() const { return warning_; }
    QLabel* pagesLabel() const { return pages_; }
    QGroupBox* group() const { return group_; }
    QRadioButton* choice1() const { return choice1_; }
    QRadioButton* choice2() const { return choice2_; }
    QPushButton* okButton() const { return ok_; }

  private:
    QLabel* warning_;
    QLabel* pages_;
    QGroupBox* group_;
    QRadioButton* choice1_;
    QRadioButton* choice2_;
    QPushButton* ok_;
};

} // namespace qv7
