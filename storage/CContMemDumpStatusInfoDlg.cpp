/*
 * Shows a ring-memory dump choice whose texts and enabled states all come from a RingChoiceView,
 * and reports which of the two radios was checked. Ask wraps the modal run: Cancel or closing the
 * window gives nothing, and OK gives 1 or 2.
 */
#include "storage/CContMemDumpStatusInfoDlg.h"

#include "common/QtText.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qv7 {

namespace {
constexpr char kTitle[] = "Continuous memory dump operation";
} // namespace

CContMemDumpStatusInfoDlg::CContMemDumpStatusInfoDlg(const RingChoiceView& view, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromLatin1(kTitle));
    warning_ = new QLabel(ToQString(view.warning), this);
    pages_ = new QLabel(ToQString(view.pages), this);
    // The pages line is always built, and only hidden when the view says so.
    pages_->setVisible(view.pagesVisible);

    group_ = new QGroupBox(ToQString(view.groupTitle), this);
    choice1_ = new QRadioButton(ToQString(view.choice1), group_);
    choice2_ = new QRadioButton(ToQString(view.choice2), group_);
    auto* radios = new QVBoxLayout(group_);
    radios->addWidget(choice1_);
    radios->addWidget(choice2_);
    // The first choice is preselected, even where it is greyed out: OK then takes it.
    choice1_->setChecked(true);
    choice1_->setEnabled(view.choice1Enabled);
    choice2_->setEnabled(view.choice2Enabled);
    // Disabling the group greys out both radios, whatever their own flags say.
    group_->setEnabled(view.groupEnabled);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setEnabled(view.okEnabled);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(warning_);
    layout->addWidget(pages_);
    layout->addWidget(group_);
    layout->addWidget(buttons);
}

int CContMemDumpStatusInfoDlg::choice() const {
    // Any state other than the second radio being checked reads as 1, including neither being
    // checked.
    return choice2_->isChecked() ? 2 : 1;
}

std::optional<int> CContMemDumpStatusInfoDlg::Ask(const RingChoiceView& view, QWidget* parent) {
    // The dialog lives on the stack, so it is destroyed when Ask returns.
    CContMemDumpStatusInfoDlg dialog(view, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

} // namespace qv7
