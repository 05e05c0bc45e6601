// The run writer in child processes: killed mid-run, two at once, and a
// disk that fills up.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "history/core/history_store.h"
#include "history/core/run_writer.h"
#include "support/temp_folder_test.h"

namespace semitest {
namespace {

using Clock = std::chrono::steady_clock;

class RunWriterProcessTest : public testing::TempFolderTest {
 protected:
  RunWriterProcessTest() : TempFolderTest("semitest_run_writer_process_") {}
  void SetUp() override {
    TempFolderTest::SetUp();
    path_ = (folder_ / "history.sqlite").string();
    ASSERT_NE(HistoryStore::Open(path_).store, nullptr);
  }

  // Runs `body` in a child process; returns the raw wait status.
  template <typename Body>
  pid_t Spawn(Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
      int code = 1;
      try {
        code = body();
      } catch (...) {
        code = 2;
      }
      _exit(code);
    }
    return pid;
  }
  static int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }

  static RunRecord Record(std::string label) {
    RunRecord record;
    record.kind = "small-diode";
    record.label = std::move(label);
    return record;
  }

  std::string path_;
};

TEST_F(RunWriterProcessTest, KilledWriterLeavesAnInterruptedRunWithItsCommittedLines) {
  const pid_t child = Spawn([&] {
    auto store = HistoryStore::Open(path_).store;
    Clock::time_point now{};
    RunWriter writer(*store, nullptr, [&] { return now; });
    if (!writer.Begin(Record("killed"))) return 3;
    for (int i = 0; i < 5; ++i) writer.AppendLine("line " + std::to_string(i));
    now += std::chrono::seconds(1);
    writer.Tick();
    writer.AppendLine("never committed");
    raise(SIGKILL);
    return 4;
  });
  const int status = Wait(child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  auto store = HistoryStore::Open(path_).store;
  const std::vector<std::int64_t> marked = store->MarkInterruptedRuns();
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_EQ(store->Find(marked[0])->status, RunStatus::Interrupted);
  EXPECT_EQ(store->Lines(marked[0]),
            (std::vector<std::string>{"line 0", "line 1", "line 2", "line 3", "line 4"}));
}

TEST_F(RunWriterProcessTest, TwoWritersAtOnceBothKeepEveryLine) {
  constexpr int kLines = 400;
  const auto writeRun = [&](std::string label) {
    return [this, label] {
      auto store = HistoryStore::Open(path_).store;
      if (!store) return 3;
      Clock::time_point now{};
      bool failed = false;
      RunWriter writer(
          *store, [&](const std::string&) { failed = true; }, [&] { return now; });
      if (!writer.Begin(Record(label))) return 4;
      for (int i = 0; i < kLines; ++i) {
        now += std::chrono::milliseconds(500);  // a commit every other line
        writer.AppendLine(label + " " + std::to_string(i));
      }
      writer.Finish(RunStatus::Finished);
      return failed ? 5 : 0;
    };
  };
  const pid_t first = Spawn(writeRun("first"));
  const pid_t second = Spawn(writeRun("second"));
  EXPECT_EQ(Wait(first), 0);
  EXPECT_EQ(Wait(second), 0);

  auto store = HistoryStore::Open(path_).store;
  const std::vector<RunRecord> runs = store->List();
  ASSERT_EQ(runs.size(), 2u);
  for (const RunRecord& run : runs) {
    EXPECT_EQ(run.status, RunStatus::Finished);
    const std::vector<std::string> lines = store->Lines(run.id);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kLines));
    for (int i = 0; i < kLines; ++i) EXPECT_EQ(lines[i], run.label + " " + std::to_string(i));
  }
}

TEST_F(RunWriterProcessTest, FullDiskIsReportedOnceAndTheRunGoesOn) {
  const std::string messageFile = (folder_ / "message").string();
  const pid_t child = Spawn([&] {
    signal(SIGXFSZ, SIG_IGN);
    auto store = HistoryStore::Open(path_).store;
    Clock::time_point now{};
    std::vector<std::string> errors;
    RunWriter writer(
        *store, [&](const std::string& m) { errors.push_back(m); }, [&] { return now; });
    if (!writer.Begin(Record("full"))) return 3;
    // No file of this process may grow past 256 KiB from here on; root too.
    const rlimit limit{256 * 1024, 256 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string line(200, '7');
    int appended = 0;
    for (; appended < 2000; ++appended) {
      now += std::chrono::seconds(1);
      writer.AppendLine(line);
    }
    writer.Finish(RunStatus::Finished);
    std::ofstream(messageFile) << (errors.empty() ? "" : errors.front());
    return errors.size() == 1 && appended == 2000 ? 0 : 5;
  });
  EXPECT_EQ(Wait(child), 0);
  const std::string message = testing::ReadFile(messageFile);
  EXPECT_NE(message.find("could not record the run's lines in " + path_), std::string::npos)
      << message;

  // What was committed before the disk filled stays readable.
  auto store = HistoryStore::Open(path_).store;
  ASSERT_NE(store, nullptr);
  const std::vector<RunRecord> runs = store->List();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_GT(store->Lines(runs[0].id).size(), 10u);
}

}  // namespace
}  // namespace semitest
