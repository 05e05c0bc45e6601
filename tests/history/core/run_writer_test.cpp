#include "history/core/run_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "history/core/history_store.h"
#include "history/core/sqlite_connection.h"
#include "support/temp_folder_test.h"

namespace semitest {
namespace {

using Clock = std::chrono::steady_clock;

class RunWriterTest : public testing::TempFolderTest {
 protected:
  RunWriterTest() : TempFolderTest("semitest_run_writer_") {}
  void SetUp() override {
    TempFolderTest::SetUp();
    path_ = (folder_ / "history.sqlite").string();
    store_ = HistoryStore::Open(path_).store;
    reader_ = HistoryStore::Open(path_).store;  // another program's view
    ASSERT_NE(store_, nullptr);
  }

  RunWriter MakeWriter() {
    return RunWriter(
        *store_, [this](const std::string& message) { errors_.push_back(message); },
        [this] { return now_; });
  }
  std::unique_ptr<RunWriter> NewWriter() {
    return std::make_unique<RunWriter>(
        *store_, [this](const std::string& message) { errors_.push_back(message); },
        [this] { return now_; });
  }
  static RunRecord Record() {
    RunRecord record;
    record.kind = "small-diode";
    record.settings = {{"SDStartComboBox", "0"}, {"SDEndComboBox", "0.7"}};
    record.ch2Range = 2;
    record.waitTime = 300;
    record.label = "D4";
    return record;
  }
  std::vector<std::string> ReaderLines(std::int64_t id) { return reader_->Lines(id); }

  std::string path_;
  std::unique_ptr<HistoryStore> store_;
  std::unique_ptr<HistoryStore> reader_;
  std::vector<std::string> errors_;
  Clock::time_point now_{};
};

TEST_F(RunWriterTest, EveryEndingKeepsItsStatusMessageAndAllLines) {
  struct Case {
    RunStatus status;
    std::string message;
  };
  const std::vector<std::string> lines{"! one", "! Generate at 1/2/2026  3:04:05", " 0.1 , 2e-9",
                                       "", "  trailing blanks  "};
  for (const Case& c : std::vector<Case>{{RunStatus::Finished, ""},
                                         {RunStatus::Stopped, ""},
                                         {RunStatus::Failed, "'abc' is not a valid number"}}) {
    RunWriter writer = MakeWriter();
    ASSERT_TRUE(writer.Begin(Record()));
    for (const std::string& line : lines) writer.AppendLine(line);
    writer.Finish(c.status, c.message);
    const std::optional<RunRecord> run = reader_->Find(writer.RunId());
    ASSERT_TRUE(run);
    EXPECT_EQ(run->status, c.status);
    EXPECT_EQ(run->message, c.message);
    EXPECT_FALSE(run->endedAt.empty());
    EXPECT_EQ(run->settings, Record().settings);
    EXPECT_EQ(run->label, "D4");
    EXPECT_EQ(run->lineCount, 5);
    EXPECT_EQ(run->pointCount, 1);
    EXPECT_EQ(ReaderLines(writer.RunId()), lines);
  }
  EXPECT_TRUE(errors_.empty());
  // No lock file is left behind.
  EXPECT_TRUE(std::filesystem::is_empty(RunLock::FolderFor(path_)));
}

TEST_F(RunWriterTest, LinesAreCommittedOnceASecondAndTheRestAtTheEnd) {
  RunWriter writer = MakeWriter();
  ASSERT_TRUE(writer.Begin(Record()));
  writer.AppendLine("a");
  writer.AppendLine("b");
  EXPECT_TRUE(ReaderLines(writer.RunId()).empty());
  now_ += std::chrono::milliseconds(999);
  writer.Tick();
  EXPECT_TRUE(ReaderLines(writer.RunId()).empty());
  now_ += std::chrono::milliseconds(1);
  writer.Tick();
  EXPECT_EQ(ReaderLines(writer.RunId()), (std::vector<std::string>{"a", "b"}));
  writer.AppendLine("c");
  EXPECT_EQ(reader_->Find(writer.RunId())->status, RunStatus::Running);
  writer.Finish(RunStatus::Stopped);
  EXPECT_EQ(ReaderLines(writer.RunId()), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RunWriterTest, BusyDatabaseKeepsTheBatchForTheNextTry) {
  RunWriter writer = MakeWriter();
  ASSERT_TRUE(writer.Begin(Record()));
  writer.AppendLine("a");
  {
    SqliteTransaction otherWriter(reader_->Connection());
    reader_->Connection().Execute("UPDATE runs SET note = 'x'");
    now_ += std::chrono::seconds(1);
    const auto before = Clock::now();
    writer.AppendLine("b");
    EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(200));  // never held up for long
    EXPECT_TRUE(writer.Recording());
    otherWriter.Commit();
  }
  writer.AppendLine("c");  // not a second since the busy try
  EXPECT_TRUE(ReaderLines(writer.RunId()).empty());
  now_ += std::chrono::seconds(1);
  writer.Tick();
  EXPECT_EQ(ReaderLines(writer.RunId()), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(RunWriterTest, OnlyARunWhoseWriterIsGoneIsMarkedInterrupted) {
  auto running = NewWriter();
  ASSERT_TRUE(running->Begin(Record()));
  running->AppendLine("kept");
  now_ += std::chrono::seconds(1);
  running->Tick();
  running->AppendLine("lost");
  const std::int64_t id = running->RunId();

  EXPECT_TRUE(reader_->MarkInterruptedRuns().empty());  // still being written
  running.reset();                                      // the program is gone, as after a crash
  EXPECT_EQ(reader_->MarkInterruptedRuns(), std::vector<std::int64_t>{id});
  const std::optional<RunRecord> run = reader_->Find(id);
  EXPECT_EQ(run->status, RunStatus::Interrupted);
  EXPECT_FALSE(run->endedAt.empty());
  EXPECT_EQ(ReaderLines(id), std::vector<std::string>{"kept"});
  EXPECT_TRUE(reader_->MarkInterruptedRuns().empty());
}

TEST_F(RunWriterTest, ClearedWindowForgetsTheLinesBeforeIt) {
  RunWriter writer = MakeWriter();
  ASSERT_TRUE(writer.Begin(Record()));
  writer.AppendLine("old");
  now_ += std::chrono::seconds(1);
  writer.Tick();
  writer.AppendLine("older");
  writer.ClearLines();
  writer.AppendLine("new");
  writer.Finish(RunStatus::Finished);
  EXPECT_EQ(ReaderLines(writer.RunId()), std::vector<std::string>{"new"});
  EXPECT_EQ(reader_->Find(writer.RunId())->lineCount, 1);
}

}  // namespace
}  // namespace semitest
