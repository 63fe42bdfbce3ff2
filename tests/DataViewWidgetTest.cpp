// The table view's widgets on the offscreen platform: the data table reads the
// document's rows in place, and the comment, channel-description, average and splash
// windows behave as the user sees them.

#include "analysis/CDisplayAvgDlg.h"
#include "analysis/CEditCommentsDlg.h"
#include "analysis/CModifyChannelDescDlg.h"
#include "analysis/CSplashScreenDlg.h"
#include "analysis/DataTableModel.h"
#include "common/ScriptedPrompt.h"
#include "storage/SampleRecords.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace qv7 {
namespace {

CDataItem Row(std::string date, std::string time, std::string ch1, std::string ch2) {
    CDataItem item;
    item.date = std::move(date);
    item.time = std::move(time);
    item.channel1 = std::move(ch1);
    item.channel2 = std::move(ch2);
    return item;
}

TEST(DataTableModel, ReadsTheDocumentRowsInPlace) {
    // 240000 copies of one row make a large table whose cell texts are still known; channel1
    // carries the degree byte, which must show as the degree sign in column 2.
    std::vector<CDataItem> samples(240000, Row("2024/03/01", "10:00:00",
                                               "21.5 \xB0"
                                               "C",
                                               "_err %"));
    DataTableModel model(samples);
    // With these headers there are four columns: column 2 shows channel1, and column 3 shows
    // channel2 under "Relative Humidity".
    model.setHeaders(DataTableHeaders(0));
    EXPECT_EQ(model.rowCount(), 240000);
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Relative Humidity"));
    EXPECT_EQ(model.data(model.index(239999, 2)).toString(), QStringLiteral("21.5 °C"));
    // The coded "_err %" reading is not shown as stored; the cell reads as the dash text expected
    // here.
    EXPECT_EQ(model.data(model.index(0, 3)).toString(), QStringLiteral("---  --"));

    // The model formats from the document's own vector: a change there shows at once.
    samples[1234].channel2 = "48.0 %";
    EXPECT_EQ(model.data(model.index(1234, 3)).toString(), QStringLiteral("48.0 %"));
    // Shrinking the vector changes its length under the model, and reload() makes the model count
    // 3 rows.
    samples.resize(3);
    model.reload();
    EXPECT_EQ(model.rowCount(), 3);

    // Only the first two of the 1000 filter rows count, because applyFilter is given 2;
    // clearFilter goes back to the document's 3 rows.
    std::vector<CDataItem> filtered(1000, Row("----------", "----------", "----------", ""));
    model.applyFilter(filtered, 2);
    EXPECT_EQ(model.rowCount(), 2);
    model.clearFilter();
    EXPECT_EQ(model.rowCount(), 3);
}

TEST(DataTableModel, OverrunRowsOfContinuousDataCarryTheMark) {
    const std::vector<CDataItem> samples{Row("2024/03/01", "10:00:00", "1.0 %", "2.0 %"),
                                         Row("2024/03/01", "10:20:00", "1.0 %", "2.0 %")};
    COverrunSummary events;
    events.count = 1;
    // The line begins with row 0's date and time, so only row 0 gets a decoration, and only in
    // column 0; row 1 at 10:20:00 gets none.
    events.lines = {"2024/03/01 10:00:00 ; days:0,  hours:00,  min:20,  sec:00"};
    DataTableModel model(samples);
    model.setHeaders(DataTableHeaders(1));
    // The model takes the address of events, which lives to the end of the test; passing false
    // then removes every mark.
    model.setOverrunMarks(&events, true);
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::DecorationRole).isNull());
    EXPECT_TRUE(model.data(model.index(1, 0), Qt::DecorationRole).isNull());
    EXPECT_TRUE(model.data(model.index(0, 1), Qt::DecorationRole).isNull());
    model.setOverrunMarks(&events, false);
    EXPECT_TRUE(model.data(model.index(0, 0), Qt::DecorationRole).isNull());
}

TEST(CEditCommentsDlg, SlashIsSwallowedAndLongTextStoredInLines) {
    // Leading spaces are dropped and CR LF becomes LF when the text reaches the edit.
    CEditCommentsDlg dialog("  first\r\nsecond");
    EXPECT_EQ(dialog.edit()->toPlainText(), QStringLiteral("first\nsecond"));
    dialog.edit()->clear();
    QTest::keyClicks(dialog.edit(), "a////b");
    EXPECT_EQ(dialog.edit()->toPlainText(), QStringLiteral("ab"));

    // comment() returns the 250 characters as lines of 100, 100 and 50, joined by CR LF.
    dialog.edit()->setPlainText(QString(250, QLatin1Char('x')));
    EXPECT_EQ(dialog.comment(), std::string(100, 'x') + "\r\n" + std::string(100, 'x') + "\r\n" +
                                    std::string(50, 'x'));
}

TEST(CModifyChannelDescDlg, EmptyDescriptionIsRefusedAndEachChannelKeepsItsText) {
    ScriptedPrompt prompt;
    CModifyChannelDescDlg dialog({"Temperature", "Relative Humidity"}, prompt);
    ASSERT_EQ(dialog.channelCombo()->count(), 2);
    EXPECT_EQ(dialog.descriptionEdit()->text(), QStringLiteral("Temperature"));

    // Leaving channel 0 with an empty description shows the prompt once and puts the combo back on
    // channel 0.
    dialog.descriptionEdit()->setText(QString());
    dialog.channelCombo()->setCurrentIndex(1);
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{"Insert Channel description."});
    EXPECT_EQ(dialog.channelCombo()->currentIndex(), 0);

    // The switch keeps "Fridge" for channel 0 and loads channel 1's own text; accept() then stores
    // "Door" for channel 1.
    dialog.descriptionEdit()->setText(QStringLiteral("Fridge"));
    dialog.channelCombo()->setCurrentIndex(1);
    EXPECT_EQ(dialog.descriptionEdit()->text(), QStringLiteral("Relative Humidity"));
    dialog.descriptionEdit()->setText(QStringLiteral("Door"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.descriptions(), (std::vector<std::string>{"Fridge", "Door"}));
}

TEST(CDisplayAvgDlg, ShowsTheAverageTextReadOnly) {
    CDisplayAvgDlg dialog("CH0 : Temperature\r\nAvg : 11.000 on 2 records\r\n\r\n");
    EXPECT_TRUE(dialog.textBox()->isReadOnly());
    EXPECT_EQ(dialog.textBox()->toPlainText(),
              QStringLiteral("CH0 : Temperature\nAvg : 11.000 on 2 records\n\n"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Calculate Average"));
}

TEST(CSplashScreenDlg, HidesItself) {
    CSplashScreenDlg splash;
    splash.showSplash();
    EXPECT_TRUE(splash.isVisible());
    // The macro processes events and checks again for up to 20000 ms, so the splash must hide by
    // itself within that time.
    QTRY_VERIFY_WITH_TIMEOUT(!splash.isVisible(), 20000);
}

} // namespace
} // namespace qv7
