/*
 * Tests how OpenDocument opens history and data files, takes over a download, saves and closes,
 * checked through the DataDocument, path string and ScriptedPrompt it is built on. Messages are
 * checked by looking for exact texts the prompt recorded, and `prompt.shown` is cleared before
 * each step whose messages matter. This keeps one step's messages from satisfying a later check.
 */
#include "analysis/OpenDocument.h"

#include "analysis/DocumentTexts.h"
#include "comm/LinkTexts.h"
#include "common/ScriptedPrompt.h"
#include "storage/ContinuousDump.h"
#include "tests/DocumentFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv7 {
namespace {

using test::kHeaderKX420;
using test::kHistoryPreamble;
using test::TwoReportDataFile;

// The three members above `doc` must stay declared before it, since members are built in
// declaration order and `doc` is built from them.
class OpenDocumentTest : public test::ScratchFolder {
  protected:
    DataDocument data;
    std::string path;
    ScriptedPrompt prompt;
    OpenDocument doc{data, path, prompt};

    // Matches whole texts only, so a message that merely contains `text` does not count.
    bool told(std::string_view text) const {
        const auto texts = prompt.texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// Two downloads of a ring-memory logger, a gap of two hours between them.
std::string HistoryWithGap(const std::string& header = kHeaderKX420) {
    // Both blocks name the same logger. The first ends at 07:02 and the second starts at 08:59.
    // loadHistory counts this as exactly one overrun event, as the test at 105 expects.
    return header + kHistoryPreamble +
           "#### 00123456 - 2024/05/01 08:00:00 ####\r\r\n"
           "2024/05/01 07:00:00;21.0 \xB0"
           "C;50.0 %\r\r\n"
           "2024/05/01 07:01:00;21.2 \xB0"
           "C;50.5 %\r\r\n"
           "2024/05/01 07:02:00;21.4 \xB0"
           "C;51.0 %\r\r\n"
           "#### 00123456 - 2024/05/01 09:00:00 ####\r\r\n"
           "2024/05/01 08:59:00;22.0 \xB0"
           "C;52.0 %\r\r\n";
}

// Swaps the first "KX420-2" for `model`, replacing 7 characters. The file must contain that
// string, because `find` returning npos makes `replace` throw std::out_of_range.
std::string WithModel(std::string file, const std::string& model) {
    const auto at = file.find("KX420-2");
    return file.replace(at, 7, model);
}

// An empty `content` means the path points at a file that is never written. Each case clears the
// prompt, so its checks see only its own messages.
TEST_F(OpenDocumentTest, LoadDrfTellsWhatFileOpenDoesNot) {
    struct Case {
        const char* what;
        std::string content; // empty: no file at all
        bool loaded;
        std::vector<std::string> toldTexts;
        std::vector<std::string> notToldTexts;
    };
    // Each case lists messages that must appear and messages that must not. An unknown model
    // loaded as history shows kInstrumentTypeNotRecognized, not the texts::kNotRecognized that
    // `open` shows in the next test.
    const Case cases[] = {
        {"a history file with a gap",
         HistoryWithGap(),
         true,
         {texts::kOverrunEventsDetected},
         {kNotContinuousMemoryFile, kInstrumentTypeNotRecognized}},
        {"a normal-memory data file",
         TwoReportDataFile(),
         true,
         {kNotContinuousMemoryFile},
         {kInstrumentTypeNotRecognized}},
        {"a model that is no known logger",
         WithModel(HistoryWithGap(), "ZZ999-9"),
         true,
         {kInstrumentTypeNotRecognized},
         {texts::kNotRecognized, kNotContinuousMemoryFile}},
        {"no file", {}, false, {kHistoryUnreadable}, {kErrOpenSelectedFile}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompt.shown.clear();
        const std::string file =
            c.content.empty() ? (dir_ / "missing.dlg").string() : write("drf.dlg", c.content);
        EXPECT_EQ(doc.loadHistory(file), c.loaded);
        EXPECT_EQ(doc.isOpen(), c.loaded);
        for (const auto& text : c.toldTexts)
            EXPECT_TRUE(told(text)) << text;
        for (const auto& text : c.notToldTexts)
            EXPECT_FALSE(told(text)) << text;
    }
}

// An unknown model still opens, and the instrument kind comes out as kKindKX420. Reopening a known
// file afterwards must not repeat the message.
TEST_F(OpenDocumentTest, FileOpenTellsAModelThatIsNoKnownLogger) {
    EXPECT_TRUE(doc.open(write("odd.dlg", WithModel(TwoReportDataFile(), "ZZ999-9"))));
    EXPECT_TRUE(told(texts::kNotRecognized));
    EXPECT_EQ(data.instrument.GetKind(), kKindKX420);

    prompt.shown.clear();
    doc.close();
    EXPECT_TRUE(doc.open(write("known.dlg", TwoReportDataFile())));
    EXPECT_FALSE(told(texts::kNotRecognized));
}

// Overrun events belong to the file that is open. Closing clears them, opening another file
// replaces them, and a failed open also drops them.
TEST_F(OpenDocumentTest, OverrunEventsGoWithTheFileTheyWereFoundIn) {
    const std::string history = write("hist.dlg", HistoryWithGap());
    const std::string data2 = write("data.dlg", TwoReportDataFile());

    ASSERT_TRUE(doc.loadHistory(history));
    EXPECT_EQ(doc.overruns().count, 1);
    doc.close();
    EXPECT_EQ(doc.overruns().count, 0);
    EXPECT_TRUE(doc.overruns().lines.empty());

    ASSERT_TRUE(doc.loadHistory(history));
    ASSERT_TRUE(doc.open(data2));
    EXPECT_EQ(doc.overruns().count, 0);
    EXPECT_TRUE(doc.overruns().lines.empty());

    // A file that fails to open leaves nothing open, and no events of the one before.
    ASSERT_TRUE(doc.loadHistory(history));
    EXPECT_FALSE(doc.open((dir_ / "missing.dlg").string()));
    EXPECT_FALSE(doc.isOpen());
    EXPECT_EQ(doc.overruns().count, 0);
}

// Only adoptDownload(true) marks the document unsaved, and a successful saveAs clears that mark.
// Closing empties the shared path and the data entries.
TEST_F(OpenDocumentTest, NewSessionOffersToSaveOnlyAnUnsavedDownload) {
    const std::string file = write("dump.dlg", TwoReportDataFile());
    ASSERT_TRUE(doc.open(file));
    EXPECT_FALSE(doc.hasUnsavedDownload());

    // What a finished normal-memory download leaves open.
    doc.adoptDownload(true);
    EXPECT_TRUE(doc.hasUnsavedDownload());
    EXPECT_TRUE(doc.saveAs((dir_ / "copy.dlg").string()));
    EXPECT_FALSE(doc.hasUnsavedDownload());

    doc.close();
    EXPECT_FALSE(doc.isOpen());
    EXPECT_FALSE(doc.hasUnsavedDownload());
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(data.entryCount(), 0);
}

} // namespace
} // namespace qv7
