/*
 * Tests the text file layer. TextFileWriter turns each LF into CR LF on disk, so a CR LF already
 * in the text becomes CR CR LF. The readers and FromDiskText undo exactly that step.
 * TextFileReader hands back whole lines, cut lines, pieces of at most kMaxLineLength or views of
 * its buffer, and must give the same lines from a path as from TextSource::Bytes. Writer modes
 * decide whether an existing file, or a link, may be written. AtomicTextFile leaves the target
 * untouched until a commit. Each fixture test works in its own folder from UniqueTempDir and
 * removes it afterwards.
 */
#include "common/TextStream.h"
#include "TempDir.h"
#include "common/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <tuple>
#include <vector>

namespace qv7 {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name goes into the folder prefix, and mkdtemp makes the name unique, so tests
        // running side by side never meet.
        dir_ = test::UniqueTempDir(std::string("qv7-text-") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string file(const char* name) const { return (dir_ / name).string(); }
    std::string write(const char* name, const std::string& bytes) const {
        // Raw bytes, written without the LF conversion, so a test can set the exact bytes on disk.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return file(name);
    }
    // Reads raw bytes, so the CR added by the writer shows in the comparison.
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
    // Only the LF gains a CR, so the CR already there stays and the line ends as CR CR LF.
    w.write("report header\r\n");
    // Text with no line end is written exactly as given.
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
    // The reader removes only the CR the writer added, so "header\r" keeps its own CR; "\n\n"
    // gives an empty line.
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "header\r", "", "last without end"}));
    // lineHadNewline is false only for the last line, which ends at end of file.
    EXPECT_EQ(ended, (std::vector<bool>{true, true, true, false}));
}

TEST_F(TextFileTest, LinesAcrossReadChunksComeWhole) {
    // A CR LF split between two reads from the disk.
    std::string text = std::string(65535, 'y') + "\n" + "tail\n";
    TextFileWriter w;
    ASSERT_TRUE(w.open(file("c.txt")));
    w.write(text);
    ASSERT_TRUE(w.close());

    TextFileReader r;
    ASSERT_TRUE(r.open(file("c.txt")));
    std::string line;
    ASSERT_TRUE(r.readLine(line));
    EXPECT_EQ(line, std::string(65535, 'y'));
    ASSERT_TRUE(r.readLine(line));
    EXPECT_EQ(line, "tail");
    EXPECT_FALSE(r.readLine(line));
}

TEST_F(TextFileTest, LongLinesComeCutOrInPiecesThatJoinToTheLine) {
    constexpr std::size_t max = TextFileReader::kMaxLineLength;
    // Lines around the limit, with a CR LF, a CR CR LF or a lone CR where a piece ends.
    const std::vector<std::string> lines = {
        std::string(max, 'a'),
        std::string(max - 1, 'b') + "\r",
        std::string(max, 'c') + "\r",
        std::string(max + 1, 'd'),
        std::string(max, 'e') + "\rf",
        std::string(3 * max + 7, 'g'),
        "short",
        std::string(2 * max, 'h'), // the last, without a line end
    };
    std::string disk;
    // Lines are joined with CR LF, except after the last.
    for (std::size_t i = 0; i < lines.size(); ++i)
        disk += lines[i] + (i + 1 < lines.size() ? "\r\n" : "");
    const std::string path = write("long.txt", disk);

    TextFileReader pieces;
    ASSERT_TRUE(pieces.open(path));
    // Pieces are appended to the last entry, and a new entry starts at each line end; the empty
    // entry left after the final end is dropped below.
    std::vector<std::string> joined(1);
    std::vector<bool> ended;
    std::string piece;
    while (pieces.readPiece(piece)) {
        // No piece may be longer than max, even when the line is longer.
        EXPECT_LE(piece.size(), max);
        joined.back() += piece;
        if (pieces.pieceEndsLine()) {
            ended.push_back(pieces.lineHadNewline());
            joined.emplace_back();
        }
    }
    joined.pop_back();
    EXPECT_EQ(joined, lines);
    // Only the last line, the one with no line end, reports no newline.
    EXPECT_EQ(ended, (std::vector<bool>{true, true, true, true, true, true, true, false}));

    TextFileReader cut;
    ASSERT_TRUE(cut.open(path));
    std::string line;
    for (const std::string& expected : lines) {
        ASSERT_TRUE(cut.readLine(line));
        // readLine keeps the first max characters and skips the rest of the line. So the 'c' line,
        // max plus its own CR, has max+1 characters and reports lineTruncated.
        EXPECT_EQ(line, expected.substr(0, max));
        EXPECT_EQ(cut.lineTruncated(), expected.size() > max);
    }
    EXPECT_FALSE(cut.readLine(line));
    EXPECT_FALSE(cut.failed());
}

