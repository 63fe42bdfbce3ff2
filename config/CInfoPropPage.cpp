/*
 * Builds a setup page that shows the instrument's identity in read-only fields and lets the user
 * edit a user code. OnSetActive fills the identity from the context's current block and the user
 * code from the pending new block. OnKillActive writes the edited code back to the new block, so
 * an edit made here is still shown on returning to the page.
 */
#include "config/CInfoPropPage.h"

#include "comm/SetupBlock.h"
#include "config/SetupPageRules.h"
#include "config/SetupPageTexts.h"
#include "config/SetupQtConvert.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qv7 {

namespace {
// The identity fields are for display only, so each one is made read-only.
QLineEdit* ReadOnlyField(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}
} // namespace

using setup_qt::Text;
namespace t = setup_texts;

CInfoPropPage::CInfoPropPage(const SetupPageContext& context, QWidget* parent)
    : CSetupPage(context, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    auto* form = new QFormLayout(group);
    type_ = ReadOnlyField(group);
    serial_ = ReadOnlyField(group);
    firmwareVersion_ = ReadOnlyField(group);
    firmwareDate_ = ReadOnlyField(group);
    userCode_ = new QLineEdit(group);
    // Typing stops at kUserCodeLength characters; UserCodeToStore still converts whatever text is
    // left when the page is left.
    userCode_->setMaxLength(kUserCodeLength);
    userCode_->setObjectName(QStringLiteral("userCode"));
    form->addRow(Text(t::kInstrumentType), type_);
    form->addRow(Text(t::kSerialNumber), serial_);
    form->addRow(Text(t::kFirmwareVersion), firmwareVersion_);
    form->addRow(Text(t::kFirmwareDate), firmwareDate_);
    form->addRow(Text(t::kUserCode), userCode_);
    layout->addWidget(group);
    layout->addStretch();
}

// The identity comes from context_.current, while the user code comes from context_.newBlock. A
// code typed earlier but not yet sent therefore shows again here.
void CInfoPropPage::OnSetActive() {
    const SetupBlock& current = context_.current;
    type_->setText(Text(current.model));
    serial_->setText(Text(current.serialNumber));
    firmwareVersion_->setText(Text(current.firmwareVersion));
    firmwareDate_->setText(Text(current.firmwareDate));
    userCode_->setText(Text(UserCodeForEdit(context_.newBlock.userCode)));
}

bool CInfoPropPage::OnKillActive() {
    // The text is converted with setup_qt::Cp1252 and passed through UserCodeToStore before it is
    // kept in newBlock. The page never refuses to be left.
    context_.newBlock.userCode = UserCodeToStore(setup_qt::Cp1252(userCode_->text()));
    return true;
}

} // namespace qv7
