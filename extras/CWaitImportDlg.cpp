/*
 * Builds a non-modal wait window with a fixed caption, a progress bar and a line for the current
 * file. setFileCount makes the bar run from 0 to the count, each step adds one, and position reads
 * the bar back.
 */
#include "extras/CWaitImportDlg.h"

#include "common/QtText.h"
#include "extras/HandheldTexts.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace qv7 {

CWaitImportDlg::CWaitImportDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(ToQString(texts::kImportDlgTitle));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ToQString(texts::kImportWaitTitle), this));
    progress_ = new QProgressBar(this);
    text_ = new QLabel(this);
    layout->addWidget(progress_);
    layout->addWidget(text_);
}

void CWaitImportDlg::setFileCount(int count) {
    progress_->setRange(0, count);
    progress_->setValue(0);
}

void CWaitImportDlg::setText(const std::string& text) {
    text_->setText(ToQString(text));
}

void CWaitImportDlg::step() {
    // QProgressBar ignores a value outside its range, so extra steps leave position at the count.
    progress_->setValue(progress_->value() + 1);
}

int CWaitImportDlg::position() const {
    return progress_->value();
}

} // namespace qv7
