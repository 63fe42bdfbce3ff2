#pragma once
// "Filter setup...": the temperature group and the humidity group, each enabled on its
// own, with high, low or window conditions and their thresholds. With both groups
// enabled both become windows (the T & RH window filter). On the three-channel layout a
// combo chooses which temperature probe the first group sets up.

#include "analysis/FilterSetupRules.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace qv7 {

class Prompt;

class CSelectFilterDlg : public QDialog {
    Q_OBJECT

  public:
    // setup is changed in place: OK marks it configured and stores what is shown.
    CSelectFilterDlg(LimitFilterSetup& setup, int layoutType, Prompt& prompt,
                     QWidget* parent = nullptr);

    struct Group {
        QGroupBox* box = nullptr;
        QCheckBox* enable = nullptr;
        QCheckBox* high = nullptr;
        QCheckBox* low = nullptr;
        QCheckBox* window = nullptr;
        QLineEdit* highEdit = nullptr;
        QLineEdit* lowEdit = nullptr;
    };
    const Group& temperatureGroup() const { return temperature_; }
    const Group& humidityGroup() const { return humidity_; }
    QComboBox* probeCombo() const { return combo_; }

    // Stays open on a window whose low is not below its high.
    void accept() override;
    // Enter confirms nothing: the user presses OK.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Group buildGroup(const QString& title);
    void load(Group& group, const CDataFilter& filter, bool enabled);
    FilterGroupEntry entryOf(const Group& group) const;
    // Enabled states after any change, as the rules say.
    void follow();
    void probeChosen(int index);

    LimitFilterSetup& setup_;
    int layoutType_;
    Prompt& prompt_;
    Group temperature_;
    Group humidity_;
    QComboBox* combo_ = nullptr;
    int probe_ = 0;
};

} // namespace qv7
