/*
 * Builds the about box: the style's information icon beside a column holding the product name, the
 * version and the wrapped description, with an Ok button that accepts the dialog.
 */
#include "app/CAboutDlg.h"

#include "common/AppTexts.h"
#include "common/QtText.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#ifndef QV7_VERSION
// Used when the build defines no version, so the dialog still compiles and shows one.
#define QV7_VERSION "0.0.0"
#endif

namespace qv7 {

QString CAboutDlg::versionText() {
    // QString::replace changes every "%s" in the text, not only the first.
    return ToQString(texts::kAboutVersion)
        .replace(QStringLiteral("%s"), QStringLiteral(QV7_VERSION));
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(ToQString(texts::kProductName));

    auto* icon = new QLabel(this);
    // The icon takes the size the style gives message box icons.
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(side, side));
    icon->setAlignment(Qt::AlignTop);

    auto* name = new QLabel(ToQString(texts::kProductName), this);
    QFont bold = name->font();
    bold.setBold(true);
    // The name is 1.4 times the default size, so 9 points becomes 12.6.
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    name->setFont(bold);

    auto* version = new QLabel(versionText(), this);
    auto* description = new QLabel(ToQString(texts::kAboutDescription), this);
    description->setWordWrap(true);

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(version);
    text->addSpacing(8);
    text->addWidget(description);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    // Stretch 1 gives the text column all the extra width and leaves the icon at its own size.
    top->addLayout(text, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

} // namespace qv7
