/*
 * Passes false, so the user code is shown untrimmed.
 */
#include "config/CCurSetting_ND_PropPage.h"

namespace qv7 {

CCurSetting_ND_PropPage::CCurSetting_ND_PropPage(const SetupPageContext& context, QWidget* parent)
    : CCurSettingPropPage(context, false, parent) {}

} // namespace qv7
