// Opening data, history and archive files: what the header line says, which warnings a
// file earns, and the comment block with its new seal.

#include "storage/DataFile.h"
#include "common/ScriptedPrompt.h"
#include "common/TextStream.h"
#include "storage/CommentBlock.h"
#include "storage/DumpFileFormat.h"

#include "TempDir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv7 {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the \r bytes, so comparisons see the file exactly as stored.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A failed ASSERT here returns only from this helper, not from the calling test, though the
// failure is still recorded.
void WriteText(const std::string& path, const std::string& text) {
    TextFileWriter w;
    ASSERT_TRUE(w.open(path));
    w.write(text);
    ASSERT_TRUE(w.close());
}

// The "45.0" and "21.5" readings are the texts that later tests overwrite to break the seal.
const std::string kBody = "\r\n\r\n  DATE      TIME    TEMP   REL HUMID\r\n\r\nReport1\r\n"
                          "---------------------------------\r\n"
                          "2024/03/01 10:00:00;21.5 \xB0"
                          "C;45.0 %RH\r\n\r\n\r\n";

// Eleven closing asterisks by default; passing ten gives the header that the cases treat as
// written by a prior version.
std::string Header(const std::string& location, const char* closing = "***********") {
    return "********** Quorvana7 KX420-2   matr:12345678  Instr ID:     Cold room 1 Location:" +
           location + closing;
}

// Parsing trims the padding before the user code ("     Cold room 1" gives "Cold room 1"), keeps
// "-1" as text and leaves every field empty on a line without the markers. FormatHeaderLine writes
// the user code with its padding as given.
TEST(HeaderLine, ParsesTheTextsBetweenTheMarkers) {
    struct Case {
        std::string line;
        const char* model;
        const char* serial;
        const char* userCode;
        const char* location;
        // Whether the header closes with eleven asterisks rather than ten.
        bool eleven;
        bool recognized;
    };
    const Case cases[] = {
        {Header("Hall B"), "KX420-2", "12345678", "Cold room 1", "Hall B", true, true},
        {Header("Hall B", "**********"), "KX420-2", "12345678", "Cold room 1", "Hall B", false,
         true},
        {Header(""), "KX420-2", "12345678", "Cold room 1", "", true, true},
        {Header("-1"), "KX420-2", "12345678", "Cold room 1", "-1", true, true},
        {"  DATE      TIME    TEMP", "", "", "", "", false, false},
    };
    for (const Case& c : cases) {
        const HeaderFields h = ParseHeaderLine(c.line);
        EXPECT_EQ(h.model, c.model) << c.line;
        EXPECT_EQ(h.serialNumber, c.serial) << c.line;
        EXPECT_EQ(h.userCode, c.userCode) << c.line;
        EXPECT_EQ(h.location, c.location) << c.line;
        EXPECT_EQ(h.elevenAsterisks, c.eleven) << c.line;
        EXPECT_EQ(h.recognized, c.recognized) << c.line;
    }
    // The user code goes into the header as the instrument holds it.
    EXPECT_EQ(FormatHeaderLine("KX410", "00000001", "           Van 3", "Depot"),
              "********** Quorvana7 KX410   matr:00000001  Instr ID:           Van 3 "
              "Location:Depot***********");
}

// Each test gets a fresh unique folder, wiped before and after, and make() rewrites the single
// data.dlg in it on every call.
class DataFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string make(const std::string& header, bool seal, const std::string& body = kBody) {
        WriteText(file, header + "\r\n" + body);
        if (seal) {
            EXPECT_TRUE(SealFile(file));
        }
        return file;
    }

    // Members initialise in declaration order, so dir must stay above file, which is built from
    // it.
    const fs::path dir = test::UniqueTempDir("qv7-datafile-test");
    const std::string file = (dir / "data.dlg").string();
    ScriptedPrompt prompt;
};

// Each failing condition yields exactly one warning, and the same list reaches both the prompt and
// check.warnings. A location of "-1" or an empty location is not compliant even under a valid
// seal. A ten-asterisk header under a valid seal gets only the prior-version text, not the
// compliance one as well.
TEST_F(DataFileTest, OpenChecksShowOneWarningPerFailedCondition) {
    const std::string prior = "WARNING:\nThis file has been downloaded by using a prior Quorvana7 "
                              "version with respect to the 2.5.\nThis file is not in compliances "
                              "with EN12830";
    const std::string notCompliant = "WARNING:\nDATA NOT COMPLIANT TO EN12830.";
    struct Case {
        const char* name;
        std::string header;
        bool seal;
        bool changeSample;
        std::vector<std::string> warnings;
        bool compliant;
    };
    const Case cases[] = {
        {"sealed", Header("Hall B"), true, false, {}, true},
        {"sample changed", Header("Hall B"), true, true, {notCompliant}, false},
        {"no seal", Header("Hall B"), false, false, {notCompliant}, false},
        {"location -1", Header("-1"), true, false, {notCompliant}, false},
        {"location empty, seal valid", Header(""), true, false, {notCompliant}, false},
        {"ten asterisks", Header("Hall B", "**********"), true, false, {prior}, false},
    };
    for (const Case& c : cases) {
        make(c.header, c.seal);
        if (c.changeSample) {
            std::string bytes = ReadBytes(file);
            bytes.replace(bytes.find("45.0"), 4, "46.0");
            // The temporary ofstream writes and closes at the end of this statement, before the
            // check reads the file.
            std::ofstream(file, std::ios::binary) << bytes;
        }
        // Cleared so each case's expected list is compared against that case's texts alone.
        prompt.shown.clear();
        const OpenCheck check = CheckDataFile(file, prompt);
        ASSERT_TRUE(check.opened);
        EXPECT_EQ(prompt.texts(), c.warnings) << c.name;
        EXPECT_EQ(check.warnings, c.warnings) << c.name;
        EXPECT_EQ(check.compliance.compliant, c.compliant) << c.name;
        EXPECT_EQ(check.header.serialNumber, "12345678") << c.name;
    }
    EXPECT_FALSE(CheckDataFile((dir / "none.dlg").string(), prompt).opened);
}