// The loaders read large files through views of the reader's buffer: each file must give
// the same lines, line ends and cuts as the copying reader, at chunk edges and past the
// longest line alike.
TEST_F(TextFileTest, ViewedLinesAreTheCopiedLines) {
    constexpr std::size_t max = TextFileReader::kMaxLineLength;
    // The cases cover CR CR LF and long lines near the 64 KiB mark, lines just over max, a line
    // over three times max and an empty file.
    const std::vector<std::string> files = {
        "a\r\nb\r\r\n\r\nlast",
        std::string(65535, 'y') + "\r\n" + "tail\r\n",
        std::string(65534, 'x') + "\r\r\n" + std::string(70000, 'z') + "\r\nend\r\n",
        std::string(max, 'c') + "\r\r\n" + std::string(max + 1, 'd') + "\r\nshort\r\n" +
            std::string(3 * max + 7, 'g'),
        "",
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string name = "view" + std::to_string(i) + ".txt";
        const std::string path = write(name.c_str(), files[i]);
        TextFileReader copying;
        TextFileReader viewing;
        ASSERT_TRUE(copying.open(path));
        ASSERT_TRUE(viewing.open(path));
        std::string copied;
        std::string_view viewed;
        for (;;) {
            const bool more = copying.readLine(copied);
            // Both readers must agree on whether another line came before comparing it.
            ASSERT_EQ(viewing.readLine(viewed), more);
            if (!more)
                break;
            EXPECT_EQ(viewed, copied);
            EXPECT_EQ(viewing.lineHadNewline(), copying.lineHadNewline());
            EXPECT_EQ(viewing.lineTruncated(), copying.lineTruncated());
        }
        EXPECT_FALSE(viewing.failed());
    }
}

TEST_F(TextFileTest, OnlyRegularFilesAreRead) {
    const std::string fifo = file("pipe");
    // mkfifo returns 0 on success, so the FIFO exists before the loop.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        int error;
    };
    // A FIFO without a writer would block the open; a device never ends.
    for (const Case& c :
         {Case{fifo, EINVAL}, Case{"/dev/zero", EINVAL}, Case{dir_.string(), EISDIR}}) {
        SCOPED_TRACE(c.path);
        TextFileReader r;
        EXPECT_FALSE(r.open(c.path));
        EXPECT_EQ(r.error(), c.error);
        std::string text;
        EXPECT_FALSE(ReadTextFile(c.path, text));
    }
}

TEST_F(TextFileTest, AppendKeepsWhatIsThere) {
    TextFileWriter w;
    ASSERT_TRUE(w.open(file("d.txt")));
    w.write("a\n");
    w.close();
    // Append keeps "a" and adds after it, converting line ends as usual.
    ASSERT_TRUE(w.open(file("d.txt"), TextFileWriter::Mode::Append));
    w.write("b\n");
    w.close();
    EXPECT_EQ(bytesOf(file("d.txt")), "a\r\nb\r\n");
}

TEST_F(TextFileTest, CreateNewNeverWritesThroughALinkOrOverAFile) {
    const std::string outside = write("outside.txt", "kept");
    fs::create_symlink(outside, dir_ / "planted.txt");
    TextFileWriter w;
    // CreateNew refuses the link even though its target exists. It refuses the existing file with
    // EEXIST, and the file keeps its "kept" bytes.
    EXPECT_FALSE(w.open(file("planted.txt"), TextFileWriter::Mode::CreateNew));
    EXPECT_FALSE(w.open(outside, TextFileWriter::Mode::CreateNew));
    EXPECT_EQ(w.error(), EEXIST);
    EXPECT_EQ(bytesOf(outside), "kept");

    ASSERT_TRUE(w.open(file("fresh.txt"), TextFileWriter::Mode::CreateNew));
    w.write("a\n");
    ASSERT_TRUE(w.close());
    EXPECT_EQ(bytesOf(file("fresh.txt")), "a\r\n");
}

