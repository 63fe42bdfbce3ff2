/*
 * A dialog for picking a CSV field separator and decimal separator from fixed choice lists. Each
 * combo box item carries its separator character as item data. The constructor presets both boxes,
 * and every index change runs CsvSeparatorsUsable on the current pair to enable or disable OK.
 * separators() reads the chosen characters back from the boxes' data.
 */
#include "analysis/CCsvSeparatorsDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

namespace qv7 {

namespace {

constexpr char kTitle[] = "Export as CSV";
constexpr char kFieldLabel[] = "Field separator";
constexpr char kDecimalLabel[] = "Decimal separator";

struct Choice {
    const char* text;
    char value;
};
constexpr Choice kFieldChoices[] = {{"; (semicolon)", ';'}, {", (comma)", ','}, {"Tab", '\t'}};
constexpr Choice kDecimalChoices[] = {{", (comma)", ','}, {". (point)", '.'}};

// Adds one item per choice and stores the character as a QChar in the item data. The item whose
// value equals preset becomes current; a preset that is not in the list leaves the first added
// item current.
template <std::size_t N>
QComboBox* ChoiceBox(const Choice (&choices)[N], char preset, QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (const auto& choice : choices) {
        box->addItem(QString::fromLatin1(choice.text), QChar::fromLatin1(choice.value));
        if (choice.value == preset)
            box->setCurrentIndex(box->count() - 1);
    }
    return box;
}

char ChosenValue(const QComboBox* box) {
    return box->currentData().toChar().toLatin1();
}

} // namespace

CCsvSeparatorsDlg::CCsvSeparatorsDlg(CsvSeparators preset, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromLatin1(kTitle));
    field_ = ChoiceBox(kFieldChoices, preset.field, this);
    decimal_ = ChoiceBox(kDecimalChoices, preset.decimal, this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    // A pair that cannot be read back apart is never offered for OK.
    const auto check = [this] { ok_->setEnabled(CsvSeparatorsUsable(separators())); };
    connect(field_, &QComboBox::currentIndexChanged, this, check);
    connect(decimal_, &QComboBox::currentIndexChanged, this, check);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(QString::fromLatin1(kFieldLabel), field_);
    layout->addRow(QString::fromLatin1(kDecimalLabel), decimal_);
    layout->addRow(buttons);
    // Run once by hand so that OK starts in the state the preset pair earns, before any index
    // change has fired.
    check();
}

CsvSeparators CCsvSeparatorsDlg::separators() const {
    return {ChosenValue(field_), ChosenValue(decimal_)};
}

} // namespace qv7
