/*
 * A dialog for a new program password. On OK, its two masked fields feed
 * ApplicationLock::changePassword, and the result decides whether the dialog stays open, accepts
 * or rejects.
 */
#include "extras/CModPswDlg.h"

#include "common/QtText.h"
#include "extras/ApplicationLock.h"
#include "extras/LockTexts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace qv7 {

namespace {

// Masked and capped at kMaxPasswordLength, so neither field can hold more than a password may. The
// object name lets the field be found by name.
QLineEdit* PasswordField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(static_cast<int>(kMaxPasswordLength));
    return field;
}

} // namespace

CModPswDlg::CModPswDlg(ApplicationLock& lock, const Workspace& workspace, Prompt& prompt,
                       QWidget* parent)
    : QDialog(parent), lock_(lock), workspace_(workspace), prompt_(prompt) {
    setWindowTitle(ToQString(texts::kModPswDlgTitle));
    auto* form = new QFormLayout(this);
    password_ = PasswordField(this, "newPassword");
    retyped_ = PasswordField(this, "retypedPassword");
    form->addRow(ToQString(texts::kModPswNewLabel), password_);
    form->addRow(ToQString(texts::kModPswRetypeLabel), retyped_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CModPswDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CModPswDlg::reject);
}

void CModPswDlg::accept() {
    const auto result = lock_.changePassword(workspace_, FromQString(password_->text()),
                                             FromQString(retyped_->text()), prompt_);
    // On Mismatch the message has already been shown and the dialog stays open for another try,
    // because QDialog::accept is never reached.
    if (result == ApplicationLock::ChangeResult::Mismatch)
        return;
    // A file that could not be written was told; the dialog closes all the same.
    if (result == ApplicationLock::ChangeResult::Changed)
        QDialog::accept();
    else
        QDialog::reject();
}

} // namespace qv7
