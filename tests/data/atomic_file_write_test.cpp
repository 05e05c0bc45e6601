#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/core/listing_file.h"

namespace semitest {
namespace {

namespace fs = std::filesystem;

class AtomicWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("semitest-atomic-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, ignored);
    fs::remove_all(dir_, ignored);
  }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Only the named files, no temporary left behind.
  std::size_t FileCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }

  fs::path dir_;
};

TEST_F(AtomicWrite, CreatesAndReplacesFiles) {
  const fs::path file = dir_ / "data.txt";
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file.string(), "first\r\n", &error)) << error;
  EXPECT_EQ(Read(file), "first\r\n");
  ASSERT_TRUE(WriteFileAtomically(file.string(), "second", &error)) << error;
  EXPECT_EQ(Read(file), "second");
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(AtomicWrite, KeepsThePermissionsOfTheReplacedFile) {
  const fs::path file = dir_ / "shared.txt";
  Write(file, "old");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::group_write);
  ASSERT_TRUE(WriteFileAtomically(file.string(), "new", nullptr));
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::group_write);
}

TEST_F(AtomicWrite, KeepsTheOwnerOfTheReplacedFile) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const fs::path file = dir_ / "theirs.txt";
  Write(file, "old");
  ASSERT_EQ(chown(file.c_str(), 4321, 4321), 0);
  ASSERT_TRUE(WriteFileAtomically(file.string(), "new", nullptr));
  struct stat info;
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 4321u);
}

// Renaming onto a pipe or a device would replace it with a plain file.
TEST_F(AtomicWrite, RefusesToReplaceWhatIsNotAPlainFile) {
  const fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(fifo.string(), "new", &error));
  EXPECT_NE(error.find(fifo.string()), std::string::npos) << error;
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(AtomicWrite, AcceptsTheLongestNameTheFolderTakes) {
  const fs::path file = dir_ / std::string(255, 'n');
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file.string(), "new", &error)) << error;
  EXPECT_EQ(Read(file), "new");
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(AtomicWrite, WritesTheTargetOfALink) {
  const fs::path target = dir_ / "target.txt";
  const fs::path link = dir_ / "link.txt";
  Write(target, "old");
  fs::create_symlink(target, link);
  ASSERT_TRUE(WriteFileAtomically(link.string(), "new", nullptr));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(target), "new");
}

// A link whose target does not exist yet creates the target, absolute,
// relative to the link's folder or at the end of a chain of links.
TEST_F(AtomicWrite, ALinkToNothingCreatesItsTarget) {
  fs::create_directory(dir_ / "sub");
  struct Case {
    fs::path link;
    fs::path linkText;
    fs::path target;
  } cases[] = {
      {dir_ / "absolute.txt", dir_ / "made-a.txt", dir_ / "made-a.txt"},
      {dir_ / "sub" / "relative.txt", "../made-r.txt", dir_ / "made-r.txt"},
      {dir_ / "chain.txt", "sub/relative-2.txt", dir_ / "sub" / "made-c.txt"},
  };
  fs::create_symlink("made-c.txt", dir_ / "sub" / "relative-2.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link.string());
    fs::create_symlink(c.linkText, c.link);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(c.link.string(), "new", &error)) << error;
    EXPECT_TRUE(fs::is_symlink(c.link));
    EXPECT_EQ(Read(c.target), "new");
  }
  // A loop of links has no target to create.
  fs::create_symlink("loop-b", dir_ / "loop-a");
  fs::create_symlink("loop-a", dir_ / "loop-b");
  std::string error;
  EXPECT_FALSE(WriteFileAtomically((dir_ / "loop-a").string(), "new", &error));
  EXPECT_NE(error.find("loop-a"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_symlink(dir_ / "loop-a"));
}

TEST_F(AtomicWrite, PathsThatCannotBeWrittenFailWithAReason) {
  Write(dir_ / "plain", "x");
  fs::create_directory(dir_ / "folder");
  const fs::path readOnly = dir_ / "readonly.txt";
  Write(readOnly, "keep");
  fs::permissions(readOnly, fs::perms::owner_read);
  // A plain file where a folder should be, and names longer than the system
  // allows, bind every user, root included.
  for (const fs::path& path :
       {dir_ / "missing" / "data.txt", dir_ / "plain" / "data.txt", dir_ / "folder", readOnly,
        dir_ / std::string(256, 'n'), dir_ / std::string(256, 'f') / "data.txt"}) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path.string(), "new", &error)) << path;
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
  EXPECT_EQ(Read(readOnly), "keep");
  EXPECT_EQ(FileCount(), 3u);
}

TEST_F(AtomicWrite, UnwritableFolderFails) {
  if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  std::string error;
  EXPECT_FALSE(WriteFileAtomically((dir_ / "data.txt").string(), "new", &error));
  EXPECT_FALSE(error.empty());
}

// A write that breaks off half-way (a full disk) must not touch the old file.
TEST_F(AtomicWrite, WriteFailingHalfWayLeavesTheOldFileIntact) {
  const fs::path file = dir_ / "data.txt";
  Write(file, "old listing\r\n");
  rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &small);
  std::string error;
  const bool written = WriteFileAtomically(file.string(), std::string(4096, 'x'), &error);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Read(file), "old listing\r\n");
  EXPECT_EQ(FileCount(), 1u);
}

}  // namespace
}  // namespace semitest
