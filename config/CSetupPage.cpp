/*
 * Copies the context, whose blocks and host stay shared references.
 */
#include "config/CSetupPage.h"

namespace qv7 {

CSetupPage::CSetupPage(const SetupPageContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {}

} // namespace qv7