// The line after the header picks the kind: "CONT MEMORY REPORT" gives History, "ARCHIVE REPORT"
// gives Archive, and a normal body gives Data.
TEST_F(DataFileTest, KindAndModelComeFromTheFirstLines) {
    make(Header("Hall B"), false, std::string("********** CONT MEMORY REPORT **********\r\n"));
    OpenCheck check = CheckDataFile(file, prompt);
    EXPECT_EQ(check.kind, FileKind::History);
    EXPECT_TRUE(check.modelRecognized);
    make(Header("Hall B"), false, std::string("********** ARCHIVE REPORT **********\r\n"));
    EXPECT_EQ(CheckDataFile(file, prompt).kind, FileKind::Archive);
    make(Header("Hall B"), false);
    EXPECT_EQ(CheckDataFile(file, prompt).kind, FileKind::Data);
}

// The first comment uses "\n" and the second "\r\n". Both come back as "\r\n" breaks. The second
// write replaces the block and leaves the seal valid.
TEST_F(DataFileTest, CommentsAreWrittenReadAndResealed) {
    make(Header("Hall B"), true);
    // The same pair with its second value false is what the changed-file test passes, and that
    // write is then not resealed.
    const ComplianceState sealing{true, true};
    const std::string desc = FormatChannelDescriptions({"Freezer", "Door"});
    ASSERT_TRUE(WriteComments(file, desc, "Probe moved\nDoor left open", sealing, prompt).resealed);
    // Replacing the block must not stack a second one.
    ASSERT_TRUE(WriteComments(file, desc, "Probe moved\r\nDoor closed", sealing, prompt).resealed);
    EXPECT_TRUE(prompt.shown.empty());

    const FileComments read = ReadComments(file, prompt);
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.channelDescriptions, "CH_DESC*Freezer*Door*END_CH_DESC");
    EXPECT_EQ(ParseChannelDescriptions(read.channelDescriptions),
              (std::vector<std::string>{"Freezer", "Door"}));
    EXPECT_EQ(read.comment, "Probe moved\r\nDoor closed");
    EXPECT_TRUE(VerifySeal(file).valid());

    // The block sits after the header and three blank lines, between the COMMENTS marker and a
    // closing slash line, with the descriptions line first. Every line in the rewritten file ends
    // in \r\r\n.
    const std::string expectedTop =
        Header("Hall B") +
        "\r\r\n\r\r\n\r\r\n///////////////////////COMMENTS////////////////\r\r\n"
        "CH_DESC*Freezer*Door*END_CH_DESC\r\r\nProbe moved\r\r\nDoor closed\r\r\n"
        "///////////////////////////////////////////////\r\r\n\r\r\n"
        "  DATE      TIME    TEMP   REL HUMID\r\r\n";
    const std::string bytes = ReadBytes(file);
    EXPECT_EQ(bytes.substr(0, expectedTop.size()), expectedTop);
    // The first and last occurrences of "QV07" coincide, so no second seal marker remains after
    // resealing twice.
    EXPECT_EQ(bytes.find("QV07"), bytes.rfind("QV07")) << "one seal line";
}

// Changing a reading after sealing makes WriteComments still write the comment but not reseal, so
// the seal stays invalid.
TEST_F(DataFileTest, ACommentDoesNotMakeAChangedFileCompliant) {
    make(Header("Hall B"), true);
    std::string bytes = ReadBytes(file);
    bytes.replace(bytes.find("21.5"), 4, "11.5");
    std::ofstream(file, std::ios::binary) << bytes;
    const CommentWriteResult r = WriteComments(file, "", "checked", {true, false}, prompt);
    EXPECT_TRUE(r.written);
    EXPECT_FALSE(r.resealed);
    EXPECT_FALSE(VerifySeal(file).valid());
}

// A comment holding a slash run with a sample-shaped line, or the "QV07" text, is refused. The
// file keeps its bytes, and one message is shown per refusal.
TEST_F(DataFileTest, CommentsThatWouldBreakTheFileAreRefused) {
    make(Header("Hall B"), true);
    const std::string before = ReadBytes(file);
    EXPECT_FALSE(WriteComments(file, "", "a\n////\n2024/01/01 00:00:00;1.0 C", {true, true}, prompt)
                     .written);
    EXPECT_FALSE(WriteComments(file, "", "ok\nQV07FAKE", {true, true}, prompt).written);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(prompt.shown.size(), 2u);
}

TEST_F(DataFileTest, ABlockBelowTheTenthLineIsNoCommentBlock) {
    std::string body;
    for (int i = 0; i < 9; ++i)
        body += "\r\n";
    make(Header("Hall B"), false,
         body + "///////////////////////COMMENTS////////////////\r\nCH_DESC*a*END_CH_DESC\r\n"
                "note\r\n///////////////////////////////////////////////\r\n");
    EXPECT_FALSE(ReadComments(file, prompt).found);
    make(Header("Hall B"), false,
         "\r\n\r\n///////////////////////COMMENTS////////////////\r\nCH_DESC*a*END_CH_DESC\r\n"
         "note\r\n///////////////////////////////////////////////\r\n");
    const FileComments found = ReadComments(file, prompt);
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.comment, "note");
}

} // namespace
} // namespace qv7
