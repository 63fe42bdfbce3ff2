#pragma once
// "Set Limit": the upper and lower limit line of each channel, chosen in a combo box.
// A checked limit keeps its text, an unchecked one none; the lower limit must stay below
// the upper when both are checked.

#include "analysis/GraphLimits.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace qv7 {

class Prompt;

class CSetLimitDlg : public QDialog {
    Q_OBJECT

  public:
    // limits are changed in place, channel by channel, as each is confirmed.
    CSetLimitDlg(const std::vector<std::string>& channelNames, GraphLimits& limits, Prompt& prompt,
                 QWidget* parent = nullptr);

    QComboBox* channelCombo() const { return combo_; }
    QCheckBox* upperCheck() const { return upperCheck_; }
    QLineEdit* upperEdit() const { return upperEdit_; }
    QCheckBox* lowerCheck() const { return lowerCheck_; }
    QLineEdit* lowerEdit() const { return lowerEdit_; }

    // Stays open while the limits shown are out of order.
    void accept() override;

  private:
    void show(int channel);
    // Stores the limits shown for their channel; false (told) when out of order.
    bool storeShown();

    GraphLimits& limits_;
    Prompt& prompt_;
    QComboBox* combo_;
    QCheckBox* upperCheck_;
    QLineEdit* upperEdit_;
    QCheckBox* lowerCheck_;
    QLineEdit* lowerEdit_;
    int shown_ = 0;
};

} // namespace qv7
