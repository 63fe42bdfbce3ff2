/*
 * Asks whether the printed graph takes an automatic size or a custom length and width. AUTO
 * disables both edits and fills them with the default texts, while CUSTOM enables and empties them
 * for typing. size() reads the choice back and takes the edit texts only for CUSTOM.
 */
#include "analysis/CPrintGraphSizeDlg.h"

#include "common/QtText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QRadioButton>

namespace qv7 {

namespace {
constexpr char kTitle[] = "Print Graph Setting";
constexpr char kAuto[] = "AUTO";
constexpr char kCustom[] = "CUSTOM";
constexpr char kLength[] = "Length";
constexpr char kWidth[] = "Width";
constexpr int kLargestSize = 100000;
} // namespace

CPrintGraphSizeDlg::CPrintGraphSizeDlg(const PrintGraphSize& size, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromLatin1(kTitle));
    auto_ = new QRadioButton(QString::fromLatin1(kAuto), this);
    custom_ = new QRadioButton(QString::fromLatin1(kCustom), this);
    length_ = new QLineEdit(ToQString(size.length), this);
    width_ = new QLineEdit(ToQString(size.width), this);
    // Each edit accepts whole numbers from 1 to kLargestSize.
    for (QLineEdit* edit : {length_, width_})
        edit->setValidator(new QIntValidator(1, kLargestSize, edit));
    (size.custom ? custom_ : auto_)->setChecked(true);
    length_->setEnabled(size.custom);
    width_->setEnabled(size.custom);
    connect(auto_, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        length_->setEnabled(false);
        width_->setEnabled(false);
        length_->setText(QString::fromLatin1(kDefaultGraphLength));
        width_->setText(QString::fromLatin1(kDefaultGraphWidth));
    });
    connect(custom_, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        length_->setEnabled(true);
        width_->setEnabled(true);
        // Switching to CUSTOM empties both edits, even when they held the values passed in.
        length_->clear();
        width_->clear();
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(auto_);
    layout->addRow(custom_);
    layout->addRow(QString::fromLatin1(kLength), length_);
    layout->addRow(QString::fromLatin1(kWidth), width_);
    layout->addRow(buttons);
}

PrintGraphSize CPrintGraphSizeDlg::size() const {
    PrintGraphSize size;
    size.custom = custom_->isChecked();
    if (size.custom) {
        // These are the texts as typed; for AUTO the length and width stay as a default
        // PrintGraphSize has them.
        size.length = FromQString(length_->text());
        size.width = FromQString(width_->text());
    }
    return size;
}

} // namespace qv7
