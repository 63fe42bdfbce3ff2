#pragma once
// "Option": memory mode and clearing, keyboard lock, display, unit and the channels to
// store, and the named custom settings. Serves the two-channel kinds; the three-channel
// variant derives from it.

#include "config/CSetupPage.h"

#include <vector>

class QButtonGroup;
class QCheckBox;
class QPushButton;
class QRadioButton;

namespace qv7 {

class COptionPropPage : public CSetupPage {
    Q_OBJECT
  public:
    explicit COptionPropPage(const SetupPageContext& context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;

  protected:
    // threeChannel: the KX410's page, with a plain "Lock", no partial lock and no display.
    COptionPropPage(const SetupPageContext& context, bool threeChannel, QWidget* parent);

  private:
    void build();
    void onTotalLock();
    void onClearMemory();
    void onLoadSettings();
    void onSaveSettings();

    bool threeChannel_;
    QCheckBox* endlessLoop_ = nullptr;
    QPushButton* clearMemory_ = nullptr;
    QButtonGroup* lock_ = nullptr;
    QButtonGroup* display_ = nullptr; // null on the three-channel page
    QRadioButton* celsius_ = nullptr;
    QRadioButton* fahrenheit_ = nullptr;
    std::vector<std::pair<QCheckBox*, int>> channels_; // box and its CONFIG bit
    QPushButton* loadSettings_ = nullptr;
    QPushButton* saveSettings_ = nullptr;
};

} // namespace qv7
