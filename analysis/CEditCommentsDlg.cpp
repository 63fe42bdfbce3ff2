/*
 * Edits a file comment. The stored text goes through CommentForDisplay and is shown with "\n" line
 * ends. comment() passes the edited text back through CommentForStorage. An event filter on the
 * edit drops key presses that type "/".
 */
#include "analysis/CEditCommentsDlg.h"

#include "analysis/CommentText.h"
#include "common/QtText.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace qv7 {

namespace {
constexpr char kTitle[] = "Comments";
} // namespace

CEditCommentsDlg::CEditCommentsDlg(const std::string& comment, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromLatin1(kTitle));
    edit_ = new QPlainTextEdit(this);
    QString shown = ToQString(CommentForDisplay(comment));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    edit_->setPlainText(shown);
    // The dialog receives the edit's events first; see eventFilter.
    edit_->installEventFilter(this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edit_);
    layout->addWidget(buttons);
}

std::string CEditCommentsDlg::comment() const {
    return CommentForStorage(FromQString(edit_->toPlainText()));
}

bool CEditCommentsDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QStringLiteral("/"))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace qv7
