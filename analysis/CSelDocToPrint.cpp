/*
 * Shows a one-line edit that starts with the proposed title, with OK and Cancel, and title()
 * returns the edited text. The edit's length limit counts QString characters, so title() also cuts
 * the converted string to kPrintTitleMaxLength in the program's own encoding.
 */
#include "analysis/CSelDocToPrint.h"

#include "analysis/PrintLayout.h"
#include "common/QtText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace qv7 {

namespace {
constexpr char kTitle[] = "Print Document";
constexpr char kTitleLabel[] = "Title";
} // namespace

CSelDocToPrint::CSelDocToPrint(const std::string& title, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromLatin1(kTitle));
    edit_ = new QLineEdit(ToQString(title), this);
    edit_->setMaxLength(static_cast<int>(kPrintTitleMaxLength));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(QString::fromLatin1(kTitleLabel), edit_);
    layout->addRow(buttons);
    // The dialog is 600 wide, and its height is what the form layout asks for.
    resize(600, sizeHint().height());
}

std::string CSelDocToPrint::title() const {
    std::string text = FromQString(edit_->text());
    if (text.size() > kPrintTitleMaxLength)
        text.resize(kPrintTitleMaxLength);
    return text;
}

} // namespace qv7
