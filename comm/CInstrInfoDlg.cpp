/*
 * A non-modal window that shows five identity fields of an instrument in read-only, selectable
 * labels. setIdentity fills them, field reads one back, and OK runs the callback given at
 * construction before the window closes.
 */
#include "comm/CInstrInfoDlg.h"

#include "common/QtText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qv7 {

namespace {
// Captions in row order; setIdentity fills values_ in the same order: model, serial number,
// firmware version, firmware date, user code.
const char* const kCaptions[] = {
    "Instrument Type:", "Serial Number:", "Firmware Ver. :", "Firmware Date:", "User Code:"};
} // namespace

CInstrInfoDlg::CInstrInfoDlg(std::function<void()> onOk, QWidget* parent)
    : QDialog(parent), onOk_(std::move(onOk)) {
    setWindowTitle(QStringLiteral("Instrument Info"));
    setModal(false);
    auto* form = new QFormLayout;
    // One label per caption; values_ has exactly five entries, so the count here and in
    // setIdentity must match kCaptions.
    for (int i = 0; i < 5; ++i) {
        values_[i] = new QLabel(this);
        values_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        values_[i]->setMinimumWidth(180);
        form->addRow(QString::fromLatin1(kCaptions[i]), values_[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CInstrInfoDlg::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CInstrInfoDlg::setIdentity(const InstrumentIdentity& id) {
    const std::string fields[] = {id.model, id.serialNumber, id.firmwareVersion, id.firmwareDate,
                                  id.userCode};
    for (int i = 0; i < 5; ++i)
        values_[i]->setText(ToQString(fields[i]));
}

// row must be 0..4, in caption order; the text is whatever setIdentity last set, or empty before
// that.
QString CInstrInfoDlg::field(int row) const {
    return values_[row]->text();
}

void CInstrInfoDlg::accept() {
    // The callback runs first, while the window is still open; an empty function is skipped.
    if (onOk_)
        onOk_();
    QDialog::accept();
}

} // namespace qv7
