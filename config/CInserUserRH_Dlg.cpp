/*
 * A modal dialog that asks for the humidity really applied, offering a nominal value in a spin box
 * with one decimal. value() reads the box whatever way the dialog ended, so only exec()'s result
 * tells OK from Cancel.
 */
#include "config/CInserUserRH_Dlg.h"

#include "common/QtText.h"
#include "config/CalibrationTexts.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QVBoxLayout>

namespace qv7 {

CInserUserRH_Dlg::CInserUserRH_Dlg(double nominal, QWidget* parent)
    : QDialog(parent), edit_(new QDoubleSpinBox(this)) {
    setWindowTitle(ToQString(texts::kRhChoiceTitle));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ToQString(texts::kAppliedRhPrompt), this));
    // A humidity in percent, to the tenth the report keeps; 0 would give no slope.
    edit_->setRange(0.1, 100.0);
    edit_->setDecimals(1);
    // The value is set after the range, so a nominal outside 0.1 to 100.0 is clamped by the spin
    // box; for example, 0 shows as 0.1.
    edit_->setValue(nominal);
    layout->addWidget(edit_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

double CInserUserRH_Dlg::value() const {
    return edit_->value();
}

} // namespace qv7
