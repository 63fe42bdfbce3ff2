#include "config/COption_ND_PropPage.h"

namespace qv7 {

// This is the Option page built with the three-channel flag set.
COption_ND_PropPage::COption_ND_PropPage(const SetupPageContext& context, QWidget* parent)
    : COptionPropPage(context, true, parent) {}

} // namespace qv7
