/*
 * A warning box with the standard warning icon beside the low-battery text; OK only closes it with
 * accepted.
 */
#include "comm/CLowBattWarningDlg.h"

#include "common/QtText.h"
#include "comm/InstrumentInfo.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace qv7 {

CLowBattWarningDlg::CLowBattWarningDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Quorvana7"));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    auto* text = new QLabel(ToQString(kLowBatteryWarning), this);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    // The stretch factor of 1 gives the text all extra width, so the icon stays at its 48 by 48
    // size.
    row->addWidget(text, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

} // namespace qv7
