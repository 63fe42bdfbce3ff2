/*
 * Builds a one-field password dialog whose entry is masked and capped at kMaxPasswordLength
 * characters; password() reads the text back only when the dialog was accepted.
 */
#include "extras/CPasswordDlg.h"

#include "common/QtText.h"
#include "extras/ApplicationLock.h"
#include "extras/LockTexts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace qv7 {

CPasswordDlg::CPasswordDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(ToQString(texts::kPasswordDlgTitle));
    auto* form = new QFormLayout(this);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("password"));
    password_->setEchoMode(QLineEdit::Password);
    // The cap is the lock's own kMaxPasswordLength, so the dialog and the lock share one limit.
    password_->setMaxLength(static_cast<int>(kMaxPasswordLength));
    form->addRow(ToQString(texts::kPasswordDlgLabel), password_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPasswordDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPasswordDlg::reject);
}

std::string CPasswordDlg::password() const {
    // result() is Accepted only after OK; after Cancel or closing, the empty string is returned.
    return result() == QDialog::Accepted ? FromQString(password_->text()) : std::string();
}

} // namespace qv7
