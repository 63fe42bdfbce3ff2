// Writing files into place when the folder holds names planted by someone else: links
// beside the target or at its name, devices and pipes named by the user.

#include "common/AtomicFile.h"

#include "TempDir.h"
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace qv7 {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(inside);
        fs::create_directories(outside);
        WriteBytes(outside / "victim.txt", "outside\n");
    }
    void TearDown() override { fs::remove_all(root); }

    std::set<std::string> names(const fs::path& folder) const {
        std::set<std::string> found;
        for (const auto& e : fs::directory_iterator(folder))
            found.insert(e.path().filename().string());
        return found;
    }

    const fs::path root = test::UniqueTempDir("qv7-atomic-test");
    const fs::path inside = root / "workspace";
    const fs::path outside = root / "outside";
    const fs::path victim = outside / "victim.txt";
};

TEST_F(AtomicFileTest, PlantedLinksNeverRedirectTheWrite) {
    const fs::path target = inside / "dump_file.dlg1";
    // A link at the name the file beside the target once had, and one at the target
    // itself: the new file replaces the link at the target and nothing follows either.
    fs::create_symlink(victim, inside / "dump_file.dlg1.new~");
    fs::create_symlink(victim, target);

    ASSERT_TRUE(WriteTextFileAtomically(target.string(), "new\n"));
    EXPECT_EQ(ReadBytes(victim), "outside\n");
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(ReadBytes(target), "new\r\n");
    EXPECT_TRUE(fs::is_symlink(inside / "dump_file.dlg1.new~")) << "left as it was";
    EXPECT_EQ(names(inside), (std::set<std::string>{"dump_file.dlg1", "dump_file.dlg1.new~"}));

    AtomicTextFile text(target.string());
    ASSERT_TRUE(text.open());
    text.write("text\n");
    ASSERT_TRUE(text.commit());
    EXPECT_EQ(ReadBytes(target), "text\r\n");
    EXPECT_EQ(0, WriteBinaryFileAtomically(target.string(), "bytes"));
    EXPECT_EQ(ReadBytes(target), "bytes");
    EXPECT_EQ(ReadBytes(victim), "outside\n");
}

TEST_F(AtomicFileTest, TwoWritersOfOneFileNeverShareTheFileBesideIt) {
    const std::string target = (inside / "history.dlg").string();
    AtomicTextFile first(target), second(target);
    ASSERT_TRUE(first.open());
    ASSERT_TRUE(second.open());
    first.write("first\n");
    second.write("second\n");
    ASSERT_TRUE(first.commit());
    EXPECT_EQ(ReadBytes(target), "first\r\n");
    ASSERT_TRUE(second.commit());
    EXPECT_EQ(ReadBytes(target), "second\r\n");
    EXPECT_EQ(names(inside), std::set<std::string>{"history.dlg"});
}

// What a path the user names (-o, Save As, a picture) is after the write, by kind.
TEST_F(AtomicFileTest, AUserPathIsWrittenThroughWhenItIsNoRegularFile) {
    const fs::path fifo = inside / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader waits at the pipe, so the writer's open does not block; the few bytes fit
    // in the pipe until they are read after the copy.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(CopyFileIntoPlace(victim.string(), fifo.string()), 0);
    char piped[64] = {};
    const ssize_t got = ::read(reader, piped, sizeof piped);
    ::close(reader);
    EXPECT_EQ(std::string(piped, got > 0 ? static_cast<std::size_t>(got) : 0), "outside\n");
    EXPECT_TRUE(fs::is_fifo(fifo));

    // A null device of our own, so that a failure cannot harm the machine's /dev/null.
    const fs::path device = inside / "null";
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) {
        EXPECT_EQ(CopyFileIntoPlace(victim.string(), device.string()), 0);
        EXPECT_TRUE(fs::is_character_file(device)) << "the device node stays";
    }

    const fs::path folder = inside / "folder";
    fs::create_directories(folder);
    EXPECT_EQ(WriteBinaryFileAtomically(folder.string(), "x"), EISDIR);
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(AtomicFileTest, AUserLinkIsFollowedAndStaysALink) {
    const fs::path link = inside / "latest.dlg";
    fs::create_symlink(victim, link);
    WriteBytes(inside / "copy source.dlg", "copied\n");
    EXPECT_EQ(CopyFileIntoPlace((inside / "copy source.dlg").string(), link.string()), 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(victim), "copied\n");
    EXPECT_EQ(names(outside), std::set<std::string>{"victim.txt"}) << "nothing left beside it";

    // A link to nothing is refused rather than guessed at; nothing is created.
    const fs::path dangling = inside / "dangling.dlg";
    fs::create_symlink(outside / "none.dlg", dangling);
    EXPECT_EQ(WriteBinaryFileAtomically(dangling.string(), "x"), ENOENT);
    EXPECT_FALSE(fs::exists(outside / "none.dlg"));

    // An unreadable source leaves the target as it was.
    EXPECT_EQ(CopyFileIntoPlace((inside / "missing.dlg").string(), link.string()), ENOENT);
    EXPECT_EQ(ReadBytes(victim), "copied\n");
}

} // namespace
} // namespace qv7
