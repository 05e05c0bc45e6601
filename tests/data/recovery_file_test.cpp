#include "data/core/recovery_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder_test.h"

namespace semitest {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using testing::ReadFile;

class RecoveryFileTest : public testing::TempFolderTest {
 protected:
  RecoveryFileTest() : TempFolderTest("semitest-recovery-") {}

  void SetUp() override {
    TempFolderTest::SetUp();
    state_ = folder_ / "state" / "semitest";
  }

  std::vector<fs::path> Files() const {
    std::vector<fs::path> files;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(state_, ignored)) files.push_back(entry.path());
    return files;
  }

  // Runs `body` in a child process that then ends without cleaning up, as a
  // killed program does.
  static void InAProgramThatDies(const std::function<void()>& body) {
    const pid_t child = fork();
    if (child == 0) {
      body();
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
  }

  fs::path state_;
};

TEST_F(RecoveryFileTest, EachLineIsOnDiskAtOnceForTheOwnerOnlyUntilDiscarded) {
  RecoveryFile file(state_.string());
  ASSERT_TRUE(file.Append("! header"));
  ASSERT_TRUE(file.Append("1.0 , 2.0"));
  EXPECT_EQ(ReadFile(file.Path()), "! header\n1.0 , 2.0\n");
  EXPECT_EQ(fs::status(file.Path()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(state_).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(Files().size(), 1u);

  ASSERT_TRUE(file.Start({"a", "b"}));  // a fresh file replaces the earlier one
  EXPECT_EQ(ReadFile(file.Path()), "a\nb\n");
  EXPECT_EQ(Files().size(), 1u);
  file.Discard();
  EXPECT_TRUE(Files().empty());
}

TEST_F(RecoveryFileTest, OnlyTheFilesOfProgramsThatAreGoneAreOfferedNewestFirst) {
  RecoveryFile live(state_.string());
  ASSERT_TRUE(live.Append("still running"));
  RecoveryFile other(state_.string());
  ASSERT_TRUE(other.Append("also running"));
  EXPECT_NE(live.Path(), other.Path());
  EXPECT_TRUE(ClaimAbandonedListings(state_.string()).empty());

  InAProgramThatDies([&] {
    RecoveryFile file(state_.string());
    file.Append("older");
  });
  InAProgramThatDies([&] {
    RecoveryFile file(state_.string());
    file.Append("newer 1");
    file.Append("newer 2");
  });
  // The older one was last written earlier; make that unmistakable.
  for (const fs::path& path : Files()) {
    if (ReadFile(path) == "older\n")
      fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1));
  }
  {
    std::vector<AbandonedListing> claimed = ClaimAbandonedListings(state_.string());
    ASSERT_EQ(claimed.size(), 2u);
    EXPECT_THAT(claimed[0].Lines(), ElementsAre("newer 1", "newer 2"));
    EXPECT_THAT(claimed[1].Lines(), ElementsAre("older"));
    // Claimed by one program, offered by no other meanwhile.
    EXPECT_TRUE(ClaimAbandonedListings(state_.string()).empty());
    claimed[1].Remove();
  }
  const std::vector<AbandonedListing> again = ClaimAbandonedListings(state_.string());
  ASSERT_EQ(again.size(), 1u);
  EXPECT_THAT(again[0].Lines(), ElementsAre("newer 1", "newer 2"));
}

TEST_F(RecoveryFileTest, ALineCutOffByTheEndOfItsProgramIsLeftOut) {
  fs::create_directories(state_);
  std::ofstream(state_ / "semitest-recovery-1-1.txt", std::ios::binary) << "whole\nhal";
  std::ofstream(state_ / "unrelated.txt", std::ios::binary) << "not ours\n";
  const std::vector<AbandonedListing> claimed = ClaimAbandonedListings(state_.string());
  ASSERT_EQ(claimed.size(), 1u);
  EXPECT_THAT(claimed[0].Lines(), ElementsAre("whole"));
}

// Failures that bind every user, root included: a plain file where the
// folder should be, a name longer than the system allows, a full disk.
TEST_F(RecoveryFileTest, AFileThatCannotBeWrittenFailsOnceWithAReason) {
  fs::create_directories(folder_ / "state");
  std::ofstream(folder_ / "state" / "semitest") << "a plain file";
  const std::string tooLong = (folder_ / std::string(300, 'n') / "semitest").string();
  for (const std::string& folder : {state_.string(), tooLong}) {
    SCOPED_TRACE(folder);
    RecoveryFile file(folder);
    EXPECT_FALSE(file.Append("line"));
    EXPECT_TRUE(file.Failed());
    EXPECT_THAT(file.Error(), HasSubstr(folder.substr(0, 40)));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Append("next line"));  // not tried again in the same run
    file.Discard();
    EXPECT_FALSE(file.Failed());
  }
  EXPECT_EQ(ReadFile(folder_ / "state" / "semitest"), "a plain file");
}

TEST_F(RecoveryFileTest, AFullDiskEndsTheCopyNotTheProgram) {
  InAProgramThatDies([&] {
    RecoveryFile file(state_.string());
    if (!file.Append("fits")) _exit(10);
    signal(SIGXFSZ, SIG_IGN);
    rlimit small{};
    getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    if (file.Append(std::string(200, 'x'))) _exit(11);
    if (!file.Failed() || file.Error().find(file.Path()) == std::string::npos) _exit(12);
    if (file.Append("more")) _exit(13);
    file.Discard();
    _exit(Files().empty() ? 0 : 14);
  });
}

