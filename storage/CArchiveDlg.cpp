/*
 * Builds the split-and-archive window from a Setup and reads the user's choices back as
 * SplitOptions. The instrument rows are read-only. The storing options group holds the date and
 * time, the interval, two radios that choose between a new name and an existing archive, and the
 * note. The closeMode flag changes the title and radio texts and is copied into the result.
 * options() reads only the widgets, so it can be called after the window has closed.
 */
#include "storage/CArchiveDlg.h"

#include "common/QtText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qv7 {

namespace {
constexpr char kTitle[] = "Split & Archive  Dynamic Record File";
constexpr char kCloseTitle[] = "Close DRF and archive";
constexpr char kCreateNew[] = "Create new Archive";
constexpr char kAddExisting[] = "Add to existing Archive";
constexpr char kCloseCreateNew[] = "Save DRF on new Archive";
constexpr char kCloseAddExisting[] = "Save DRF in existing Archive";
constexpr char kStoringOptions[] = "Storing Options";

// Used for the three identification rows, which show the instrument but never go into the result.
QLineEdit* ReadOnly(const std::string& text, QWidget* parent) {
    auto* edit = new QLineEdit(ToQString(text), parent);
    edit->setReadOnly(true);
    return edit;
}
} // namespace

CArchiveDlg::CArchiveDlg(const Setup& setup, QWidget* parent)
    : QDialog(parent), closeMode_(setup.closeMode) {
    setWindowTitle(QString::fromLatin1(setup.closeMode ? kCloseTitle : kTitle));
    auto* instrument = new QFormLayout;
    instrument->addRow(QStringLiteral("Instr. Type"), ReadOnly(setup.type, this));
    instrument->addRow(QStringLiteral("Serial Num"), ReadOnly(setup.serialNumber, this));
    instrument->addRow(QStringLiteral("User Code"), ReadOnly(setup.userCode, this));

    auto* options = new QGroupBox(QString::fromLatin1(kStoringOptions), this);
    auto* form = new QFormLayout(options);
    dateTime_ = new QLineEdit(ToQString(setup.dateTime), options);
    form->addRow(QStringLiteral("Date Time"), dateTime_);
    interval_ = new QComboBox(options);
    for (int code = 0; code < kStoreTypeCount; ++code)
        interval_->addItem(QString::fromLatin1(StoreTypeName(*StoreTypeOfCode(code))));
    // Selects the row whose index equals the integer value of the remembered store type.
    interval_->setCurrentIndex(static_cast<int>(setup.storeType));
    form->addRow(QStringLiteral("Storing Interval"), interval_);
    // Both radios have the options group as parent, so Qt makes them mutually exclusive.
    createNew_ = new QRadioButton(
        QString::fromLatin1(setup.closeMode ? kCloseCreateNew : kCreateNew), options);
    name_ = new QLineEdit(ToQString(setup.defaultName), options);
    form->addRow(createNew_);
    form->addRow(QStringLiteral("Archive Name"), name_);
    addExisting_ = new QRadioButton(
        QString::fromLatin1(setup.closeMode ? kCloseAddExisting : kAddExisting), options);
    existing_ = new QComboBox(options);
    for (const auto& archive : setup.existingArchives)
        existing_->addItem(ToQString(archive));
    form->addRow(addExisting_);
    form->addRow(QStringLiteral("Sel. Archive"), existing_);
    note_ = new QLineEdit(options);
    form->addRow(QStringLiteral("Note:"), note_);
    createNew_->setChecked(true);
    // With no existing archive the second radio cannot be chosen, so the user cannot pick from an
    // empty list.
    addExisting_->setEnabled(!setup.existingArchives.empty());
    // The first radio is checked before the toggled handler is connected, so the handler does not
    // run for the initial state and this line sets it by hand.
    existing_->setEnabled(false);
    connect(createNew_, &QRadioButton::toggled, this, [this](bool on) {
        name_->setEnabled(on);
        existing_->setEnabled(!on);
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Without a loaded history the window can only be cancelled.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(setup.historyLoaded);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(instrument);
    layout->addWidget(options);
    layout->addWidget(buttons);
}

SplitOptions CArchiveDlg::options() const {
    SplitOptions o;
    // value_or covers an index that maps to no store type, such as -1 for no current row.
    o.storeType = StoreTypeOfCode(interval_->currentIndex()).value_or(StoreType::DownloadDate);
    o.addToExisting = addExisting_->isChecked();
    // The name comes from whichever control the checked radio enables.
    o.archiveName = FromQString(o.addToExisting ? existing_->currentText() : name_->text());
    o.closeMode = closeMode_;
    o.dateTime = FromQString(dateTime_->text());
    o.note = FromQString(note_->text());
    return o;
}

} // namespace qv7
