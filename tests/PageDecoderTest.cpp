/*
 * Tests PageDecoder, which turns raw memory pages, built with MemoryPage, into CRLF-separated text
 * lines. Pages go through `decode` one at a time. Between calls the decoder carries report count,
 * sample count, current time and interval, and each call returns a PageOutcome with a result,
 * text, note and flags. In Normal mode each report opens with a "ReportN" heading and a dash line
 * and ends with two blank lines. Continuous mode writes no heading. The first constructor argument
 * changes the columns: with 0 the second column is a percentage, with 1 both are temperatures,
 * with 3 a third column appears.
 */
#include "storage/PageDecoder.h"

#include "MemoryPageBuilder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qv7 {
namespace {

using test::CountingWords;
using test::MemoryPage;
namespace pt = page_types;

// Splits at each "\r\n". A trailing CRLF adds no empty string, but doubled ones do: "a\r\n\r\n"
// gives {"a", ""}, which is why a report's end counts as two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// What the decoder carries from page to page; a page that "changes nothing" leaves it.
struct Carried {
    int reports, samples;
    std::string time;
    long interval;
    bool operator==(const Carried&) const = default;
};
// The time is compared as formatted text, so two snapshots are equal exactly when they print
// alike.
Carried CarriedOf(const PageDecoder& d) {
    return {d.reportCount(), d.sampleCount(), FormatTimeStamp(d.currentTime()),
            static_cast<long>(d.interval().count())};
}

// The first page holds 120 words, which is 60 two-column samples, hence 62 lines with the heading.
// The last page's used count of 160 bytes is 80 words, which is 40 samples. Values rise by 0.1 per
// sample, so sample 59 reads 25.9 and 55.9. The last page's times continue from the first page:
// 11:00 to 11:39.
TEST(PageDecoderTest, HundredSamplesOfATwoColumnReportOverAFirstAndALastPage) {
    PageDecoder decoder(0, PageMode::Normal);
    const auto words = CountingWords(100, {200, 500});
    MemoryPage first; // 2024/03/05 10:00:00, one minute
    first.words.assign(words.begin(), words.begin() + 120);
    MemoryPage last{.type = pt::kReportLast, .used = 160};
    last.start = {99, 9, 9, 9, 9, 9}; // not a header: ignored
    last.interval = 0;
    last.words.assign(words.begin() + 120, words.end());

    const PageOutcome a = decoder.decode(first.bytes());
    ASSERT_EQ(a.result, PageResult::Accepted);
    const auto linesA = Lines(a.text);
    ASSERT_EQ(linesA.size(), 62u);
    EXPECT_EQ(linesA[0], "Report1");
    EXPECT_EQ(linesA[1], "---------------------------------");
    EXPECT_EQ(linesA[2], "2024/03/05 10:00:00;20.0 \xB0"
                         "C;50.0 %");
    EXPECT_EQ(linesA[61], "2024/03/05 10:59:00;25.9 \xB0"
                          "C;55.9 %");
    EXPECT_EQ(decoder.sampleCount(), 60);

    const PageOutcome z = decoder.decode(last.bytes());
    ASSERT_EQ(z.result, PageResult::Accepted);
    ASSERT_GE(z.text.size(), 4u);
    EXPECT_EQ(z.text.substr(z.text.size() - 4), "\r\n\r\n");
    const auto linesZ = Lines(z.text.substr(0, z.text.size() - 4));
    ASSERT_EQ(linesZ.size(), 40u);
    EXPECT_EQ(linesZ.front(), "2024/03/05 11:00:00;26.0 \xB0"
                              "C;56.0 %");
    EXPECT_EQ(linesZ.back(), "2024/03/05 11:39:00;29.9 \xB0"
                             "C;59.9 %");
    EXPECT_EQ(decoder.reportCount(), 1);
    EXPECT_EQ(decoder.sampleCount(), 100);
}

// A used count of 8 bytes gives two samples per page. The word `-20 & 0xFFFF` is read as signed
// and prints -2.0. Report 2 takes its start 2024/03/06 08:30 and a 30-minute step from its own
// page.
TEST(PageDecoderTest, EachReportIsNumberedAndKeepsItsOwnStartAndInterval) {
    PageDecoder decoder(1, PageMode::Normal);
    MemoryPage one{.type = pt::kReportSingle, .used = 8, .words = {100, 101, 102, 103}};
    MemoryPage two{.type = pt::kReportSingle, .used = 8, .words = {-20 & 0xFFFF, 30, 0, 0}};
    two.start = {24, 3, 6, 8, 30, 0};
    two.interval = 9; // 30 min
    std::string text = decoder.decode(one.bytes()).text;
    text += decoder.decode(two.bytes()).text;
    EXPECT_EQ(text, "Report1\r\n---------------------------------\r\n"
                    "2024/03/05 10:00:00;10.0 \xB0"
                    "C;10.1 \xB0"
                    "C\r\n"
                    "2024/03/05 10:01:00;10.2 \xB0"
                    "C;10.3 \xB0"
                    "C\r\n\r\n\r\n"
                    "Report2\r\n---------------------------------\r\n"
                    "2024/03/06 08:30:00;-2.0 \xB0"
                    "C;3.0 \xB0"
                    "C\r\n"
                    "2024/03/06 09:00:00;0.0 \xB0"
                    "C;0.0 \xB0"
                    "C\r\n\r\n\r\n");
    EXPECT_EQ(decoder.reportCount(), 2);
    EXPECT_EQ(decoder.sampleCount(), 2) << "the sample counter starts again with each report";
}

// Words fill the columns enabled in `config` in order: 0x02 first, 0x04 second, 0x08 third.
// Disabled columns print "---- --". With 0x01 set, the temperatures print in °F. Some word values
// print as text codes instead of a number.
TEST(PageDecoderTest, LineFormatsOfTheThreeChannelModel) {
    struct Case {
        std::uint8_t config;
        std::vector<std::uint16_t> words;
        const char* line;
    };
    const Case cases[] = {
        {0x0E,
         {215, 455, 0x7200},
         ";21.5 \xB0"
         "C;45.5 %;_err \xB0"
         "C"},
        {0x06,
         {215, 455},
         ";21.5 \xB0"
         "C;45.5 %;---- --"},
        {0x0A,
         {215, 0x6F00},
         ";21.5 \xB0"
         "C;---- --;_ofl \xB0"
         "C"},
        {0x0C,
         {455, 215},
         ";---- --;45.5 %;21.5 \xB0"
         "C"},
        {0x02,
         {215},
         ";21.5 \xB0"
         "C;---- --;---- --"},
        {0x04, {455}, ";---- --;45.5 %;---- --"},
        {0x08,
         {0x6C00},
         ";---- --;---- --;_und \xB0"
         "C"},
        {0x0F,
         {1000, 455, 5},
         ";100.0 \xB0"
         "F;45.5 %;0.5 \xB0"
         "F"},
    };
    for (const auto& c : cases) {
        PageDecoder decoder(3, PageMode::Normal);
        MemoryPage page{.type = pt::kReportSingle, .config = c.config, .words = c.words};
        // Two bytes per word, so every case holds exactly one sample.
        page.used = static_cast<std::uint8_t>(2 * c.words.size());
        const PageOutcome out = decoder.decode(page.bytes());
        // Index 2 skips the heading and dash line.
        EXPECT_EQ(Lines(out.text).at(2), std::string("2024/03/05 10:00:00") + c.line)
            << "config " << int(c.config);
        EXPECT_EQ(decoder.sampleCount(), 1);
    }
}

// The middle page's config 0x02 gives one column, so 120 words are 120 samples. Time continues
// from the first page's 60 minutes to 11:00, and the count reaches 60 + 120 = 180.
TEST(PageDecoderTest, EveryPageDecidesItsOwnColumns) {
    PageDecoder decoder(0, PageMode::Normal);
    MemoryPage first{.config = 0x06, .words = CountingWords(60, {200, 500})};
    MemoryPage middle{
        .type = pt::kReportMiddle, .config = 0x02, .words = CountingWords(120, {300})};
    decoder.decode(first.bytes());
    const auto lines = Lines(decoder.decode(middle.bytes()).text);
    ASSERT_EQ(lines.size(), 120u);
    EXPECT_EQ(lines[0], "2024/03/05 11:00:00;30.0 \xB0"
                        "C;---- --");
    EXPECT_EQ(decoder.sampleCount(), 180);
}

// Every case follows one accepted first page. None may write text or move the carried state, and
// only the ring page and the unknown type ask for progress to restart.
TEST(PageDecoderTest, PagesThatChangeNothing) {
    PageDecoder decoder(0, PageMode::Normal);
    ASSERT_EQ(decoder.decode(MemoryPage{.words = CountingWords(60, {1, 2})}.bytes()).result,
              PageResult::Accepted);
    const Carried before = CarriedOf(decoder);

    struct Case {
        const char* what;
        std::string page;
        PageResult result;
        bool restartProgress;
    };
    // A page of this type is ignored even with words and a bad checksum.
    MemoryPage noPage{.type = pt::kNoPage, .words = {1, 2, 3}, .badChecksum = true};
    const Case cases[] = {
        {"filler", MemoryPage{.type = pt::kFiller}.bytes(), PageResult::Ignored, false},
        {"filler, bad checksum", MemoryPage{.type = pt::kFiller, .badChecksum = true}.bytes(),
         PageResult::Ignored, false},
        {"no page", noPage.bytes(), PageResult::Ignored, false},
        {"first page, bad checksum",
         MemoryPage{.words = CountingWords(60, {1, 2}), .badChecksum = true}.bytes(),
         PageResult::Rejected, false},
        {"last page, bad checksum, count 160",
         MemoryPage{.type = pt::kReportLast, .used = 160, .badChecksum = true}.bytes(),
         PageResult::Rejected, false},
        {"ring page in normal memory", MemoryPage{.type = pt::kRingFull}.bytes(),
         PageResult::Rejected, true},
        {"unknown type", MemoryPage{.type = 0x11}.bytes(), PageResult::Rejected, true},
        {"short page", MemoryPage{}.bytes().substr(0, 263), PageResult::Rejected, false},
    };
    for (const auto& c : cases) {
        const PageOutcome out = decoder.decode(c.page);
        EXPECT_EQ(out.result, c.result) << c.what;
        EXPECT_EQ(out.text, "") << c.what;
        EXPECT_EQ(out.restartProgress, c.restartProgress) << c.what;
        EXPECT_EQ(CarriedOf(decoder), before) << c.what;
    }
}

// With a bad checksum, a last page whose used count is 240 still ends the report. A count of 160
// is rejected, as in the cases above.
TEST(PageDecoderTest, AFullLastPageWithABadChecksumClosesTheReportWithoutItsSamples) {
    PageDecoder decoder(0, PageMode::Normal);
    decoder.decode(MemoryPage{.words = CountingWords(60, {1, 2})}.bytes());
    const Carried before = CarriedOf(decoder);
    MemoryPage last{.type = pt::kReportLast,
                    .used = 240,
                    .words = CountingWords(60, {7, 8}),
                    .badChecksum = true};
    const PageOutcome out = decoder.decode(last.bytes());
    EXPECT_EQ(out.result, PageResult::Accepted);
    EXPECT_EQ(out.text, "\r\n\r\n");
    EXPECT_EQ(CarriedOf(decoder), before);
}

// Used bytes round up to whole samples. With two columns a sample is 4 bytes, so 1 and 4 give one
// sample and 5 gives two. Counts are capped at what the page holds: 60 two-column or 120
// one-column samples. A config with no columns gives none.
TEST(PageDecoderTest, LastPageCountsAreHeldToThePage) {
    struct Case {
        std::uint8_t used;
        std::uint8_t config;
        std::size_t samples;
    };
    const Case cases[] = {
        {0, 0x06, 0},     {1, 0x06, 1},     {4, 0x06, 1},
        {5, 0x06, 2},     {255, 0x06, 60}, // more than a page holds: the page's samples and no
                                           // further
        {255, 0x02, 120}, {241, 0x02, 120}, {160, 0x00, 0}, // nothing recorded
    };
    for (const auto& c : cases) {
        PageDecoder decoder(0, PageMode::Normal);
        MemoryPage page{.type = pt::kReportSingle,
                        .used = c.used,
                        .config = c.config,
                        .words = CountingWords(120, {1})};
        const std::string text = decoder.decode(page.bytes()).text;
        // The heading, the samples and the end of the report.
        EXPECT_EQ(Lines(text).size(), 2 + c.samples + 2) << int(c.used) << " " << int(c.config);
        EXPECT_EQ(decoder.sampleCount(), static_cast<int>(c.samples));
    }
}

// Month 0 is not a date, so the time falls back to 2000/01/01 00:00:00. Interval code 11 leaves
// both samples at the same time.
TEST(PageDecoderTest, StartTimesThatAreNoDate) {
    PageDecoder decoder(0, PageMode::Normal);
    MemoryPage single{.type = pt::kReportSingle, .used = 8, .words = {1, 2, 3, 4}};
    single.start = {24, 0, 5, 10, 0, 0};
    single.interval = 11; // no such code: no time passes between samples
    const PageOutcome out = decoder.decode(single.bytes());
    EXPECT_TRUE(out.dateInvalid) << "a single-page report tells the user";
    const auto lines = Lines(out.text);
    EXPECT_EQ(lines.at(2).substr(0, 19), "2000/01/01 00:00:00");
    EXPECT_EQ(lines.at(3).substr(0, 19), "2000/01/01 00:00:00");

    MemoryPage first{.words = {1, 2}};
    first.start = {24, 0, 5, 10, 0, 0};
    const PageOutcome a = decoder.decode(first.bytes());
    EXPECT_FALSE(a.dateInvalid) << "a first page of a longer report does not";
    EXPECT_EQ(Lines(a.text).at(2).substr(0, 19), "2000/01/01 00:00:00");
}

// In ring mode, 120 words print 60 lines with no heading. The last page starts at its own 12:00
// rather than continuing, and each page with samples counts as a report.
TEST(PageDecoderTest, RingPagesCarryTheirOwnStartAndNoReports) {
    PageDecoder decoder(0, PageMode::Continuous);
    MemoryPage full{.type = pt::kRingFull, .words = CountingWords(60, {200, 500})};
    MemoryPage last{.type = pt::kRingLast, .used = 8, .words = {1, 2, 3, 4}};
    last.start = {24, 3, 5, 12, 0, 0};
    const PageOutcome a = decoder.decode(full.bytes());
    ASSERT_EQ(a.result, PageResult::Accepted);
    const auto linesA = Lines(a.text);
    ASSERT_EQ(linesA.size(), 60u);
    EXPECT_EQ(linesA[0], "2024/03/05 10:00:00;20.0 \xB0"
                         "C;50.0 %");
    const PageOutcome b = decoder.decode(last.bytes());
    EXPECT_EQ(b.text, "2024/03/05 12:00:00;0.1 \xB0"
                      "C;0.2 %\r\n"
                      "2024/03/05 12:01:00;0.3 \xB0"
                      "C;0.4 %\r\n\r\n\r\n");
    EXPECT_EQ(decoder.reportCount(), 2) << "the pages with samples";

    struct Case {
        std::string page;
        PageResult result;
        PageNote note;
        const char* text;
    };
    // In ring mode, report pages and unknown types are ignored as UnusedPage. A last ring page of
    // 240 used bytes is accepted despite a bad checksum, but a report last page is rejected.
    const Case cases[] = {
        {MemoryPage{.type = pt::kRingEmpty}.bytes(), PageResult::Ignored, PageNote::EmptyPage, ""},
        {MemoryPage{.type = pt::kReportFirst}.bytes(), PageResult::Ignored, PageNote::UnusedPage,
         ""},
        {MemoryPage{.type = 0x42}.bytes(), PageResult::Ignored, PageNote::UnusedPage, ""},
        {MemoryPage{.type = pt::kRingFull, .badChecksum = true}.bytes(), PageResult::Rejected,
         PageNote::None, ""},
        {MemoryPage{.type = pt::kRingLast, .used = 240, .badChecksum = true}.bytes(),
         PageResult::Accepted, PageNote::None, "\r\n\r\n"},
        {MemoryPage{.type = pt::kReportLast, .used = 240, .badChecksum = true}.bytes(),
         PageResult::Rejected, PageNote::None, ""},
    };
    for (const auto& c : cases) {
        const PageOutcome out = decoder.decode(c.page);
        EXPECT_EQ(out.result, c.result) << int(std::uint8_t(c.page[0]));
        EXPECT_EQ(out.note, c.note) << int(std::uint8_t(c.page[0]));
        EXPECT_EQ(out.text, c.text) << int(std::uint8_t(c.page[0]));
    }
    // None of the cases adds a report.
    EXPECT_EQ(decoder.reportCount(), 2);
}

} // namespace
} // namespace qv7
