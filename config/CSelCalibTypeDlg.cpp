/*
 * Modeless chooser for the next calibration step. Each kChoices entry becomes a radio button in
 * one exclusive group, with the calibration type as the button's id, so checkedId yields the
 * chosen type directly. offer sets which buttons are enabled and which is checked. OK hides the
 * dialog and passes the checked id to chosen, while Exit only hides it, so the same object is
 * reused across calibrations.
 */
#include "config/CSelCalibTypeDlg.h"

#include "common/QtText.h"
#include "config/CalibrationTexts.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qv7 {

namespace {

struct Choice {
    int type;
    const char* text;
};
// This order is the order shown on screen. Each type value must be distinct, because it is also
// the button's id in group_ and offer looks buttons up by it.
constexpr Choice kChoices[] = {{kCalSerialNumber, "Set serial Number"},
                               {kCalInternal, "Internal Temp"},
                               {kCalExternal, "External Temp"},
                               {kCalHumidity, "RH"},
                               {kCalDefaults, "Set default settings"}};

} // namespace

CSelCalibTypeDlg::CSelCalibTypeDlg(QWidget* parent)
    : QDialog(parent), group_(new QButtonGroup(this)) {
    setWindowTitle(ToQString(texts::kSelectCalibrationTitle));
    auto* layout = new QVBoxLayout(this);
    for (const Choice& c : kChoices) {
        auto* button = new QRadioButton(ToQString(c.text), this);
        group_->addButton(button, c.type);
        layout->addWidget(button);
    }
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Exit"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    // The dialog hides before the callback runs. With no button checked, QButtonGroup::checkedId
    // returns -1, and that value is passed on.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        hide();
        if (chosen)
            chosen(choice());
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
}

void CSelCalibTypeDlg::offer(const CalibrationChoices& choices, int type) {
    group_->button(kCalSerialNumber)->setEnabled(choices.serialNumber);
    group_->button(kCalInternal)->setEnabled(choices.internal);
    group_->button(kCalExternal)->setEnabled(choices.external);
    group_->button(kCalHumidity)->setEnabled(choices.humidity);
    group_->button(kCalDefaults)->setEnabled(choices.defaults);
    ok_->setEnabled(choices.ok);
    // kCalExternalKX420_2 has no button of its own, so it is shown checked as External. Any other
    // type without a button gives a null lookup and leaves the current check unchanged.
    const int shown = type == kCalExternalKX420_2 ? kCalExternal : type;
    if (QAbstractButton* button = group_->button(shown))
        button->setChecked(true);
}

int CSelCalibTypeDlg::choice() const {
    return group_->checkedId();
}

} // namespace qv7
