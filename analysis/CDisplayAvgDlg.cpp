/*
 * A read-only dialog that shows a prepared text above a single OK button.
 */
#include "analysis/CDisplayAvgDlg.h"

#include "common/QtText.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace qv7 {

namespace {
constexpr char kTitle[] = "Calculate Average";
} // namespace

CDisplayAvgDlg::CDisplayAvgDlg(const std::string& text, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromLatin1(kTitle));
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    QString shown = ToQString(text);
    // "\r\n" pairs become "\n", the line break the plain text edit uses, before the text is set.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text_->setPlainText(shown);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
}

} // namespace qv7
