/*
 * Offers the three graph time formats as radio buttons, with the current one checked, plus OK and
 * Cancel; after exec() the caller reads the choice back through Format().
 */
#include "analysis/CGraphTimeFormatDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qv7 {

namespace {

constexpr char kTitle[] = "Graph time format";
constexpr char kPrompt[] = "Select time format for graph";
// Button i stands for static_cast<GraphTimeFormat>(i), both in the constructor and in Format(), so
// this order must follow the enum's values.
constexpr const char* kChoices[] = {"Date-Time", "Only Date", "Only Time"};

} // namespace

CGraphTimeFormatDlg::CGraphTimeFormatDlg(GraphTimeFormat current, QWidget* parent)
    : QDialog(parent) {
    setProperty("dialogId", kGraphTimeFormatDlgId);
    setWindowTitle(QString::fromLatin1(kTitle));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromLatin1(kPrompt), this));
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = new QRadioButton(QString::fromLatin1(kChoices[i]), this);
        layout->addWidget(buttons_[i]);
    }
    // current must cast to 0, 1 or 2, since it indexes the button array directly.
    buttons_[static_cast<int>(current)]->setChecked(true);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
}

GraphTimeFormat CGraphTimeFormatDlg::Format() const {
    for (int i = 0; i < 3; ++i)
        if (buttons_[i]->isChecked())
            return static_cast<GraphTimeFormat>(i);
    return GraphTimeFormat::DateTime;
}

} // namespace qv7
