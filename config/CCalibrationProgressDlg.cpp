/*
 * Shows three read-only reading fields, a step caption and a progress bar, all filled by the
 * caller through the setters, with the bar and the caption label also serving as the stored values
 * that readingsTaken and caption return. Cancel goes through the reject override, which asks
 * confirmExit when one is set and then calls cancelled. The base reject is not called, so this
 * dialog does not hide itself on Cancel.
 */
#include "config/CCalibrationProgressDlg.h"

#include "common/QtText.h"
#include "config/CalibrationMath.h"
#include "config/CalibrationTexts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv7 {

CCalibrationProgressDlg::CCalibrationProgressDlg(QWidget* parent)
    : QDialog(parent), internal_(new QLineEdit(this)), external_(new QLineEdit(this)),
      humidity_(new QLineEdit(this)), caption_(new QLabel(this)), bar_(new QProgressBar(this)) {
    setWindowTitle(ToQString(texts::kCalibrationProgressTitle));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    // Each field is made read-only because it only displays what setReadings passes in.
    for (auto [label, edit] : {std::pair{"Int. T", internal_}, std::pair{"Ext. T", external_},
                               std::pair{"RH", humidity_}}) {
        edit->setReadOnly(true);
        fields->addRow(QString::fromLatin1(label), edit);
    }
    layout->addLayout(fields);
    layout->addWidget(caption_);
    // QProgressBar ignores a setValue outside its range, so a setReadingsTaken beyond
    // kReadingsPerStep leaves the previous count, and readingsTaken reports that count.
    bar_->setRange(0, kReadingsPerStep);
    bar_->setValue(0);
    layout->addWidget(bar_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    // The button box's rejected signal is routed to the override below, not to the base QDialog
    // handling.
    connect(buttons, &QDialogButtonBox::rejected, this, &CCalibrationProgressDlg::reject);
}

void CCalibrationProgressDlg::setReadings(const QString& internal, const QString& external,
                                          const QString& humidity) {
    internal_->setText(internal);
    external_->setText(external);
    humidity_->setText(humidity);
}

void CCalibrationProgressDlg::setCaption(const QString& caption) {
    caption_->setText(caption);
}

void CCalibrationProgressDlg::setReadingsTaken(int readings) {
    bar_->setValue(readings);
}

int CCalibrationProgressDlg::readingsTaken() const {
    return bar_->value();
}

QString CCalibrationProgressDlg::caption() const {
    return caption_->text();
}

void CCalibrationProgressDlg::reject() {
    // With no confirmExit set, Cancel goes straight to cancelled. A false answer stops here and
    // nothing else happens.
    if (confirmExit && !confirmExit())
        return;
    if (cancelled)
        cancelled();
}

} // namespace qv7
