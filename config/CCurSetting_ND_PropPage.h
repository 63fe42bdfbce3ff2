#pragma once
// "Current Settings" of the three-channel KX410: three alarms, three channels to store.

#include "config/CCurSettingPropPage.h"

namespace qv7 {

class CCurSetting_ND_PropPage : public CCurSettingPropPage {
    Q_OBJECT
  public:
    explicit CCurSetting_ND_PropPage(const SetupPageContext& context, QWidget* parent = nullptr);
};

} // namespace qv7
