// The built executable, run as scripts run it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/process_test.h"

namespace semitest {
namespace {

using testing::ReadFile;

class CliProcessTest : public testing::ProcessTest {
 protected:
  CliProcessTest() : ProcessTest("semitest-cli-process-") {}

  // Runs the executable with `arguments`; returns its exit status.
  int Run(const std::string& arguments) {
    return RunCommand(std::string("'") + SEMITEST_CLI_PATH + "' " + arguments);
  }
};

TEST_F(CliProcessTest, MeasuresIntoAFileAndReportsThePort) {
  const std::string listing = (folder_ / "diode.txt").string();
  EXPECT_EQ(Run("measure diode-ch2 --virtual-time -o '" + listing + "'"), 0);
  EXPECT_EQ(Out(), "");
  EXPECT_EQ(Err(), "");
  const std::string bytes = ReadFile(listing);
  EXPECT_THAT(bytes, ::testing::StartsWith("! "));
  EXPECT_THAT(bytes, ::testing::HasSubstr("\r\n! Number of the Points :  20 pts\r\n"));
  EXPECT_EQ(bytes.find("\n"), bytes.find("\r\n") + 1);

  EXPECT_EQ(Run("measure diode-ch2 --virtual-time --port COM9"), 4);
  EXPECT_EQ(Err(), "message: シリアルポートをオープンできません。RS232Cの設定を確認してください\n");

  EXPECT_EQ(Run("--help"), 0);
  EXPECT_THAT(Out(), ::testing::StartsWith("usage: semitest-cli"));
  EXPECT_EQ(Run("measure"), 2);
  EXPECT_EQ(Err(), "semitest-cli: measure needs a KIND\nsee semitest-cli --help\n");
}

// Standard error is a file here, not a terminal: no progress line in it.
TEST_F(CliProcessTest, ListingToStandardOutputWithoutAProgressLine) {
  EXPECT_EQ(Run("measure diode-ch2 --virtual-time --set MptsComboBox=3"), 0);
  EXPECT_EQ(Err(), "");
  const std::string listing = Out();
  EXPECT_THAT(listing, ::testing::StartsWith("! "));
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 11);
}

// A termination signal or a hang-up (a closed terminal, a dropped remote
// session) during a real-time run takes the stop path: the outputs are set
// back, the port closed and the partial listing kept.
TEST_F(CliProcessTest, TerminationSignalStopsTheRun) {
  for (const char* signal : {"TERM", "HUP"}) {
    SCOPED_TRACE(signal);
    const std::string listing = (folder_ / (std::string(signal) + ".txt")).string();
    const std::string trace = (folder_ / (std::string(signal) + "-trace.txt")).string();
    const std::string command =
        std::string("'") + SEMITEST_CLI_PATH +
        "' measure diode-ch2 --set MeasTimeComboBox=60 -o '" + listing + "' --trace '" + trace +
        "' 2>'" + (folder_ / "err").string() + "' & pid=$!; n=0; until [ -s '" + trace +
        "' ] || [ $n -ge 400 ]; do " + "sleep 0.05; n=$((n+1)); done; sleep 0.2; kill -" + signal +
        " $pid; wait $pid";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(Err(), "message: ユーザーによって測定が中止されました\n");
    EXPECT_THAT(ReadFile(listing), ::testing::EndsWith("Measured_I(mA)\r\n"));
    EXPECT_THAT(ReadFile(trace), ::testing::EndsWith("0 2 -> 0xFE80\nRSPortClose 1\n"));
  }
}

// Messages written to a standard error nobody reads any more (a closed pipe)
// must not end the run half-way: it finishes, sets the outputs back, closes
// the port and writes its listing.
TEST_F(CliProcessTest, ClosedStandardErrorDoesNotEndTheRun) {
  const std::string listing = (folder_ / "diode.txt").string();
  const std::string trace = (folder_ / "trace.txt").string();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  const std::string args[] = {SEMITEST_CLI_PATH,
                              "measure",
                              "diode-ch2",
                              "--virtual-time",
                              "--set",
                              "MaxIComboBox=20",
                              "--set",
                              "MptsComboBox=3",
                              "--stop-at-wait",
                              "2",
                              "--trace",
                              trace,
                              "-o",
                              listing};
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, SEMITEST_CLI_PATH, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  int raw = 0;
  ASSERT_EQ(waitpid(pid, &raw, 0), pid);
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_THAT(ReadFile(listing),
              ::testing::EndsWith("Measured_I(mA)\r\n0.000       ,       12.500       ,"
                                  "       0.000       ,       0.000\r\n"));
  EXPECT_THAT(ReadFile(trace), ::testing::EndsWith("0 2 -> 0xFE80\nRSPortClose 1\n"));
}

}  // namespace
}  // namespace semitest
