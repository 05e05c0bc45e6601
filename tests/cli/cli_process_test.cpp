// The built executable, run as scripts run it.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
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

  // Starts the executable with `args` and the file `actions`, which it
  // destroys; returns the process id, or 0 when it could not start.
  static pid_t Spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t& actions) {
    std::vector<std::string> all = {SEMITEST_CLI_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed =
        posix_spawn(&pid, SEMITEST_CLI_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : 0;
  }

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
// A script's run depends on its command line only: what the program
// remembered is not read.
TEST_F(CliProcessTest, RememberedSettingsOfTheProgramAreNotRead) {
  const std::string command = "measure diode-ch2 --virtual-time -o '";
  ASSERT_EQ(Run(command + (folder_ / "plain.txt").string() + "'"), 0);
  std::filesystem::create_directories(ConfigHome() / "semitest");
  std::ofstream(ConfigHome() / "semitest" / "semitest.conf")
      << "deviceType=transistor\nch2Range=3\nwaitTime=9000\n[dialogs]\n"
         "TSDForm\\MptsComboBox=7\nTSDForm\\SDEndComboBox=0.3\n";
  ASSERT_EQ(Run(command + (folder_ / "remembered.txt").string() + "'"), 0);
  const auto withoutGeneratedAt = [](std::string listing) {
    const std::size_t at = listing.find("! Generate at");
    return at == std::string::npos ? listing : listing.erase(at, listing.find('\n', at) - at);
  };
  EXPECT_EQ(withoutGeneratedAt(ReadFile(folder_ / "remembered.txt")),
            withoutGeneratedAt(ReadFile(folder_ / "plain.txt")));
}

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
  const pid_t pid =
      Spawn({"measure", "diode-ch2", "--virtual-time", "--set", "MaxIComboBox=20", "--set",
             "MptsComboBox=3", "--stop-at-wait", "2", "--trace", trace, "-o", listing},
            actions);
  ASSERT_GT(pid, 0);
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

// A reader that stops reading blocks the runner's write of the listing. A
// termination signal ends that write: the run stops as on STOP, the outputs
// go back to 0 and the port closes, status 1. A second signal meanwhile is
// one more stop request, not the end of the program.
TEST_F(CliProcessTest, ASignalEndsAWriteThatWaitsForAReader) {
  const std::string trace = (folder_ / "trace.txt").string();
  const std::string errFile = (folder_ / "err").string();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  fcntl(fds[1], F_SETPIPE_SZ, 4096);  // full after some fifty lines
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  const pid_t pid = Spawn(
      {"measure", "diode-ch2", "--virtual-time", "--set", "MptsComboBox=500", "--trace", trace},
      actions);
  ASSERT_GT(pid, 0);
  close(fds[1]);

  // Blocked: the pipe holds what it can and nothing more arrives.
  int held = -1;
  for (int stable = 0, polls = 0; stable < 5 && polls < 400; ++polls) {
    usleep(20000);
    int now = 0;
    ioctl(fds[0], FIONREAD, &now);
    stable = now > 0 && now == held ? stable + 1 : 0;
    held = now;
  }
  const auto killChild = [&] {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(fds[0]);
  };
  if (held <= 3000) {
    killChild();
    FAIL() << "the runner did not fill the pipe: " << held << " bytes";
  }
  kill(pid, SIGTERM);
  usleep(20000);
  kill(pid, SIGTERM);

  int raw = 0;
  pid_t ended = 0;
  for (int polls = 0; polls < 500 && ended == 0; ++polls) {
    ended = waitpid(pid, &raw, WNOHANG);
    if (ended == 0) usleep(20000);
  }
  if (ended == 0) {
    killChild();
    FAIL() << "the runner stayed blocked after SIGTERM";
  }
  close(fds[0]);
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_EQ(Err(),
            "message: ユーザーによって測定が中止されました\n"
            "semitest-cli: could not write the listing to standard output: Interrupted system "
            "call; the measurement was stopped\n");
  // The last write of each voltage DAC is 0, then the port closes.
  const std::string calls = ReadFile(trace);
  EXPECT_THAT(calls, ::testing::EndsWith("RSPortClose 1\n"));
  const std::size_t lastVoltage = calls.rfind("DADataSet");
  ASSERT_NE(lastVoltage, std::string::npos);
  EXPECT_THAT(calls.substr(lastVoltage), ::testing::MatchesRegex("DADataSet [^\n]* 0 2 -> .*"));
}

}  // namespace
}  // namespace semitest