TEST_F(TextFileTest, AppendOwnAddsToTheFileButNeverWritesThroughALink) {
    const std::string outside = write("outside.txt", "kept");
    fs::create_symlink(outside, dir_ / "planted.txt");
    TextFileWriter w;
    // AppendOwn refuses to follow the link and reports ELOOP.
    EXPECT_FALSE(w.open(file("planted.txt"), TextFileWriter::Mode::AppendOwn));
    EXPECT_EQ(w.error(), ELOOP);
    EXPECT_EQ(bytesOf(outside), "kept");

    // The first open creates memo.txt, and the second adds to it.
    for (const char* line : {"a\n", "b\n"}) {
        ASSERT_TRUE(w.open(file("memo.txt"), TextFileWriter::Mode::AppendOwn));
        w.write(line);
        ASSERT_TRUE(w.close());
    }
    EXPECT_EQ(bytesOf(file("memo.txt")), "a\r\nb\r\n");
}

// A loader reads the same lines from a file's bytes in memory as from the file.
TEST_F(TextFileTest, BytesInMemoryGiveTheLinesOfTheFile) {
    // A lone LF ends a line, while a lone CR stays inside one. The line is first, lone lf,
    // cr\rinside, the long x line and end, which makes 5 lines.
    const std::string bytes = "first\r\nlone lf\ncr\rinside\r\n" +
                              std::string(TextFileReader::kMaxLineLength + 5, 'x') + "\r\nend";
    const std::string path = write("same.txt", bytes);
    const auto linesOf = [](const TextSource& source) {
        TextFileReader r;
        EXPECT_TRUE(r.open(source));
        std::vector<std::tuple<std::string, bool, bool>> lines;
        std::string line;
        while (r.readLine(line))
            lines.emplace_back(line, r.lineHadNewline(), r.lineTruncated());
        EXPECT_FALSE(r.failed());
        return lines;
    };
    // The path converts to a TextSource, so one lambda reads both sources.
    const auto fromFile = linesOf(path);
    EXPECT_EQ(fromFile.size(), 5u);
    EXPECT_EQ(linesOf(TextSource::Bytes(bytes)), fromFile);
}

TEST_F(TextFileTest, OpeningAMissingFileFails) {
    TextFileReader r;
    EXPECT_FALSE(r.open(file("missing.txt")));
    TextFileWriter w;
    // A file in a folder that does not exist cannot be created, and error() gives a nonzero errno.
    EXPECT_FALSE(w.open(file("no/such/folder.txt")));
    EXPECT_NE(w.error(), 0);
}

TEST_F(TextFileTest, AtomicReplaceLeavesOldFileUntilCommit) {
    ASSERT_TRUE(WriteTextFileAtomically(file("e.txt"), "old\n"));
    {
        // The write goes elsewhere than e.txt: the old bytes stay while the file is open and after
        // it is destroyed uncommitted, and only e.txt is left in the folder.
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
    // A missing parent folder gives false instead of creating anything.
    EXPECT_FALSE(WriteTextFileAtomically(file("none/f.txt"), "x\n"));
}

TEST(TextStream, InMemoryConversion) {
    // Only the LF gains a CR. FromDiskText turns each CR LF back into LF and keeps a lone CR, so
    // the round trip returns the text unchanged.
    EXPECT_EQ(ToDiskText("a\nb\r\n"), "a\r\nb\r\r\n");
    EXPECT_EQ(FromDiskText("a\r\nb\r\r\nc\rd"), "a\nb\r\nc\rd");
    EXPECT_EQ(FromDiskText(ToDiskText("x\r\n\n\r")), "x\r\n\n\r");
}

} // namespace
} // namespace qv7
