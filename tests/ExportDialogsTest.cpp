// The export and print dialogs: what they offer first, when OK may be pressed, and what
// they hand back.

#include "analysis/CCsvSeparatorsDlg.h"
#include "analysis/CPrintGraphSizeDlg.h"
#include "analysis/CSelExcelInterval.h"
#include "app/ActivationEnergySetting.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace qv7 {
namespace {

TEST(ExportDialogs, TheIntervalListOffersAllRowsFirstAndWaitsForAChoice) {
    // Two blocks cover rows 0–30000 and 30000–30001, out of 30001 rows in all.
    const std::vector<SpreadsheetBlock> blocks{
        {{0, 30000}, "Interval  1", "2024/03/01 10:00:00"},
        {{30000, 30001}, "Interval  2", "2024/03/21 20:00:00"}};
    CSelExcelInterval dialog(blocks, 30001);
    QTreeWidget* list = dialog.intervalList();
    // The list holds "All rows" first, then one entry per block with its label and start.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("All rows"));
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("Interval  2"));
    EXPECT_EQ(list->topLevelItem(2)->text(1), QStringLiteral("2024/03/21 20:00:00"));
    // Until an entry is selected, OK stays disabled and chosenRows() holds no range.
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    EXPECT_FALSE(dialog.chosenRows());

    list->topLevelItem(2)->setSelected(true);
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    EXPECT_EQ(dialog.chosenRows()->begin, 30000u);
    EXPECT_EQ(dialog.chosenRows()->end, 30001u);
    list->clearSelection();
    list->topLevelItem(0)->setSelected(true);
    // "All rows" spans every row, so its range ends at the 30001 given to the constructor.
    EXPECT_EQ(dialog.chosenRows()->end, 30001u);
}

TEST(ExportDialogs, GraphSizeCustomEmptiesTheEditsAndAutoPutsTheDefaultsBack) {
    // A default PrintGraphSize opens on Auto, with disabled edits showing 2970 and, as checked
    // below, 2100.
    CPrintGraphSizeDlg dialog(PrintGraphSize{});
    EXPECT_TRUE(dialog.autoButton()->isChecked());
    EXPECT_FALSE(dialog.lengthEdit()->isEnabled());
    EXPECT_EQ(dialog.lengthEdit()->text(), QStringLiteral("2970"));

    // Choosing Custom enables the edits and empties them, so size() returns only what is typed.
    dialog.customButton()->setChecked(true);
    EXPECT_TRUE(dialog.widthEdit()->isEnabled());
    EXPECT_TRUE(dialog.lengthEdit()->text().isEmpty());
    dialog.lengthEdit()->setText(QStringLiteral("1500"));
    dialog.widthEdit()->setText(QStringLiteral("1000"));
    const PrintGraphSize custom = dialog.size();
    EXPECT_TRUE(custom.custom);
    EXPECT_EQ(custom.length, "1500");
    EXPECT_EQ(custom.width, "1000");

    // Going back to Auto refills the defaults, and size() reports custom as false.
    dialog.autoButton()->setChecked(true);
    EXPECT_FALSE(dialog.size().custom);
    EXPECT_EQ(dialog.widthEdit()->text(), QStringLiteral("2100"));
}

TEST(ExportDialogs, CsvSeparatorsArePresetAndAClashingPairCannotBeConfirmed) {
    CCsvSeparatorsDlg dialog(CsvSeparatorsForDecimalPoint(','));
    EXPECT_EQ(dialog.separators().field, ';');
    EXPECT_EQ(dialog.separators().decimal, ',');
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    // A field separator equal to the decimal one disables OK until the decimal box moves to '.'.
    dialog.fieldBox()->setCurrentIndex(dialog.fieldBox()->findData(QChar(',')));
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    dialog.decimalBox()->setCurrentIndex(dialog.decimalBox()->findData(QChar('.')));
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    EXPECT_EQ(dialog.separators().field, ',');
}

// The activation energy Tool > Activation Energy... stored, or the pharmacopoeias' one
// where nothing usable is stored.
TEST(ActivationEnergySetting, TheStoredEnergyOrTheDefault) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* what;
        QVariant stored; // invalid: nothing stored
        double expected;
    } cases[] = {
        {"nothing stored", QVariant(), 83.144},
        {"an energy", QVariant(60.5), 60.5},
        {"not a number", QVariant(QStringLiteral("fast")), 83.144},
        {"not above 0", QVariant(-5.0), 83.144},
    };
    // Each case uses its own file named after c.what, so no stored value carries into the next
    // case. A missing value, a non-numeric value and a value not above 0 all give 83.144.
    for (const auto& c : cases) {
        QSettings settings(dir.filePath(QString::fromLatin1(c.what)), QSettings::IniFormat);
        if (c.stored.isValid())
            settings.setValue(kActivationEnergyKey, c.stored);
        EXPECT_DOUBLE_EQ(ActivationEnergyIn(settings), c.expected) << c.what;
    }
    QSettings settings(dir.filePath(QStringLiteral("stored.ini")), QSettings::IniFormat);
    StoreActivationEnergy(settings, 70.25);
    // sync() writes the file, so a second QSettings on the same path reads 70.25 back from disk.
    settings.sync();
    const QSettings readAgain(dir.filePath(QStringLiteral("stored.ini")), QSettings::IniFormat);
    EXPECT_DOUBLE_EQ(ActivationEnergyIn(readAgain), 70.25);
}

} // namespace
} // namespace qv7
