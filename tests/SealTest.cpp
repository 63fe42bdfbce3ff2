// The seal of data files: the bytes it appends, what makes a file fail its check, and
// that the streamed digest is the one the Windows program took over its temporary copy
// of the key and the file.

#include "storage/Seal.h"
#include "common/ScriptedPrompt.h"
#include "common/Sha1.h"
#include "common/TextStream.h"

#include "TempDir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace qv7 {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A small data file as a download writes it (every "\r\n" stored as CR CR LF).
const std::string kDataText =
    "********** Quorvana7 KX420-2   matr:12345678  Instr ID:    Cold room 1 Location:Hall "
    "B***********\r\n\r\n\r\n  DATE      TIME    TEMP   REL HUMID\r\n\r\nReport1\r\n"
    "---------------------------------\r\n2024/03/01 10:00:00;21.5 \xB0"
    "C;45.0 %RH\r\n2024/03/01 10:01:00;21.6 \xB0"
    "C;45.2 %RH\r\n\r\n\r\n";

// The digest as the Windows program took it: the key pieces, then a text-mode copy of
// every line but the seal lines, in a temporary file whose raw bytes are hashed.
std::string DigestThroughTemporaryCopy(const std::string& path, const std::string& tempPath) {
    TextFileWriter temp;
    EXPECT_TRUE(temp.open(tempPath));
    temp.write("KORVENSAPLAZZOVERIMANTEL72804QUINTARELMOSFIDA7TEOFRASTIVELLUNKO");
    // Lines of any length, as the copy took them.
    std::string text;
    EXPECT_TRUE(ReadTextFile(path, text));
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto nl = rest.find('\n');
        const std::string_view line = rest.substr(0, nl == std::string_view::npos ? nl : nl + 1);
        if (!line.starts_with("QV07"))
            temp.write(line);
        rest.remove_prefix(line.size());
    }
    temp.close();
    const std::string digest = Sha1Hex(ReadBytes(tempPath));
    fs::remove(tempPath);
    return digest;
}

class SealTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        TextFileWriter w;
        ASSERT_TRUE(w.open(file));
        w.write(kDataText);
        ASSERT_TRUE(w.close());
    }
    void TearDown() override { fs::remove_all(dir); }

    const fs::path dir = test::UniqueTempDir("qv7-seal-test");
    const std::string file = (dir / "data.dlg").string();
};

TEST_F(SealTest, SealLineIsAppendedAsTheWindowsProgramStoredIt) {
    const std::string before = ReadBytes(file);
    ASSERT_NE(before.find("\xB0"
                          "C;45.0 %RH\r\r\n"),
              std::string::npos);
    ASSERT_TRUE(SealFile(file));
    const std::string after = ReadBytes(file);

    ASSERT_EQ(after.substr(0, before.size()), before) << "sealing changes nothing above";
    const std::string seal = after.substr(before.size());
    ASSERT_EQ(seal.size(), 68u + 3);
    EXPECT_EQ(seal.substr(0, 4), "QV07");
    EXPECT_EQ(seal.substr(4, 40), DigestThroughTemporaryCopy(file, (dir / "Mscp60.dll.").string()));
    EXPECT_EQ(seal.substr(44, 24), Sha1Hex("mzkqrvnbtlwpfxa").substr(0, 24));
    EXPECT_EQ(seal.substr(68), "\r\r\n");
    EXPECT_TRUE(VerifySeal(file).valid());
}

TEST_F(SealTest, StreamedDigestEqualsTheTemporaryCopyForAnyLineEnds) {
    // Lone LF, lone CR, CR LF, CR CR LF, a line far longer than any old line buffer and a
    // last line without its end: the copy rewrites some of them, the digest must follow.
    // Lines longer than a reader holds come in pieces, one of them looking like a seal.
    const std::size_t piece = TextFileReader::kMaxLineLength;
    WriteBytes(file, "head\nlone\rcr\r\nplain\r\r\ndouble\r\n" + std::string(9000, '7') + "\r\n" +
                         std::string(piece, '8') + "QV07 inside a line\r\n" +
                         std::string(piece - 1, '9') + "\r\r\n" + std::string(3 * piece, '6') +
                         "\r\nQV07not-a-seal-digest\r\r\nlast");
    EXPECT_EQ(FileSealDigest(file), DigestThroughTemporaryCopy(file, (dir / "tmp").string()));
    EXPECT_EQ(VerifySeal(TextSource::Bytes(ReadBytes(file))).fileDigest, FileSealDigest(file));
}

// Sample lines ending in CR CR LF, exactly size bytes in all (size at least 3).
std::string SampleLinesOfSize(std::size_t size) {
    const std::string line = "2024/03/01 10:00:00;21.5 \xB0"
                             "C;45.0 %RH\r\r\n";
    std::string text;
    while (text.size() + line.size() + 3 <= size)
        text += line;
    return text + std::string(size - text.size() - 3, 'p') + "\r\r\n";
}

