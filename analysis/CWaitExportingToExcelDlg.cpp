/*
 * Builds the export notice: a title, a text label and a single OK button stacked vertically. Each
 * widget has the dialog as its parent.
 */
#include "analysis/CWaitExportingToExcelDlg.h"

#include "analysis/ExportTexts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace qv7 {

CWaitExportingToExcelDlg::CWaitExportingToExcelDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromLatin1(kWaitExportingTitle));
    setModal(false);
    auto* text = new QLabel(QString::fromLatin1(kWaitExportingText), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // OK only accepts, which closes the dialog; nothing else here reacts to it.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
}

} // namespace qv7