// What others could plant under a recovery name: never opened so that it
// blocks, never offered, never removed.
TEST_F(RecoveryFileTest, PlantedFilesAreLeftAlone) {
  fs::create_directories(state_);
  ASSERT_EQ(chmod(state_.c_str(), 0700), 0);
  const fs::path fifo = state_ / "semitest-recovery-1-1.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // a plain open would wait for a writer
  std::ofstream(folder_ / "elsewhere.txt") << "not a listing\n";
  fs::create_symlink(folder_ / "elsewhere.txt", state_ / "semitest-recovery-2-2.txt");
  const fs::path foreign = state_ / "semitest-recovery-3-3.txt";
  std::ofstream(foreign) << "planted\n";
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
  }

  const std::vector<AbandonedListing> claimed = ClaimAbandonedListings(state_.string());
  EXPECT_EQ(claimed.size(), root ? 0u : 1u);  // only root can give a file away
  EXPECT_EQ(Files().size(), 3u);
}

// A folder other users can write to, or that belongs to another user, lets
// them delete or plant listings: refused with a reason, for offering and for
// writing alike.
TEST_F(RecoveryFileTest, AFolderThatIsNotTheUsersAloneIsRefused) {
  InAProgramThatDies([&] {
    RecoveryFile file(state_.string());
    file.Append("left over");
  });
  ASSERT_EQ(chmod(state_.c_str(), 0777), 0);
  std::string refusal;
  EXPECT_TRUE(ClaimAbandonedListings(state_.string(), &refusal).empty());
  EXPECT_THAT(refusal, HasSubstr(state_.string()));
  EXPECT_THAT(refusal, HasSubstr("can be written by other users (mode 0777)"));
  RecoveryFile file(state_.string());
  EXPECT_FALSE(file.Append("line"));
  EXPECT_THAT(file.Error(), HasSubstr("can be written by other users"));
  EXPECT_EQ(Files().size(), 1u);

  if (geteuid() == 0) {  // only root can give a folder away
    ASSERT_EQ(chmod(state_.c_str(), 0700), 0);
    ASSERT_EQ(chown(state_.c_str(), 65534, 65534), 0);
    refusal.clear();
    EXPECT_TRUE(ClaimAbandonedListings(state_.string(), &refusal).empty());
    EXPECT_THAT(refusal, HasSubstr("belongs to another user"));
  }
  // A folder that is not there yet is no refusal.
  refusal.clear();
  EXPECT_TRUE(ClaimAbandonedListings((folder_ / "none").string(), &refusal).empty());
  EXPECT_EQ(refusal, "");
}

// A 4 GiB file is found by its tail: its size and last line, without reading
// it; its lines are read only on demand, in pieces.
TEST_F(RecoveryFileTest, AHugeFileIsOfferedByItsTailOnly) {
  InAProgramThatDies([&] {
    RecoveryFile file(state_.string());
    file.Append("! header");
  });
  ASSERT_EQ(Files().size(), 1u);
  const fs::path path = Files().front();
  constexpr std::uint64_t kHuge = 4ull << 30;
  fs::resize_file(path, kHuge);  // sparse: no disk space used
  std::ofstream(path, std::ios::binary | std::ios::app) << "\n1.0 , 2.0\nhal";

  const std::vector<AbandonedListing> claimed = ClaimAbandonedListings(state_.string());
  ASSERT_EQ(claimed.size(), 1u);
  EXPECT_EQ(claimed[0].Size(), kHuge + 14);
  EXPECT_FALSE(claimed[0].Restorable());
  EXPECT_TRUE(claimed[0].HasLines());
  EXPECT_EQ(claimed[0].LastLine(), "1.0 , 2.0");
}

TEST_F(RecoveryFileTest, LinesAreReadAcrossPieces) {
  const std::string longLine(100000, 'x');  // longer than one piece
  InAProgramThatDies([&] {
    RecoveryFile file(state_.string());
    file.Start({"first", longLine, "", "last"});
  });
  const std::vector<AbandonedListing> claimed = ClaimAbandonedListings(state_.string());
  ASSERT_EQ(claimed.size(), 1u);
  EXPECT_THAT(claimed[0].Lines(), ElementsAre("first", longLine, "", "last"));
  EXPECT_TRUE(claimed[0].Restorable());
  EXPECT_EQ(claimed[0].LastLine(), "last");
}

TEST_F(RecoveryFileTest, TheStateFolderFollowsXdgStateHome) {
  const char* savedState = std::getenv("XDG_STATE_HOME");
  const char* savedHome = std::getenv("HOME");
  const std::string keptState = savedState ? savedState : "";
  const std::string keptHome = savedHome ? savedHome : "";
  setenv("HOME", "/home/op", 1);
  setenv("XDG_STATE_HOME", "/var/state", 1);
  EXPECT_EQ(DefaultRecoveryFolder(), "/var/state/semitest");
  setenv("XDG_STATE_HOME", "relative/state", 1);  // not absolute: ignored
  EXPECT_EQ(DefaultRecoveryFolder(), "/home/op/.local/state/semitest");
  unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(DefaultRecoveryFolder(), "/home/op/.local/state/semitest");
  unsetenv("HOME");
  EXPECT_EQ(DefaultRecoveryFolder(), "");
  if (savedState) setenv("XDG_STATE_HOME", keptState.c_str(), 1);
  if (savedHome) setenv("HOME", keptHome.c_str(), 1);
}

}  // namespace
}  // namespace semitest