TEST_F(SealTest, DigestAndSealAreTheSameWhereverAReadOfTheFileEnds) {
    // The file is hashed in reads of a megabyte: a seal line, a CR LF or a lone LF may be
    // cut by the end of a read at any of its bytes.
    constexpr std::size_t kRead = 1 << 20;
    const std::string tails[] = {
        "QV07" + std::string(40, 'A') + std::string(24, 'B') + "\r\r\nQV07\r\r\n",
        "\r\nabc\r\r\n",
        "ab\ncd\n\nef",
        "QV0\r\nQV07zz",
    };
    for (std::size_t shift = 0; shift < 6; ++shift) {
        const std::string head = SampleLinesOfSize(kRead - shift);
        for (const std::string& tail : tails) {
            WriteBytes(file, head + tail);
            EXPECT_EQ(FileSealDigest(file),
                      DigestThroughTemporaryCopy(file, (dir / "tmp").string()))
                << "cut " << shift << " bytes into " << tail;
        }
        WriteBytes(file, head);
        ASSERT_TRUE(SealFile(file));
        EXPECT_TRUE(VerifySeal(file).valid()) << "a seal line cut " << shift << " bytes in";
        WriteBytes(file, head + "QV07" + std::string(40, 'A') + "\r\r\n" + "2024\r\r\n");
        EXPECT_EQ(VerifySeal(file).status, SealStatus::Misplaced) << shift;
    }
}

TEST_F(SealTest, WhatBreaksASeal) {
    struct Case {
        const char* name;
        std::function<std::string(std::string)> change;
        SealStatus expected;
    };
    const Case cases[] = {
        {"untouched", [](std::string b) { return b; }, SealStatus::Valid},
        {"one digit of a sample changed",
         [](std::string b) { return b.replace(b.find("21.6"), 4, "21.7"); }, SealStatus::Mismatch},
        {"seal line removed", [](std::string b) { return b.substr(0, b.find("QV07")); },
         SealStatus::Missing},
        {"only the tail changed",
         [](std::string b) { return b.replace(b.find("QV07") + 44, 24, std::string(24, '0')); },
         SealStatus::Valid},
        {"a line end changed",
         [](std::string b) { return b.replace(b.find("Report1\r\r\n"), 10, "Report1\r\n"); },
         SealStatus::Mismatch},
        // The digest leaves seal lines out, so one anywhere but at the end must tell.
        {"a seal line planted above the samples",
         [](std::string b) { return b.insert(b.find("Report1"), "QV07////\r\r\n"); },
         SealStatus::Misplaced},
        {"the seal line moved above the last sample",
         [](std::string b) {
             const std::string seal = b.substr(b.find("QV07"));
             b.erase(b.find("QV07"));
             return b.insert(b.rfind("2024/"), seal);
         },
         SealStatus::Misplaced},
        {"a line added after the seal", [](std::string b) { return b + "\r\r\n"; },
         SealStatus::Misplaced},
    };
    ASSERT_TRUE(SealFile(file));
    const std::string sealed = ReadBytes(file);
    for (const Case& c : cases) {
        const std::string bytes = c.change(sealed);
        WriteBytes(file, bytes);
        const SealResult fromFile = VerifySeal(file);
        EXPECT_EQ(fromFile.status, c.expected) << c.name;
        // The same bytes in memory, as a fuzzer or a loader of a file read once hands them.
        const SealResult fromMemory = VerifySeal(TextSource::Bytes(bytes));
        EXPECT_EQ(fromMemory.status, c.expected) << c.name;
        EXPECT_EQ(fromMemory.fileDigest, fromFile.fileDigest) << c.name;
    }
    EXPECT_EQ(VerifySeal((dir / "missing.dlg").string()).status, SealStatus::Unreadable);
}

TEST_F(SealTest, TheLastSealLineDecides) {
    ASSERT_TRUE(SealFile(file));
    std::string bytes = ReadBytes(file);
    bytes.replace(bytes.find("21.6"), 4, "29.9");
    WriteBytes(file, bytes);
    ASSERT_FALSE(VerifySeal(file).valid());
    ASSERT_TRUE(SealFile(file));
    EXPECT_TRUE(VerifySeal(file).valid());
    const std::string twice = ReadBytes(file);
    EXPECT_NE(twice.find("QV07"), twice.rfind("QV07")) << "the older seal line stays";
}

TEST_F(SealTest, FlagsFollowTheCheck) {
    ScriptedPrompt prompt;
    ComplianceState state{false, true};
    EXPECT_TRUE(CheckSeal(state, file, prompt)) << "nothing to check without sealing";
    EXPECT_FALSE(state.compliant);

    state.sealing = true;
    EXPECT_FALSE(CheckSeal(state, file, prompt)) << "no seal line";
    ASSERT_TRUE(SealIfInForce(state, file, prompt));
    EXPECT_TRUE(CheckSeal(state, file, prompt));
    EXPECT_TRUE(state.compliant);

    EXPECT_FALSE(CheckSeal(state, (dir / "missing.dlg").string(), prompt));
    EXPECT_FALSE(state.compliant);
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{"err h2"});
}

TEST_F(SealTest, SealedFileWriterWritesTheSameSealAsSealingAfterwards) {
    const std::string other = (dir / "other.dlg").string();
    SealedFileWriter writer(other);
    ASSERT_TRUE(writer.open());
    writer.write(kDataText.substr(0, 100));
    writer.write(kDataText.substr(100));
    ASSERT_TRUE(writer.commit(true));
    ASSERT_TRUE(SealFile(file));
    EXPECT_EQ(ReadBytes(other), ReadBytes(file));
}

} // namespace
} // namespace qv7
