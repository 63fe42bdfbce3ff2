/*
 * Builds a modeless browser window whose Back, Forward and Home buttons drive the browser's own
 * history. It shows either a handbook page from disk or an HTML note saying why that page cannot
 * be shown.
 */
#include "app/CHandbookDlg.h"

#include "common/AppTexts.h"
#include "app/CommandMap.h"
#include "common/QtText.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace qv7 {

namespace {
// The line the settings file must start with, shown when it names no page.
constexpr char kExpectedHandbookLine[] = "HANDBOOK = Help_Quorvana7\\HomeQV7.htm";
} // namespace

CHandbookDlg::CHandbookDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(ToQString(FindCommand(ID_HELP_HANDBOOK)->text));
    setModal(false);
    resize(760, 600);

    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);

    auto* back = new QPushButton(ToQString(texts::kHandbookBack), this);
    auto* forward = new QPushButton(ToQString(texts::kHandbookForward), this);
    auto* home = new QPushButton(ToQString(texts::kHandbookHome), this);
    // Both buttons start disabled; the browser's backwardAvailable and forwardAvailable signals
    // then switch them as the history changes.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(home, &QPushButton::clicked, browser_, &QTextBrowser::home);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(home);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);
}

void CHandbookDlg::showPage(const QString& absolutePath, const QString& relativePath) {
    // The page counts as missing when the settings named none, or when absolutePath is not an
    // existing regular file.
    missing_ = relativePath.isEmpty() || !QFileInfo(absolutePath).isFile();
    if (!missing_) {
        browser_->setSource(QUrl::fromLocalFile(absolutePath));
        return;
    }
    // When nothing is configured, the note shows the line the settings file should start with;
    // when a page is configured but absent, it shows the path that was looked for. Both are
    // HTML-escaped so characters such as < or & appear as typed.
    const QString message =
        relativePath.isEmpty()
            ? ToQString(texts::kHandbookNotConfigured) +
                  QStringLiteral("<pre>%1</pre>")
                      .arg(ToQString(kExpectedHandbookLine).toHtmlEscaped())
            : ToQString(texts::kHandbookMissing) +
                  QStringLiteral("<pre>%1</pre>").arg(absolutePath.toHtmlEscaped());
    // Clearing the history disables Back and Forward, so neither leads from the note to an earlier
    // page.
    browser_->clearHistory();
    browser_->setHtml(
        QStringLiteral("<h2>%1</h2><p>%2</p>").arg(ToQString(texts::kProductName), message));
}

} // namespace qv7
