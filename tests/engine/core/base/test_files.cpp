/*
 * Drives the Files functions against real entries on disk: regular files, folders, links, pipes
 * and devices. Each FilesTest case starts with an empty scratch folder and builds its entries
 * there without going through Files, so results are judged by independent means. Refused reads are
 * checked by table: the call returns false, the error text names the path and the reason, and the
 * output string stays as it was. The last test needs no disk and only classifies names.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/base/Files.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
class FilesTest : public testing::Test {
protected:
    void SetUp() override {
        dir = testing::TempDir() + "/files_test";
        // A run that was cut short may have left entries behind, and mkfifo and create_symlink
        // fail on a name that exists.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Slurp(const std::string& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    std::string dir;
};

TEST_F(FilesTest, ReadsRefuseFoldersEndlessDevicesAndFilesBeyondTheLimit) {
    std::string out = "untouched", err;
    // The temporary stream closes at the end of the statement, so the ten bytes are written before
    // the read. A limit of 10 accepts them and a limit of 9, below, does not.
    std::ofstream(dir + "/ten") << "0123456789";
    EXPECT_TRUE(Files::Read(dir + "/ten", out, err, 10));
    EXPECT_EQ(out, "0123456789");
    struct Case {
        std::string path;
        std::size_t limit;
        const char* problem;
    } cases[] = {{dir + "/ten", 9, "more than the limit of 9"},
                 {dir, Files::kDefaultReadLimit, "it is a folder"},
                 {"/dev/zero", 1000, "longer than the limit of 1000 bytes"},
                 {dir + "/none", 10, "missing file"}};
    for (const auto& c : cases) {
        out = "untouched";
        EXPECT_FALSE(Files::Read(c.path, out, err, c.limit)) << c.path;
        EXPECT_NE(err.find(c.path), std::string::npos) << err;
        EXPECT_NE(err.find(c.problem), std::string::npos) << err;
        EXPECT_EQ(out, "untouched");
    }
}

TEST_F(FilesTest, WritesNeverFollowAPlantedTemporaryLinkNorReplaceAPipe) {
    std::string target = dir + "/save.csv", victim = dir + "/victim", err;
    std::ofstream(victim) << "precious";
    // A write that opened this name as its temporary would go through the link and overwrite
    // victim, whose content is checked below.
    fs::create_symlink(victim, target + ".tmp");
    ASSERT_TRUE(Files::Write(target, "new", err)) << err;
    ASSERT_TRUE(Files::Write(target, "newer", err)) << err;
    EXPECT_EQ(Slurp(target), "newer");
    EXPECT_EQ(Slurp(victim), "precious");
    for (auto& e : fs::directory_iterator(dir)) // no temporary left behind
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();

    std::string pipe = dir + "/pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string got;
    // Opening a pipe to read blocks until a writer opens it, and Slurp returns once the writer has
    // closed it, so it needs a thread of its own. The join must come before got is read.
    std::thread reader([&] { got = Slurp(pipe); });
    ASSERT_TRUE(Files::Write(pipe, "through the pipe", err)) << err;
    reader.join();
    EXPECT_EQ(got, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(Files::Write("/dev/null", "gone", err)) << err;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // /dev/full can be opened but fails each write with no space left, so the error has to be
    // picked up from the writing itself.
    EXPECT_FALSE(Files::Write("/dev/full", "x", err));
    EXPECT_NE(err.find("/dev/full"), std::string::npos) << err;
    EXPECT_FALSE(Files::Write(dir, "x", err));
    EXPECT_NE(err.find("folder"), std::string::npos) << err;
}

TEST_F(FilesTest, FilesTheGameKeepsAreOnlyRegularFilesAndNothingElseIsWaitedOn) {
    std::string pipe = dir + "/pipe", loop = dir + "/loop", file = dir + "/kept", out = "untouched", err;
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A link to itself exists as an entry but cannot be resolved; Present must still report it.
    fs::create_symlink(loop, loop);
    std::ofstream(file) << "kept";
    // A writer holding the pipe open: a read of it would wait for ever.
    int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    struct Case {
        std::string path;
        const char* problem;
    } cases[] = {{pipe, "it is a pipe, not a regular file"},
                 {"/dev/zero", "it is a device, not a regular file"},
                 {dir, "it is a folder"},
                 {loop, "Too many levels of symbolic links"}};
    for (const auto& c : cases) {
        EXPECT_FALSE(Files::ReadRegular(c.path, out, err)) << c.path;
        EXPECT_NE(err.find(c.path), std::string::npos) << err;
        EXPECT_NE(err.find(c.problem), std::string::npos) << err;
        EXPECT_EQ(out, "untouched");
        EXPECT_FALSE(Files::Replace(c.path, "x", err)) << c.path;
        EXPECT_NE(err.find(c.path), std::string::npos) << err;
        EXPECT_TRUE(Files::Present(c.path)) << c.path;
    }
    ::close(writer);
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(loop)));
    EXPECT_TRUE(Files::ReadRegular(file, out, err)) << err;
    EXPECT_EQ(out, "kept");
    ASSERT_TRUE(Files::Replace(file, "replaced", err)) << err;
    ASSERT_TRUE(Files::Replace(dir + "/fresh", "new", err)) << err;
    EXPECT_EQ(Slurp(file), "replaced");
    EXPECT_EQ(Slurp(dir + "/fresh"), "new");
    EXPECT_FALSE(Files::Present(dir + "/none"));
    // Created as pipe, loop, kept, fresh, but expected in name order, with the link and the pipe
    // included.
    EXPECT_EQ(Files::List(dir), (std::vector<std::string>{"fresh", "kept", "loop", "pipe"}));
    EXPECT_TRUE(Files::List(dir + "/none").empty());
    EXPECT_TRUE(Files::List(file).empty());
}

TEST(Files, PlainNames) {
    // Dots are refused only when they are the whole name, "." or ".."; a slash or backslash is
    // refused anywhere.
    for (const char* good : {"TestTable", "a.b", "..x", "x.."}) EXPECT_TRUE(Files::IsPlainName(good)) << good;
    for (const char* bad : {"", ".", "..", "../../escape", "a/b", "/abs", "a\\b"}) EXPECT_FALSE(Files::IsPlainName(bad)) << bad;
}
} // namespace
