/*
 * Implements Prompt with modal message boxes parented to parent_. Each text goes from Windows-1252
 * to UTF-8 with CR LF turned into LF, and each PromptIcon maps to a box icon. While a box runs,
 * ArrowWhileAsking shows the normal pointer.
 */
#include "common/QtPrompt.h"

#include "common/Codepage.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace qv7 {

namespace {
QString ToQt(std::string_view text) {
    QString s = QString::fromStdString(Cp1252ToUtf8(text));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

// A box shown while the program is busy (Connect, a download) waits for the user, so the
// pointer over it must not say "wait".
class ArrowWhileAsking {
  public:
    // Pushes an arrow only over an existing override cursor and later pops just that one, so the
    // caller's cursor returns when the box closes. With no override set, nothing is changed.
    ArrowWhileAsking() {
        if (QApplication::overrideCursor())
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        else
            pushed_ = false;
    }
    ~ArrowWhileAsking() {
        if (pushed_)
            QApplication::restoreOverrideCursor();
    }
    ArrowWhileAsking(const ArrowWhileAsking&) = delete;
    ArrowWhileAsking& operator=(const ArrowWhileAsking&) = delete;

  private:
    bool pushed_ = true;
};

QMessageBox::Icon ToQt(PromptIcon icon) {
    switch (icon) {
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Exclamation:
        return QMessageBox::Warning;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::Stop:
        return QMessageBox::Critical;
    case PromptIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

void QtPrompt::message(std::string_view text, PromptIcon icon) {
    QMessageBox box(ToQt(icon), QApplication::applicationDisplayName(), ToQt(text), QMessageBox::Ok,
                    parent_);
    const ArrowWhileAsking arrow;
    box.exec();
}

bool QtPrompt::offer(std::string_view text, std::string_view details, std::string_view action,
                     PromptIcon icon) {
    QMessageBox box(ToQt(icon), QApplication::applicationDisplayName(), ToQt(text), QMessageBox::Ok,
                    parent_);
    box.setInformativeText(ToQt(details));
    QPushButton* actionButton = nullptr;
    if (!action.empty())
        actionButton = box.addButton(ToQt(action), QMessageBox::AcceptRole);
    // Ok stays the default button. True comes only when the clicked button is the action button,
    // so Ok or closing the box gives false.
    box.setDefaultButton(QMessageBox::Ok);
    const ArrowWhileAsking arrow;
    box.exec();
    return actionButton && box.clickedButton() == actionButton;
}

bool QtPrompt::askYesNo(std::string_view text, std::string_view caption, PromptIcon icon) {
    // Unlike the other two methods, this one titles the box with the caller's caption rather than
    // the application's display name.
    QMessageBox box(ToQt(icon), ToQt(caption), ToQt(text), QMessageBox::Yes | QMessageBox::No,
                    parent_);
    box.setDefaultButton(QMessageBox::Yes);
    const ArrowWhileAsking arrow;
    return box.exec() == QMessageBox::Yes;
}

} // namespace qv7
