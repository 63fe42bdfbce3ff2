/*
 * Collects the serial number and the date and time to set the instrument's clock to. Both edits
 * start at the current local date and time. accept writes them back out as "yyyy/MM/dd" and
 * "HH:mm:ss" text for ParseCalibrationClock and tests the serial with SerialNumberAcceptable. It
 * stores serial_ and clock_ only when both checks pass.
 */
#include "config/CSetSerialNum.h"

#include "common/Prompt.h"
#include "common/QtText.h"
#include "config/CalibrationMath.h"
#include "config/CalibrationTexts.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace qv7 {

CSetSerialNum::CSetSerialNum(Prompt& prompt, QWidget* parent)
    : QDialog(parent), prompt_(prompt), serialEdit_(new QLineEdit(this)),
      date_(new QDateTimeEdit(QDate::currentDate(), this)),
      time_(new QDateTimeEdit(QTime::currentTime(), this)) {
    setWindowTitle(ToQString(texts::kSetSerialTitle));
    serialEdit_->setMaxLength(static_cast<int>(kSerialNumberLength));
    date_->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    // Only dates from 2000-01-01 through 2255-12-31 can be picked.
    date_->setDateRange(QDate(2000, 1, 1), QDate(2255, 12, 31));
    time_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Instrument Serial Number"), serialEdit_);
    form->addRow(QStringLiteral("Instrument Date"), date_);
    form->addRow(QStringLiteral("Instrument Time"), time_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSetSerialNum::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CSetSerialNum::accept() {
    const std::string serial = FromQString(serialEdit_->text());
    // These formats match the display formats set in the constructor, so the parser gets the text
    // the user saw.
    const auto clock =
        ParseCalibrationClock(FromQString(date_->date().toString(QStringLiteral("yyyy/MM/dd"))),
                              FromQString(time_->time().toString(QStringLiteral("HH:mm:ss"))));
    // Either failure shows the same rule text. Nothing is stored and the dialog stays open for
    // correction.
    if (!SerialNumberAcceptable(serial) || !clock) {
        prompt_.message(texts::kSerialNumberRule, PromptIcon::Exclamation);
        return;
    }
    serial_ = serial;
    clock_ = *clock;
    QDialog::accept();
}

} // namespace qv7
