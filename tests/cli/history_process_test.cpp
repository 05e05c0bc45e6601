// The runner killed while it records a run.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "history/core/history_store.h"
#include "support/process_test.h"

extern char** environ;

namespace semitest {
namespace {

class HistoryProcessTest : public testing::ProcessTest {
 protected:
  HistoryProcessTest() : ProcessTest("semitest_history_process_") {}
};

TEST_F(HistoryProcessTest, KilledRunnerLeavesAnInterruptedRunWithTheCommittedLines) {
  const std::string database = (folder_ / "history.sqlite").string();
  // Real waits of 100 ms a point: long enough to be killed half-way.
  std::vector<std::string> args{SEMITEST_CLI_PATH,
                                "measure",
                                "diode-ch2",
                                "--set",
                                "MptsComboBox=60",
                                "--set",
                                "MaxIComboBox=20",
                                "--set",
                                "MeasTimeComboBox=0.1",
                                "--history-db",
                                database,
                                "-o",
                                (folder_ / "never.txt").string()};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, SEMITEST_CLI_PATH, nullptr, nullptr, argv.data(), environ), 0);

  // Kill it once a commit has recorded some points.
  std::int64_t committed = 0;
  for (int tries = 0; tries < 200 && committed < 3; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    HistoryStore::Opened opened = HistoryStore::Open(database);
    if (!opened.store) continue;
    const std::vector<RunRecord> runs = opened.store->List();
    if (!runs.empty()) committed = runs[0].pointCount;
  }
  kill(pid, SIGKILL);
  int raw = 0;
  ASSERT_EQ(waitpid(pid, &raw, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(raw));
  ASSERT_GE(committed, 3);

  // The next start of any program marks it.
  ASSERT_EQ(RunCommand(std::string("'") + SEMITEST_CLI_PATH +
                       "' history list --json --history-db '" + database + "'"),
            0)
      << Err();
  EXPECT_THAT(Out(), ::testing::HasSubstr("\"status\":\"interrupted\""));
  auto store = HistoryStore::Open(database).store;
  const RunRecord run = store->List().front();
  EXPECT_EQ(run.status, RunStatus::Interrupted);
  EXPECT_GE(run.pointCount, committed);
  EXPECT_LT(run.pointCount, 60);
  const std::vector<std::string> lines = store->Lines(run.id);
  EXPECT_EQ(static_cast<std::int64_t>(lines.size()), run.lineCount);
  EXPECT_THAT(lines.front(), ::testing::StartsWith("! "));
}

}  // namespace
}  // namespace semitest
