/*
 * Tests writing a file so that its path holds either what was there before or the whole new
 * content, through the one-call WriteFileSafely and the SafeFile object. SafeFile is used in the
 * order Open, Write, optionally PutInPlace and further Writes, then Close. Dropping it unclosed
 * must leave nothing behind. Each test works in its own empty folder under the system temp
 * directory, and the folder listing shows whether a temporary was left. The tests check
 * permissions, failures before and during writing, symbolic links, early publishing and devices.
 */
#include "host/safe_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

namespace fs = std::filesystem;

class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder is named after the test so tests do not share files. Removing it first clears
        // anything left from an earlier run.
        folder = fs::temp_directory_path() / ("qvx7-safe-file-" + std::string(test->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        // The folder gets full owner access back first, so remove_all can enter and delete it
        // whatever a test did to its permissions.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }

    std::string PathOf(const std::string &name) const { return (folder / name).string(); }

    static std::string Content(const std::string &path)
    {
        // A missing file fails to open and reads as an empty string.
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // What the folder holds: a temporary left behind would show here.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    fs::path folder;
};

TEST_F(SafeFileTest, ANewFileGetsTheBytesAndTheUsualPermissions)
{
    std::string error;
    ASSERT_TRUE(WriteFileSafely(PathOf("new.txt"), "hello\n", error)) << error;
    EXPECT_EQ(Content(PathOf("new.txt")), "hello\n");
    EXPECT_EQ(Names(), std::set<std::string>{"new.txt"});

    // The umask can only be read by setting it, so it is set to 0 and put straight back. With a
    // umask of 022, for example, a new file is expected at 0644.
    const mode_t mask = umask(0);
    umask(mask);
    struct stat status {};
    ASSERT_EQ(stat(PathOf("new.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
}

TEST_F(SafeFileTest, AReplacedFileKeepsItsPermissions)
{
    std::ofstream(PathOf("old.txt")) << "old";
    // The old file is set to 0640, which is unlike the usual new-file mode, so keeping it cannot
    // be mistaken for a default.
    fs::permissions(PathOf("old.txt"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::string error;
    ASSERT_TRUE(WriteFileSafely(PathOf("old.txt"), "new", error)) << error;
    EXPECT_EQ(Content(PathOf("old.txt")), "new");
    EXPECT_EQ(fs::status(PathOf("old.txt")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Whatever stood at the path stays as it was, and no temporary is left.
TEST_F(SafeFileTest, AFailureLeavesWhatWasThereUntouched)
{
    fs::create_directories(PathOf("picture.png/inside"));
    std::ofstream(PathOf("readonly.txt")) << "keep me";
    fs::permissions(PathOf("readonly.txt"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // A listing taken before the failed writes shows that no temporary stays behind after them.
    const std::set<std::string> before = Names();

    const struct {
        std::string path;
        const char *reason;
    } cases[] = {
        {PathOf("picture.png"), "Is a directory"},
        {PathOf("readonly.txt"), "Permission denied"},
        {PathOf("no/such/folder.txt"), "No such file or directory"},
    };
    // The error text is the system's message for the failure: a directory in the way, no write
    // permission, or a missing parent folder.
    for (const auto &c : cases) {
        std::string error;
        EXPECT_FALSE(WriteFileSafely(c.path, "new", error)) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
    }
    EXPECT_EQ(Names(), before);
    EXPECT_TRUE(fs::is_directory(PathOf("picture.png/inside")));
    EXPECT_EQ(Content(PathOf("readonly.txt")), "keep me");
}

// A write that fails part-way (the disk full, or here the file-size limit)
// leaves the old file, not half of the new one.
TEST_F(SafeFileTest, AWriteThatFailsPartWayLeavesTheOldFile)
{
    std::ofstream(PathOf("state.json")) << "the old state";
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored, so going past the size limit makes the write fail with "File too large"
    // instead of killing the test process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The limit drops to 16 bytes, so the 1000-byte content fails part-way through.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    std::string error;
    const bool written = WriteFileSafely(PathOf("state.json"), std::string(1000, 'x'), error);

    // The limit and the handler are restored before any check, so a failing expectation does not
    // leave the process under them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "File too large");
    EXPECT_EQ(Content(PathOf("state.json")), "the old state");
    EXPECT_EQ(Names(), std::set<std::string>{"state.json"});
}

TEST_F(SafeFileTest, ALinkStaysAndTheFileItLeadsToIsReplaced)
{
    std::ofstream(PathOf("real.txt")) << "old";
    // The link is relative, so it leads to real.txt in the same folder.
    fs::create_symlink("real.txt", PathOf("link.txt"));
    std::string error;
    ASSERT_TRUE(WriteFileSafely(PathOf("link.txt"), "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(PathOf("link.txt")));
    EXPECT_EQ(Content(PathOf("real.txt")), "new");
}

// A file written as a run goes is seen at its path from the moment it is put
// in place, and what follows lands in it.
TEST_F(SafeFileTest, AFilePutInPlaceEarlyGrowsAtItsPath)
{
    std::ofstream(PathOf("trace.csv")) << "an older trace";
    SafeFile file;
    std::string error;
    ASSERT_TRUE(file.Open(PathOf("trace.csv"), error)) << error;
    ASSERT_TRUE(file.Write("header\n", error)) << error;
    // Until PutInPlace, the written bytes are not visible at the path, which still reads as the
    // old trace.
    EXPECT_EQ(Content(PathOf("trace.csv")), "an older trace");
    ASSERT_TRUE(file.PutInPlace(error)) << error;
    // After PutInPlace, later writes land straight in the file at the path, and Close leaves only
    // that one name.
    EXPECT_EQ(Content(PathOf("trace.csv")), "header\n");
    ASSERT_TRUE(file.Write("row\n", error)) << error;
    EXPECT_EQ(Content(PathOf("trace.csv")), "header\nrow\n");
    ASSERT_TRUE(file.Close(error)) << error;
    EXPECT_EQ(Names(), std::set<std::string>{"trace.csv"});
}

TEST_F(SafeFileTest, AFileNeverClosedLeavesNothing)
{
    {
        // The object goes out of scope without Close, and the folder must end up empty: no partial
        // file and no temporary.
        SafeFile file;
        std::string error;
        ASSERT_TRUE(file.Open(PathOf("abandoned.txt"), error)) << error;
        ASSERT_TRUE(file.Write("half", error)) << error;
    }
    EXPECT_EQ(Names(), std::set<std::string>{});
}

TEST_F(SafeFileTest, ADeviceIsWrittenInPlaceAndItsErrorsAreSaid)
{
    std::string error;
    EXPECT_TRUE(WriteFileSafely("/dev/null", "gone", error)) << error;
    // /dev/full fails every write, so the device's own error reaches the error text.
    EXPECT_FALSE(WriteFileSafely("/dev/full", "nowhere", error));
    EXPECT_EQ(error, "No space left on device");
}

}  // namespace
