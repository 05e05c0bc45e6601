#include "history/core/run_writer.h"

#include <thread>

#include "history/core/run_values.h"

#include "history/core/history_store.h"
#include "history/core/sqlite_connection.h"

namespace semitest {
namespace {

constexpr int kFinishBusyTimeoutMs = 3000;

}  // namespace

RunWriter::RunWriter(HistoryStore& store, ErrorHandler onError, Now now)
    : store_(store), onError_(std::move(onError)), now_(std::move(now)) {}

RunWriter::~RunWriter() = default;

void RunWriter::Fail(const std::string& what) {
  recording_ = false;
  pending_.clear();
  lock_.Release();
  if (onError_) onError_(what);
}

bool RunWriter::Begin(RunRecord record) {
  record.status = RunStatus::Running;
  record.startedAt = CurrentHistoryTime();
  record.endedAt.clear();
  ch1Range_ = record.ch1Range;
  ch2Range_ = record.ch2Range;
  SqliteConnection& db = store_.Connection();
  try {
    id_ = store_.Insert(record, {}, [&](std::int64_t id) {
      std::string reason;
      if (!lock_.Acquire(store_.Path(), id, &reason)) throw std::runtime_error(reason);
    });
  } catch (const std::exception& e) {
    lock_.Release();
    Fail(std::string("could not record the run in ") + store_.Path() + ": " + e.what());
    return false;
  }
  db.SetBusyTimeout(kBusyTimeoutMs);
  recording_ = true;
  committedLines_ = 0;
  lastTry_ = now_();
  return true;
}

void RunWriter::AppendLine(const std::string& line) {
  if (!recording_) return;
  pending_.push_back(line);
  Tick();
}

void RunWriter::ClearLines() {
  if (!recording_) return;
  pending_.clear();
  if (committedLines_ == 0) return;
  try {
    SqliteStatement remove(store_.Connection(), "DELETE FROM run_lines WHERE run_id = ?");
    remove.Bind(1, id_).Run();
    SqliteStatement reset(store_.Connection(),
                          "UPDATE runs SET line_count = 0, point_count = 0 WHERE id = ?");
    reset.Bind(1, id_).Run();
    committedLines_ = 0;
  } catch (const std::exception& e) {
    Fail(std::string("could not record the run in ") + store_.Path() + ": " + e.what());
  }
}

void RunWriter::Tick() {
  if (!recording_ || pending_.empty()) return;
  const auto now = now_();
  if (now - lastTry_ < kCommitInterval) return;
  lastTry_ = now;
  Commit();
}

bool RunWriter::Commit() {
  if (pending_.empty()) return true;
  SqliteConnection& db = store_.Connection();
  try {
    SqliteTransaction transaction(db);
    AppendRunLines(db, id_, committedLines_, pending_);
    transaction.Commit();
    committedLines_ += static_cast<std::int64_t>(pending_.size());
    pending_.clear();
    return true;
  } catch (const SqliteError& e) {
    if (e.Busy()) return false;  // kept for the next try
    Fail(std::string("could not record the run's lines in ") + store_.Path() + ": " + e.what());
  } catch (const std::exception& e) {
    Fail(std::string("could not record the run's lines in ") + store_.Path() + ": " + e.what());
  }
  return false;
}

void RunWriter::Finish(RunStatus status, const std::string& message) {
  if (!recording_) return;
  SqliteConnection& db = store_.Connection();
  db.SetBusyTimeout(kFinishBusyTimeoutMs);
  // A writer that keeps the database busy for longer than the timeout
  // gets a few more chances.
  for (int attempt = 0; attempt < 3 && recording_ && !Commit(); ++attempt)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (!recording_) return;
  if (!pending_.empty()) {
    Fail("the history database " + store_.Path() + " stayed busy; the run's last " +
         std::to_string(pending_.size()) + " lines were not recorded");
    return;
  }
  try {
    SqliteStatement update(db,
                           "UPDATE runs SET status = ?, message = ?, ended_at = ? WHERE id = ?");
    update.Bind(1, RunStatusWord(status))
        .Bind(2, message)
        .Bind(3, CurrentHistoryTime())
        .Bind(4, id_);
    update.Run();
  } catch (const std::exception& e) {
    Fail(std::string("could not record how the run ended in ") + store_.Path() + ": " + e.what());
    return;
  }
  StoreValues();
  recording_ = false;
  lock_.Release();
}

void RunWriter::StoreValues() {
  try {
    store_.RecordValues(id_, ListingContext{ch1Range_, ch2Range_});
  } catch (const std::exception& e) {
    if (onError_)
      onError_(std::string("could not record the run's extracted values in ") + store_.Path() +
               ": " + e.what());
  }
}

}  // namespace semitest
