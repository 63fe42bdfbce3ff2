#include "common/TextStream.h"
#include "TempDir.h"
#include "common/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv7 {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = test::UniqueTempDir(std::string("qv7-text-") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string file(const char* name) const { return (dir_ / name).string(); }
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
};

TEST_F(TextFileTest, WritingPutsCrLfAndAFormatsCrLfBecomesCrCrLf) {
    TextFileWriter w;
    ASSERT_TRUE(w.open(file("a.txt")));
    w.write("line one\n");
    w.write("report header\r\n");
    w.write("21.5 \xB0"
            "C;no end");
    ASSERT_TRUE(w.close());
    EXPECT_EQ(bytesOf(file("a.txt")), "line one\r\nreport header\r\r\n21.5 \xB0"
                                      "C;no end");
}

TEST_F(TextFileTest, ReadingGivesBackWhatWasWritten) {
    const std::string text = "first\nheader\r\n\nlast without end";
    TextFileWriter w;
    ASSERT_TRUE(w.open(file("b.txt")));
    w.write(text);
    ASSERT_TRUE(w.close());

    std::string whole;
    ASSERT_TRUE(ReadTextFile(file("b.txt"), whole));
    EXPECT_EQ(whole, text);

    TextFileReader r;
    ASSERT_TRUE(r.open(file("b.txt")));
    std::string line;
    std::vector<std::string> lines;
    std::vector<bool> ended;
    while (r.readLine(line)) {
        lines.push_back(line);
        ended.push_back(r.lineHadNewline());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "header\r", "", "last without end"}));
    EXPECT_EQ(ended, (std::vector<bool>{true, true, true, false}));
}

TEST_F(TextFileTest, LongLinesAndLinesAcrossReadChunksComeWhole) {
    // Lines longer than any buffer, and a CR LF split between two reads from the disk.
    const std::string longLine(200000, 'x');
    std::string text = longLine + "\n";
    text += std::string(65535 - text.size() % 65536, 'y') + "\n" + "tail\n";
    TextFileWriter w;
    ASSERT_TRUE(w.open(file("c.txt")));
    w.write(text);
    ASSERT_TRUE(w.close());

    TextFileReader r;
    ASSERT_TRUE(r.open(file("c.txt")));
    std::string line;
    ASSERT_TRUE(r.readLine(line));
    EXPECT_EQ(line, longLine);
    ASSERT_TRUE(r.readLine(line));
    EXPECT_EQ(line.find_first_not_of('y'), std::string::npos);
    ASSERT_TRUE(r.readLine(line));
    EXPECT_EQ(line, "tail");
    EXPECT_FALSE(r.readLine(line));
}

TEST_F(TextFileTest, AppendKeepsWhatIsThere) {
    TextFileWriter w;
    ASSERT_TRUE(w.open(file("d.txt")));
    w.write("a\n");
    w.close();
    ASSERT_TRUE(w.open(file("d.txt"), TextFileWriter::Mode::Append));
    w.write("b\n");
    w.close();
    EXPECT_EQ(bytesOf(file("d.txt")), "a\r\nb\r\n");
}

TEST_F(TextFileTest, OpeningAMissingFileFails) {
    TextFileReader r;
    EXPECT_FALSE(r.open(file("missing.txt")));
    TextFileWriter w;
    EXPECT_FALSE(w.open(file("no/such/folder.txt")));
    EXPECT_NE(w.error(), 0);
}

TEST_F(TextFileTest, AtomicReplaceLeavesOldFileUntilCommit) {
    ASSERT_TRUE(WriteTextFileAtomically(file("e.txt"), "old\n"));
    {
        AtomicTextFile f(file("e.txt"));
        ASSERT_TRUE(f.open());
        f.write("new, never committed\n");
        EXPECT_EQ(bytesOf(file("e.txt")), "old\r\n");
    }
    EXPECT_EQ(bytesOf(file("e.txt")), "old\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "nothing is left beside the file";

    ASSERT_TRUE(WriteTextFileAtomically(file("e.txt"), "new\n"));
    EXPECT_EQ(bytesOf(file("e.txt")), "new\r\n");
}

TEST_F(TextFileTest, AtomicReplaceIntoMissingFolderFailsCleanly) {
    EXPECT_FALSE(WriteTextFileAtomically(file("none/f.txt"), "x\n"));
}

TEST(TextStream, InMemoryConversion) {
    EXPECT_EQ(ToDiskText("a\nb\r\n"), "a\r\nb\r\r\n");
    EXPECT_EQ(FromDiskText("a\r\nb\r\r\nc\rd"), "a\nb\r\nc\rd");
    EXPECT_EQ(FromDiskText(ToDiskText("x\r\n\n\r")), "x\r\n\n\r");
}

} // namespace
} // namespace qv7
