/*
 * Checks that ListCheckedDataFile reports the header checks and the seal result before anything
 * the listing itself finds. Each case writes one file and may seal it with SealFile. It may then
 * overwrite one reading with "99.9" so the seal no longer matches, and opens the file with a
 * ScriptedPrompt. The case compares the returned status, the prompt texts in the order shown and,
 * for Ok cases, the compliance flag and the number of list rows. The shared file pieces (preamble,
 * separator, report end, seal text) come from DocumentFixtures.
 */
#include "analysis/DataFileOpening.h"

#include "analysis/DocumentTexts.h"
#include "comm/LinkTexts.h"
#include "common/ScriptedPrompt.h"
#include "storage/DataFile.h"
#include "storage/Seal.h"
#include "tests/DocumentFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace qv7 {
namespace {

using test::kDataPreamble;
using test::kHeaderKX420;
using test::kReportEnd;
using test::kSeal;
using test::kSeparator;

// Inherits write() from test::ScratchFolder; the loop below uses the path that write() returns.
class DataFileOpeningTest : public test::ScratchFolder {};

// Builds a one-report file: header, data preamble, the "Report1" title line, separator, the given
// sample lines, then the report end.
std::string OneReport(const std::string& header, const std::string& samples) {
    return header + kDataPreamble + "Report1\r\r\n" + kSeparator + samples + kReportEnd;
}

// The literals are split after \xB0 because a hex escape keeps consuming hex digits, so "\xB0C"
// would be read as one escape instead of 0xB0 followed by C.
constexpr char kTwoSamples[] = "2024/03/01 10:00:00;20.1 \xB0"
                               "C;45.0 %\r\r\n"
                               "2024/03/01 10:05:00;20.3 \xB0"
                               "C;46.0 %\r\r\n";
// A line begun like a sample and cut short.
constexpr char kCutSample[] = "2024/03/01 10:1\r\r\n";

// Builds the expected damaged-lines warning for the given count; snprintf truncates any text
// longer than the 160-byte buffer.
std::string DamagedLinesText(int count) {
    char text[160];
    std::snprintf(text, sizeof text, kWarnDamagedLinesFormat, count);
    return text;
}

// The header's checks and the seal are told before anything the listing finds, in the
// same order whatever reads the file first.
TEST_F(DataFileOpeningTest, ChecksAreToldBeforeWhatTheListingFinds) {
    // Ends in ten asterisks instead of eleven, which is what earns kPriorVersionWarning in the
    // third case.
    const std::string priorVersionHeader =
        "********** Quorvana7 KX420-2   matr:00123456  Instr ID:ROOM 12 Location:Lab 3**********"
        "\r\r\n";
    // An unrecognised model and an empty location; the case expects the compliance warning to come
    // before kNotRecognized.
    const std::string unknownModelWithoutLocation =
        "********** Quorvana7 ZZ999-9   matr:00123456  Instr ID:ROOM 12 Location:***********"
        "\r\r\n";
    struct Case {
        const char* what;
        std::string content;
        bool seal;                     // sealed as the program seals a download
        const char* changedAfterwards; // a reading changed to 99.9 after sealing, if given
        DocumentStatus status;
        bool compliant;
        std::vector<std::string> told;
    };
    // kSeal is appended as plain text in the second and third cases rather than produced by
    // SealFile, and both cases expect it to count as a broken seal.
    const Case cases[] = {
        {"sealed and whole",
         OneReport(kHeaderKX420, kTwoSamples),
         true,
         nullptr,
         DocumentStatus::Ok,
         true,
         {}},
        {"a broken seal and no report",
         std::string(kHeaderKX420) + kDataPreamble + kSeal,
         false,
         nullptr,
         DocumentStatus::NoData,
         false,
         {kNotCompliantWarning, kErrNoDataFound}},
        {"a prior version, a broken seal and a cut line",
         OneReport(priorVersionHeader, std::string(kTwoSamples) + kCutSample) + kSeal,
         false,
         nullptr,
         DocumentStatus::Ok,
         false,
         {kPriorVersionWarning, kNotCompliantWarning, DamagedLinesText(1)}},
        {"an unknown model without location and a cut line",
         OneReport(unknownModelWithoutLocation, std::string(kCutSample) + kTwoSamples),
         false,
         nullptr,
         DocumentStatus::Ok,
         false,
         {kNotCompliantWarning, texts::kNotRecognized, DamagedLinesText(1)}},
        {"a sealed file changed afterwards",
         OneReport(kHeaderKX420, kTwoSamples),
         true,
         "20.1",
         DocumentStatus::Ok,
         false,
         {kNotCompliantWarning}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case overwrites the same file.dlg, so nothing carries over from the previous case.
        const std::string path = write("file.dlg", c.content);
        if (c.seal) {
            ASSERT_TRUE(SealFile(path));
        }
        // The first occurrence of the reading, four characters long, is replaced after sealing, so
        // the seal no longer matches the bytes.
        if (c.changedAfterwards) {
            std::ifstream in(path, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), {});
            bytes.replace(bytes.find(c.changedAfterwards), 4, "99.9");
            write("file.dlg", bytes);
        }
        DataDocument document;
        ScriptedPrompt prompt;
        const CheckedDataFile opened = ListCheckedDataFile(document, path, prompt);
        EXPECT_EQ(opened.status, c.status);
        EXPECT_EQ(prompt.texts(), c.told);
        if (c.status == DocumentStatus::Ok) {
            EXPECT_EQ(opened.identity.compliant, c.compliant);
            // A single-report file lists four rows in every Ok case, and the cut sample line
            // leaves that count unchanged.
            EXPECT_EQ(document.listRows().size(), 4u);
        }
    }
}

} // namespace
} // namespace qv7
