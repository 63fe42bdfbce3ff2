/*
 * Tests the text export. FormattedText writes each shown row as date, time and the number of each
 * channel cell, each followed by ";" and ended with CR LF. Unit text is dropped and unreadable
 * cells become "---". ExportDefaultName drops the model name's blanks.
 */
#include "analysis/TextExport.h"
#include "analysis/LimitFilter.h"

#include <gtest/gtest.h>

namespace qv7 {
namespace {

// One table row; the third channel stays empty unless given.
CDataItem Row(const char* date, const char* time, const char* a, const char* b,
              const char* c = "") {
    CDataItem row;
    row.date = date;
    row.time = time;
    row.channel1 = a;
    row.channel2 = b;
    row.channel3 = c;
    return row;
}

TEST(TextExport, NumbersOfTheShownCellsEachFollowedBySemicolon) {
    // "\xB0" is closed before "C" because C is a hex digit and would otherwise become part of the
    // escape.
    const std::vector<CDataItem> samples = {
        Row("2024/06/01", "10:00:00",
            "23.4 \xB0"
            "C",
            "45.0 %"),
        Row("2024/06/01", "10:05:00", "_err", "---- --"),
        Row("2024/06/01", "10:10:00",
            "-1.5 \xB0"
            "C",
            "46.5 %"),
    };
    // Both "_err" and "---- --" come out as "---"; the 2 passed to FormattedText limits each row
    // to two channel cells.
    const DataTableRows rows(samples);
    EXPECT_EQ(FormattedText(rows, 2), "2024/06/01;10:00:00;23.4;45.0;\r\n"
                                      "2024/06/01;10:05:00;---;---;\r\n"
                                      "2024/06/01;10:10:00;-1.5;46.5;\r\n");
}

TEST(TextExport, FilteredRowsWithTheirSeparatorsAndAThirdChannel) {
    const std::vector<CDataItem> samples = {Row("2024/06/01", "10:00:00",
                                                "9.0 \xB0"
                                                "C",
                                                "50.0 %",
                                                "31.0 \xB0"
                                                "C")};
    LimitFilterSetup setup;
    setup.temperatureEnabled = true;
    setup.filters[0].high = true;
    setup.filters[0].highThreshold = "5.0";
    // 9.0 passes the high threshold of 5.0, so the run yields a separator row and then the sample;
    // applyFilter shows exactly those rows.
    const LimitFilterRun run = RunLimitFilter(samples, "05 min", 3, setup);
    DataTableRows rows(samples);
    rows.applyFilter(run.rows, run.rows.size());
    EXPECT_EQ(FormattedText(rows, 3), "----------;----------;;;;\r\n"
                                      "2024/06/01;10:00:00;9.0;50.0;31.0;\r\n");
}

TEST(TextExport, DefaultNameLeavesOutTheBlanksOfTheModel) {
    // "KX420 - 2" loses both blanks and gains "_1".
    EXPECT_EQ(ExportDefaultName("KX420 - 2"), "KX420-2_1");
}

} // namespace
} // namespace qv7
