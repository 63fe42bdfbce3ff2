#pragma once
// "Option" of the three-channel KX410: a simpler keyboard lock and no display choice.

#include "config/COptionPropPage.h"

namespace qv7 {

class COption_ND_PropPage : public COptionPropPage {
    Q_OBJECT
  public:
    explicit COption_ND_PropPage(const SetupPageContext& context, QWidget* parent = nullptr);
};

} // namespace qv7
